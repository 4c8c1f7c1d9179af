/*
 * Opens the toy list and the shop as Scenes::RegisterShopScenes builds them and drives them
 * through object paths such as "Canvas/List/Piano". A test stores coins and flags in PlayerData,
 * opens a scene, clicks by path, then reads texts, visibility and the stored values. Flags are
 * stored before Open so that the entries are built from them, while coin changes are also made
 * with a scene open to check that it follows them. ToyCatalogue supplies the ids that the paths
 * and the expected offers are made from.
 */
#include <map>
#include <string>
#include <vector>

#include "effects/PressEffect.h"
#include "effects/ScaleBtnEffect.h"
#include "platform/engine/UI.h"
#include "rewards/LvlSelectionUIItem.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/ShopPanel.h"
#include "scenes/Common.h"
#include "scenes/ShopScenes.h"
#include "scenes/ToyScenes.h"
#include "state/PlayerData.h"
#include "support/EngineFixture.h"
#include "support/SceneQueries.h"

namespace {

class ShopScenesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerData::ClearEventsForTests();
        Scenes::RegisterShopScenes();
        // The boards and the menu as empty stand-ins: only where the list leads matters here.
        for (const char* name : {"MainMenu", "BubbleBoard", "ColorPop", "TwoButtons", "Piano"})
            SceneManager::Register(name, [] {});
        Build([] { Common::AuthorSoundManager(); });
    }
    void TearDown() override {
        PlayerData::ClearEventsForTests();
        EngineFixture::TearDown();
    }
    // The frame after loading lets the new scene's components start before a test looks at them.
    void Open(const std::string& scene) {
        SceneManager::LoadNow(scene);
        Frames(1);
    }
    // "Canvas/List/Bubble" style paths.
    static GameObject* At(const std::string& path) { return FindPath(path); }
    // Gives null both for a missing object and for one without a button, so callers check a single
    // result.
    static Button* ButtonAt(const std::string& path) {
        GameObject* o = At(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    static void Click(const std::string& path) {
        // A failed ASSERT leaves this helper but not the test that called it. The path in the
        // message tells which click failed.
        Button* b = ButtonAt(path);
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    static std::string TextAt(const std::string& path) {
        GameObject* o = At(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        // A marker is returned instead of an empty string, so a wrong path cannot be mistaken for
        // a label without text.
        return t ? t->text() : "<none>";
    }
    // An object under a hidden parent counts as hidden, and so does a path that leads nowhere.
    static bool Shown(const std::string& path) {
        GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string SceneAfterAFrame() {
        Frames(1);
        return SceneManager::GetActiveScene().name;
    }
};

}  // namespace

TEST_F(ShopScenesTest, CatalogueHasEveryBoardWithUniqueIds) {
    const auto& toys = Scenes::ToyCatalogue();
    std::vector<std::string> ids;
    for (const auto& t : toys) ids.push_back(t.purchaseId);
    const std::vector<std::string> expected = {
        "Bubble", "ColorPop_0", "ColorPop_1", "ColorPop_2", "ColorPop_3", "TwoButtons", "Piano"};
    // Comparing whole lists pins the order as well as the ids, and a duplicate or an extra toy
    // fails too. A toy added to the catalogue must be added here.
    EXPECT_EQ(ids, expected);
    for (const auto& t : toys) {
        SCOPED_TRACE(t.purchaseId);
        EXPECT_TRUE(SceneManager::HasScene(t.scene));
        EXPECT_GE(t.price, 0);
        EXPECT_FALSE(t.title.empty());
    }
}

TEST_F(ShopScenesTest, ToyListShowsPricesMarkersAndCoins) {
    // The three values are stored before the list opens: the coins for the counter, an owned flag
    // that should hide a tag, and a played count that should hide a marker.
    PlayerData::Coins(2345);
    PlayerData::SetInt("TwoButtons", 1);      // bought earlier
    PlayerData::SetInt("iSPlayedBubble", 2);  // played
    Open("LevelSelection");
    EXPECT_EQ(TextAt("Canvas/Coins/Count"), "2,345");
    // Holds the toys that should show a price. TwoButtons is left out because it is owned in this
    // test. A lookup with at() throws for an absent id, so a newly priced toy needs a line here.
    const std::map<std::string, std::string> labels = {
        {"ColorPop_1", "500"}, {"ColorPop_2", "1,000"}, {"ColorPop_3", "1,500"}, {"Piano", "800"}};
    for (const auto& toy : Scenes::ToyCatalogue()) {
        SCOPED_TRACE(toy.purchaseId);
        const std::string entry = "Canvas/List/" + toy.purchaseId;
        Button* b = ButtonAt(entry);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->onClick.HasBinding("ToyPurchase.OnPress"));
        EXPECT_NE(At(entry)->GetComponent<PressEffect>(), nullptr);
        auto* item = At(entry)->GetComponent<LvlSelectionUIItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->PurchaseId, toy.purchaseId);
        // The tag has to be the second child, the same position that the purchase tests build and
        // read.
        EXPECT_EQ(item->transform().GetChild(1)->gameObject()->name(), "PriceTag");
        const bool forSale = toy.price > 0 && toy.purchaseId != "TwoButtons";
        EXPECT_EQ(Shown(entry + "/PriceTag"), forSale);
        if (forSale) {
            EXPECT_EQ(TextAt(entry + "/PriceTag/Price"), labels.at(toy.purchaseId));
        }
        // Owning a toy does not remove its marker: TwoButtons is bought but not played, so it
        // still shows "New", while the played Bubble does not.
        EXPECT_EQ(Shown(entry + "/New"), toy.purchaseId != "Bubble");
    }
    // The coins follow purchases made anywhere.
    PlayerData::Coins(7);
    EXPECT_EQ(TextAt("Canvas/Coins/Count"), "07");
    // The shop button breathes.
    EXPECT_NE(At("Canvas/Shop")->GetComponent<ScaleBtnEffect>(), nullptr);
    EXPECT_FALSE(Shown("Canvas/Notice"));
}

TEST_F(ShopScenesTest, ChoosingAShapeStoresItAndOpensTheColourPop) {
    Open("LevelSelection");
    Click("Canvas/List/ColorPop_0");
    // Shape 0 is a real choice, so the default for "nothing stored" is -1.
    EXPECT_EQ(PlayerData::GetInt("SelectedShape", -1), 0);
    EXPECT_EQ(SceneAfterAFrame(), "ColorPop");

    Open("LevelSelection");
    Click("Canvas/List/Bubble");
    EXPECT_EQ(SceneAfterAFrame(), "BubbleBoard");
    EXPECT_EQ(PlayerData::GetInt("SelectedShape", -1), 0);  // only shapes store it
}

TEST_F(ShopScenesTest, BuyingOnTheListPaysAndOpens) {
    PlayerData::Coins(600);
    Open("LevelSelection");
    Click("Canvas/List/ColorPop_1");  // 500
    // 600 - 500 leaves 100. That is too little to buy the toy again, so the second opening further
    // down can succeed only because the toy is owned.
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_EQ(PlayerData::GetInt("ColorPop_1", 0), 1);
    EXPECT_EQ(PlayerData::GetInt("SelectedShape", -1), 1);
    EXPECT_EQ(SceneAfterAFrame(), "ColorPop");

    // Back on the list the toy is owned and opens for free.
    Open("LevelSelection");
    EXPECT_FALSE(Shown("Canvas/List/ColorPop_1/PriceTag"));
    Click("Canvas/List/ColorPop_1");
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_EQ(SceneAfterAFrame(), "ColorPop");
}

TEST_F(ShopScenesTest, TooFewCoinsOnTheListShowTheNotice) {
    PlayerData::Coins(100);
    Open("LevelSelection");
    Click("Canvas/List/Piano");  // 800
    EXPECT_EQ(PlayerData::Coins(), 100);
    EXPECT_TRUE(Shown("Canvas/Notice"));
    EXPECT_EQ(TextAt("Canvas/Notice/Label"), "You need 700 more coins");
    EXPECT_EQ(SceneAfterAFrame(), "LevelSelection");
    // The notice waits about two seconds and then fades, so 2.6 s outlasts both.
    Seconds(2.6f);
    EXPECT_FALSE(Shown("Canvas/Notice"));
}

TEST_F(ShopScenesTest, HomeLeadsToTheMainMenu) {
    Open("LevelSelection");
    Click("Canvas/Home");
    EXPECT_EQ(SceneAfterAFrame(), "MainMenu");
}

TEST_F(ShopScenesTest, ShopComesBackToWhereItWasOpenedFrom) {
    Open("LevelSelection");
    Click("Canvas/Shop");
    // The click itself stores the scene to return to, so the name is already there before the
    // frame that changes the scene.
    EXPECT_EQ(PlayerData::LastActivceScene(), "LevelSelection");
    EXPECT_EQ(SceneAfterAFrame(), "Shop");
    Click("Canvas/Back");
    EXPECT_EQ(SceneAfterAFrame(), "LevelSelection");

    // Opened from the main menu, which stores its own name.
    PlayerData::LastActivceScene("MainMenu");
    Open("Shop");
    Click("Canvas/Back");
    EXPECT_EQ(SceneAfterAFrame(), "MainMenu");
}

TEST_F(ShopScenesTest, ShopSellsTheToysForSaleAndLocksItsButtons) {
    PlayerData::Coins(1000);
    PlayerData::SetInt("Piano", 1);
    Open("Shop");
    auto* panel = FindObjectOfType<ShopPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt("Canvas/Coins/Count"), "1,000");

    // The expected cards are the priced toys in catalogue order, and the free ones are left out.
    std::vector<std::string> offers;
    for (const auto& toy : Scenes::ToyCatalogue())
        if (toy.price > 0) offers.push_back(toy.purchaseId);
    // The sizes must agree before the loop indexes both lists, hence an ASSERT that ends the test.
    ASSERT_EQ(panel->IapButtons.size(), offers.size());
    for (size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(offers[i]);
        const std::string buy = "Canvas/Card/" + offers[i] + "/Buy";
        // Compares addresses: entry i of IapButtons must be the very button on card i, since the
        // panel locks its buttons by index.
        EXPECT_EQ(ButtonAt(buy), panel->IapButtons[i]);
        EXPECT_TRUE(panel->IapButtons[i]->onClick.HasBinding("ShopPanel.BuyItem"));
        // The price tag and the "Owned" label take turns, so exactly one of them shows on a card.
        const bool owned = offers[i] == "Piano";
        EXPECT_EQ(Shown(buy + "/PriceTag"), !owned);
        EXPECT_EQ(Shown(buy + "/Label"), owned);
        if (owned) {
            EXPECT_EQ(TextAt(buy + "/Label"), "Owned");
        }
    }

    // One click does two things here: the purchase takes 300 of the 1000 coins, and the panel
    // locks the button.
    Click("Canvas/Card/TwoButtons/Buy");  // 300
    EXPECT_EQ(PlayerData::Coins(), 700);
    EXPECT_EQ(PlayerData::GetInt("TwoButtons", 0), 1);
    EXPECT_EQ(TextAt("Canvas/Coins/Count"), "700");
    EXPECT_FALSE(Shown("Canvas/Card/TwoButtons/Buy/PriceTag"));
    EXPECT_TRUE(Shown("Canvas/Card/TwoButtons/Buy/Label"));
    EXPECT_EQ(SceneAfterAFrame(), "Shop");  // buying here opens nothing
    // Only the bought card waits.
    for (Button* b : panel->IapButtons)
        EXPECT_EQ(b->interactable(), b != ButtonAt("Canvas/Card/TwoButtons/Buy"));

    // The lock lasts 3 s, so 3.1 s is enough to free the button before the next press.
    Seconds(3.1f);
    for (Button* b : panel->IapButtons) EXPECT_TRUE(b->interactable());
    // 1500 - 700 leaves 800 missing. The refused press still locks its button, so the lock does
    // not depend on the purchase going through.
    Click("Canvas/Card/ColorPop_3/Buy");  // 1500: refused
    EXPECT_EQ(PlayerData::Coins(), 700);
    EXPECT_EQ(PlayerData::GetInt("ColorPop_3", 0), 0);
    EXPECT_EQ(TextAt("Canvas/Notice/Label"), "You need 800 more coins");
    for (Button* b : panel->IapButtons)
        EXPECT_EQ(b->interactable(), b != ButtonAt("Canvas/Card/ColorPop_3/Buy"));
}

