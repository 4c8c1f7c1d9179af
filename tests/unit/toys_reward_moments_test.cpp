/*
 * Checks the celebrations around the toys by opening real scenes and driving them through their
 * boards and buttons. One group completes boards and reads how often the panel's Confetti was
 * thrown. The other makes an unlock due, through Owe or a purchase, and reads the UnlockMoment
 * count and its banner. An owed unlock outlives a scene change, so it is cleared after each test.
 */
#include <functional>
#include <string>

#include "effects/Confetti.h"
#include "rewards/ShopPanel.h"
#include "rewards/UnlockMoment.h"
#include "scenes/ShopScenes.h"
#include "toys/Bubble.h"
#include "toys/Fidget_Controller.h"
#include "toys/Piano.h"
#include "toys/TwoButtonsScene.h"
#include "unit/toys_fixture.h"

namespace {

// The moments around the toys: confetti when a board is complete, "Unlocked!" when a toy
// is bought.
class ToyMomentsTest : public ToyFixture {
protected:
    // The owed unlock is static state, so one left unclaimed would otherwise show up in a later
    // test.
    void TearDown() override {
        UnlockMoment::ClearOwedForTests();
        ToyFixture::TearDown();
    }
    // Looked up by path on each call, because opening a scene brings a new panel.
    static Confetti* PanelConfetti() {
        return Find("Canvas/CompletePanel")->GetComponent<Confetti>();
    }
    static UnlockMoment* Moment() { return Find("Canvas/Unlocked")->GetComponent<UnlockMoment>(); }
    static bool BannerShown() { return Find("Canvas/Unlocked/Banner")->activeInHierarchy(); }
};

// complete searches for the board when it is called, so the table can be built before a scene
// exists.
struct BoardCase {
    const char* scene;
    std::function<void()> complete;
};

const BoardCase kBoards[] = {
    {"BubbleBoard", [] { FindObjectOfType<Bubble>()->Complete(); }},
    {"ColorPop", [] { FindObjectOfType<Fidget_Controller>()->Complete(); }},
    {"TwoButtons", [] { FindObjectOfType<TwoButtonsScene>()->Complete(); }},
    {"Piano", [] { FindObjectOfType<Piano>()->Complete(); }},
};

// The count goes 0, 1, 1, 2: completing again with the panel already open throws nothing, and
// hiding the panel makes the next completion count as a new opening.
TEST_F(ToyMomentsTest, EveryBoardThrowsConfettiEachTimeItsCompletePanelOpens) {
    for (const BoardCase& c : kBoards) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        Confetti* confetti = PanelConfetti();
        ASSERT_NE(confetti, nullptr);
        EXPECT_EQ(confetti->thrown(), 0);
        c.complete();
        EXPECT_EQ(confetti->thrown(), 1);
        ASSERT_FALSE(confetti->bursts.empty());
        for (ParticleSystem* ps : confetti->bursts) EXPECT_TRUE(ps->isPlaying());
        // Once per opening, and again the next time the board is complete.
        c.complete();
        EXPECT_EQ(confetti->thrown(), 1);
        Find("Canvas/CompletePanel")->SetActive(false);
        c.complete();
        EXPECT_EQ(confetti->thrown(), 2);
    }
}

// The panel must still open, which shows that the switch suppresses the confetti and not the
// completion itself.
TEST_F(ToyMomentsTest, NoConfettiWhileMotionIsReduced) {
    // The player's reduced-motion switch, as the settings store it.
    PlayerData::SetInt("ReducedMotion", 1);
    Open("BubbleBoard");
    FindObjectOfType<Bubble>()->Complete();
    EXPECT_TRUE(Find("Canvas/CompletePanel")->activeSelf());
    EXPECT_EQ(PanelConfetti()->thrown(), 0);
}

// Opening BubbleBoard must leave Piano's unlock owed. The first Piano opening uses it up, so the
// second finds nothing to show.
TEST_F(ToyMomentsTest, ABoardShowsTheUnlockOwedToItsOwnToyOnce) {
    UnlockMoment::Owe("Piano");
    Open("BubbleBoard");
    Frames(1);
    EXPECT_EQ(Moment()->shown(), 0) << "another toy's moment";
    Open("Piano");
    Frames(1);
    EXPECT_EQ(Moment()->shown(), 1);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(Find("Canvas/Unlocked/Banner/Name")->GetComponent<Text>()->text(), "Piano");
    // Long enough for the banner to have gone by itself.
    Seconds(3.0f);
    EXPECT_FALSE(BannerShown());
    Open("Piano");
    Frames(1);
    EXPECT_EQ(Moment()->shown(), 0) << "shown once";
}

// One click has to store the purchase, load the toy's scene and show the banner there, so the
// frames after the click give the scene change time to happen.
TEST_F(ToyMomentsTest, BuyingOnTheToyListUnlocksTheToyAsItOpens) {
    Scenes::RegisterShopScenes();
    PlayerData::Coins(5000);
    Build([] { return Common::AuthorSoundManager(); });
    SceneManager::LoadNow("LevelSelection");
    Frames(2);
    Find("Canvas/List/Piano")->GetComponent<Button>()->Click();
    Frames(2);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Piano");
    EXPECT_EQ(PlayerData::GetInt("Piano", 0), 1);
    EXPECT_EQ(Moment()->shown(), 1);
    EXPECT_TRUE(BannerShown());
}

TEST_F(ToyMomentsTest, BuyingInTheShopShowsTheMomentThereWithTheToysName) {
    Scenes::RegisterShopScenes();
    PlayerData::Coins(5000);
    Build([] { return Common::AuthorSoundManager(); });
    SceneManager::LoadNow("Shop");
    Frames(2);
    // at(0) throws if the shop offers no buttons, rather than reading past the end.
    Button* buy = FindObjectOfType<ShopPanel>()->IapButtons.at(0);
    buy->Click();
    EXPECT_EQ(Moment()->shown(), 1);
    EXPECT_TRUE(BannerShown());
    // Checks just that a name was filled in, since the test does not fix which toy the first
    // button sells.
    EXPECT_FALSE(Find("Canvas/Unlocked/Banner/Name")->GetComponent<Text>()->text().empty());
    // Pressing the owned toy again unlocks nothing more.
    Seconds(3.0f);
    buy->Click();
    EXPECT_EQ(Moment()->shown(), 1);
    EXPECT_FALSE(BannerShown());
}

}  // namespace
