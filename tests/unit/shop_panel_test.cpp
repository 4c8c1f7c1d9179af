/*
 * Drives a ShopPanel on a small hand-built canvas and checks its coin text, the timed lock on its
 * buy buttons and its back button. The fixture registers empty scenes, wires three buttons to
 * BuyItem by index and leaves the panel in a member that the tests use. Coins, sounds and the
 * active scene live in static classes, so each test starts by clearing what it counts and then
 * moves time on with Frames or Seconds before reading results.
 */
#include <string>
#include <vector>

#include "platform/engine/UI.h"
#include "rewards/ShopPanel.h"
#include "scenes/Common.h"
#include "state/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

int Clicks() {
    return PlayedSounds("click_");
}

class ShopPanelTest : public EngineFixture {
protected:
    // The scenes are registered before LoadNow names one, and the sound log is cleared last so
    // that Clicks() counts just what the test itself presses.
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
        for (const char* name : {"MainMenu", "LevelSelection", "Shop"})
            SceneManager::Register(name, [] {});
        Build([] { Common::AuthorSoundManager(); });
        SceneManager::LoadNow("Shop");
        Build([&] {
            auto* o = GameObject::Create("Canvas");
            o->AddComponent<Canvas>();
            panel = o->AddComponent<ShopPanel>();
            panel->moneyText = GameObject::Create("Coins", o)->AddComponent<Text>();
            for (int i = 0; i < 3; ++i) {
                auto* b = GameObject::Create("Buy" + std::to_string(i), o);
                auto* button = b->AddComponent<Button>();
                // The index is captured by value, so each button keeps its own number after the
                // loop has ended.
                button->onClick.Bind("ShopPanel.BuyItem", [this, i] { panel->BuyItem(i); });
                panel->IapButtons.push_back(button);
            }
        });
        Frames(1);
        Audio::ClearPlayed();
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        EngineFixture::TearDown();
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> out;
        for (Button* b : panel->IapButtons) out.push_back(b->interactable());
        return out;
    }
    ShopPanel* panel = nullptr;
};

}  // namespace

TEST_F(ShopPanelTest, CoinDisplayFollowsTheCoinsWhileShown) {
    // Amounts below ten are padded to two digits and thousands get a comma: 0 reads "00", 9 reads
    // "09", 1250 reads "1,250".
    EXPECT_EQ(panel->moneyText->text(), "00");
    PlayerData::Coins(1250);
    EXPECT_EQ(panel->moneyText->text(), "1,250");
    // The count is compared with its own earlier value, so other listeners to the coins do not
    // disturb the check.
    const int subscribed = PlayerData::OnCoinsChangeCount();
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(PlayerData::OnCoinsChangeCount(), subscribed - 1);
    PlayerData::Coins(9);
    EXPECT_EQ(panel->moneyText->text(), "1,250");
    panel->gameObject()->SetActive(true);  // refilled on showing
    EXPECT_EQ(panel->moneyText->text(), "09");
    EXPECT_EQ(PlayerData::OnCoinsChangeCount(), subscribed);
}

TEST_F(ShopPanelTest, APurchasePressLocksOnlyThatButtonFor3Seconds) {
    const std::vector<bool> open(3, true);
    ASSERT_EQ(Interactable(), open);
    panel->IapButtons[1]->Click();
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Interactable(), (std::vector<bool>{true, false, true}));

    // The locked button takes no press; the others do, and each waits on its own.
    panel->IapButtons[1]->Click();
    EXPECT_EQ(Clicks(), 1);
    Seconds(1.0f);
    panel->IapButtons[0]->Click();
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, true}));

    // Button 1 was locked at 0 s and button 0 at 1 s. At 2.9 s both still wait, at 3.05 s button 1
    // is free, and at 4.05 s button 0 is free too.
    Seconds(1.9f);
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, false, true}));
    Seconds(0.15f);
    EXPECT_EQ(Interactable(), (std::vector<bool>{false, true, true}));
    Seconds(1.0f);
    EXPECT_EQ(Interactable(), open);

    // A press that names no button locks nothing.
    panel->BuyItem(7);
    panel->BuyItem(-1);
    EXPECT_EQ(Interactable(), open);
}

TEST_F(ShopPanelTest, LeavingTheShopMidLockEndsTheLockWithIt) {
    // The lock has barely begun when the scene changes, so a wait that outlived its panel would
    // still be counted as a routine.
    panel->BuyItem(0);
    SceneManager::LoadScene("MainMenu");
    Frames(1);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(ShopPanelTest, BackReturnsToTheStoredScene) {
    struct Case {
        const char* stored;
        const char* expected;
    } cases[] = {{"LevelSelection", "LevelSelection"}, {"MainMenu", "MainMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each round reloads the shop, because the back press of the round before has left it. The
        // new panel has no coin text and no buttons, so going back must work without them.
        SceneManager::LoadNow("Shop");
        auto* o = GameObject::Create("Panel");
        auto* p = o->AddComponent<ShopPanel>();
        Audio::ClearPlayed();
        PlayerData::LastActivceScene(c.stored);
        p->OnBackButtonClick();
        EXPECT_EQ(Clicks(), 1);
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.expected);
    }
}