// A price out of reach reads in red and its buy button loses its green; what the player can
// pay keeps the green, and the look follows the coins while the shop is open.
// "NEW" leaves a toy once its board has been opened, whether or not it was played to its end,
// and opening it again writes nothing more.
TEST_F(ShopScenesTest, NewLeavesAToyOnceItsBoardWasOpened) {
    // The boards themselves are needed here, because an empty scene would never write the flag
    // that this test reads.
    Scenes::RegisterToyScenes();
    Open("LevelSelection");
    ASSERT_TRUE(Shown("Canvas/List/Piano/New"));
    Open("Piano");
    // Open has already run one frame, and two more give the board time to store that it was
    // opened.
    Frames(2);
    EXPECT_EQ(PlayerData::GetInt("TriedPiano", 0), 1);
    EXPECT_EQ(PlayerData::GetInt("iSPlayedPiano", 0), 0);  // the inbox's count is the end's
    Open("LevelSelection");
    EXPECT_FALSE(Shown("Canvas/List/Piano/New"));
    EXPECT_TRUE(Shown("Canvas/List/Bubble/New"));
    // Any value but 1 would do: if opening the board wrote the flag again, the 5 would be lost.
    PlayerData::SetInt("TriedPiano", 5);
    Open("Piano");
    Frames(2);
    EXPECT_EQ(PlayerData::GetInt("TriedPiano", 0), 5);
}

// Both tabs wear one style, so that "selected" reads the same on either: the lit tab in full,
// the other faded.
TEST_F(ShopScenesTest, BothTabsShowTheSelectedOneAlike) {
    Open("LevelSelection");
    const Image* levels = At("Canvas/Tabs/Levels")->GetComponent<Image>();
    const Image* toys = At("Canvas/Tabs/Toys")->GetComponent<Image>();
    EXPECT_EQ(levels->sprite(), toys->sprite());
    // Going from Levels to Toys and back shows each tab both lit and faded, so a tab that failed
    // to regain its full colour would be caught.
    for (const char* tab : {"Canvas/Tabs/Levels", "Canvas/Tabs/Toys", "Canvas/Tabs/Levels"}) {
        SCOPED_TRACE(tab);
        Click(tab);
        const bool onLevels = std::string(tab) == "Canvas/Tabs/Levels";
        const Image* lit = onLevels ? levels : toys;
        const Image* faded = onLevels ? toys : levels;
        EXPECT_EQ(lit->color(), Colors::white);
        EXPECT_LT(faded->color().a, 0.6f);
        EXPECT_EQ(faded->color().r, lit->color().r);  // a fade, not another colour
    }
}

TEST_F(ShopScenesTest, APriceOutOfReachIsShownAsSuch) {
    PlayerData::Coins(600);
    Open("Shop");
    // Reduces a card to two facts: the name of its button's sprite, and whether the price is
    // clearly red, meaning its red exceeds its blue by more than 0.3. It looks the objects up on
    // each call, so it sees changes made since the last one.
    auto look = [&](const std::string& id) {
        const std::string buy = "Canvas/Card/" + id + "/Buy";
        const Image* plate = FindPath(buy)->GetComponent<Image>();
        const Color price = FindPath(buy + "/PriceTag/Price")->GetComponent<Text>()->color();
        return std::make_pair(plate->sprite()->name, price.r > price.b + 0.3f);
    };
    using Look = std::pair<std::string, bool>;
    const Look payable{"button_success", false}, outOfReach{"pill", true};
    EXPECT_EQ(look("ColorPop_1"), payable);     // 500
    EXPECT_EQ(look("ColorPop_2"), outOfReach);  // 1,000
    EXPECT_EQ(look("TwoButtons"), payable);     // 300
    // Exactly 1000 coins pay a price of 1000, so ColorPop_2 turns payable without the scene being
    // reopened. The drop to 100 then checks the way back for both cheaper toys.
    PlayerData::Coins(1000);
    EXPECT_EQ(look("ColorPop_2"), payable);
    PlayerData::Coins(100);
    EXPECT_EQ(look("ColorPop_1"), outOfReach);
    EXPECT_EQ(look("TwoButtons"), outOfReach);
}

TEST_F(ShopScenesTest, ScenesBuildWithoutErrors) {
    for (const char* scene : {"LevelSelection", "Shop"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        // A second of running brings out errors raised after the scene was built, not just those
        // raised while loading.
        Seconds(1.0f);
        EXPECT_EQ(log.Errors(), 0);
    }
}
