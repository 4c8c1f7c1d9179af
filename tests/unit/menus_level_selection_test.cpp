/*
 * Checks the level grid, where sixteen items are reused for whichever page shows. The stored
 * "Level" is the number of cleared levels and so also the zero-based index of the level to play;
 * labels and item names count from one. A test stores that number first, opens the scene, then
 * reads the items' child objects or taps them and looks at "SelectedLevel", which is zero-based
 * too. Tests that open the scene several times reset the engine in between.
 */
#include <climits>

#include "menus/LevelSelection.h"
#include "menus/LevelSelectionItem.h"
#include "menus/LevelSelectionPage.h"
#include "menus/LevelSelectionRow.h"
#include "menus/SelectionTabs.h"
#include "scenes/ShopScenes.h"
#include "unit/runner_fixture.h"

class LevelSelectionTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        // The remembered tab is static and outlives the scene. It is set so that the scene opens
        // on the levels section, and TearDown puts it back for later tests.
        SelectionTabs::lastTab = SelectionTabs::Tab::Levels;
        Scenes::RegisterShopScenes();
    }
    void TearDown() override {
        SelectionTabs::lastTab = SelectionTabs::Tab::Toys;
        RunnerFixture::TearDown();
    }
    void OpenWith(int cleared) {
        // The number has to be stored before the scene opens, because the page and the item states
        // are laid out from it.
        PlayerData::SetInt("Level", cleared);
        Open("LevelSelection");
        Frames(1);
    }
    // Looked up on every call, since a reset and reopening replaces the items and a kept reference
    // would dangle.
    static Transform& Items() { return Find("Canvas/Levels/Grid/Items")->transform(); }
    static bool Shown(int n, const char* child) {
        return Items().GetChild(n)->Find(child)->gameObject()->activeSelf();
    }
    static std::string Label(int n) {
        return Items().GetChild(n)->Find("levelText")->gameObject()->GetComponent<Text>()->text();
    }
    enum class State { Cleared, Current, Locked };
    // An item showing neither background counts as locked, so the lock overlay is checked
    // separately where it matters.
    static State StateOf(int n) {
        if (Shown(n, "levelActiveBg")) return State::Current;
        if (Shown(n, "levelClearBg")) return State::Cleared;
        return State::Locked;
    }
};

TEST_F(LevelSelectionTest, ClearedLevelsThenTheCurrentOneThenLockedOnesOnThePageOfTheCurrent) {
    const struct {
        int stored;  // "Level"
        int cleared;
        // The stored number rounded down to a multiple of 16: 40 / 16 = 2 gives first level 32 on
        // page 3. It is long long because labels on the last page pass INT_MAX.
        long long first;   // the level of the page's first item
        const char* page;  // the page label, or "" when there is one page only
    } cases[] = {
        {0, 0, 0, ""},
        {3, 3, 0, ""},
        {15, 15, 0, ""},
        {16, 16, 16, "2 / 2"},
        {17, 17, 16, "2 / 2"},
        {40, 40, 32, "3 / 3"},
        {20000, 20000, 20000, "1251 / 1251"},
        {INT_MAX, INT_MAX, 2147483632LL, "134217728 / 134217728"},
        {-1, 0, 0, ""},  // an edited store: none cleared, level 1 to play
        {INT_MIN, 0, 0, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        Engine::Reset();
        OpenWith(k.stored);
        ASSERT_EQ(Items().childCount(), 16);
        for (int n = 0; n < 16; ++n) {
            const long long level = k.first + n;
            // With 17 stored the page starts at level 16: item 0 is cleared and labelled "17",
            // item 1 is current and labelled "18", and items 2 to 15 are locked.
            const State want = level < k.cleared    ? State::Cleared
                               : level == k.cleared ? State::Current
                                                    : State::Locked;
            EXPECT_EQ(StateOf(n), want) << "item " << n;
            // A locked item hides its label, so its text is not compared.
            if (want != State::Locked) {
                EXPECT_EQ(Label(n), std::to_string(level + 1));
            }
            EXPECT_EQ(Shown(n, "levelLockOverlay"), want == State::Locked);
        }
        // The current item carries the highlight.
        Transform* current = Items().GetChild(static_cast<int>(k.cleared - k.first));
        // The highlight is moved under the current item's active background, so its authored path
        // no longer finds it.
        EXPECT_EQ(Find("Canvas/Levels/Highlight"), nullptr);
        EXPECT_NE(current->Find("levelActiveBg/Highlight"), nullptr);
        GameObject* page = Find("Canvas/Levels/Page");
        // The page label exists even with a single page, but is then inactive.
        EXPECT_EQ(page->activeSelf(), *k.page != 0);
        if (*k.page) {
            EXPECT_EQ(page->GetComponent<Text>()->text(), k.page);
        }
    }
}

// However many levels are cleared, the grid is the same sixteen items: opening it takes the
// same work (with 20,000 it took half a minute, with 2147483647 gigabytes).
TEST_F(LevelSelectionTest, OpeningTheGridBuildsTheSameWhateverLevelHolds) {
    // The number of images stands in for the amount of work done in building the scene.
    auto objects = [] { return FindObjectsOfType<Image>(true).size(); };
    OpenWith(0);
    const size_t fresh = objects();
    for (int stored : {20000, INT_MAX, -7}) {
        SCOPED_TRACE(stored);
        Engine::Reset();
        OpenWith(stored);
        EXPECT_EQ(objects(), fresh);
        EXPECT_EQ(FindObjectsOfType<LevelSelection::Item>(true).size(), 16u);
    }
    // The last level there is can be played; its number lies past int.
    Engine::Reset();
    OpenWith(INT_MAX);
    // The last page starts at 2147483632, so item 15 is level 2147483647 and its label is one
    // more. The stored selection is the zero-based index, which still fits an int.
    EXPECT_EQ(Label(15), "2147483648");
    Tap("Canvas/Levels/Grid/Items/Level_16/levelActiveBg");
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", -1), INT_MAX);
}

TEST_F(LevelSelectionTest, TheCurrentLevelIsLiftedInBlackAndStarsShowTheirPicture) {
    // The key carries the zero-based level, so this belongs to the second item. Its value of 5
    // selects picture 2, while a level with nothing stored shows picture 0.
    PlayerData::SetInt("levelStars1", 5);
    OpenWith(3);
    Seconds(0.2f);
    Text* label = Items().GetChild(3)->Find("levelText")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->color(), Colors::black);
    EXPECT_FLOAT_EQ(label->transform().anchoredPosition().y, 11.0f);
    auto stars = [&](int n) {
        return Items()
            .GetChild(n)
            ->Find("levelStars")
            ->gameObject()
            ->GetComponent<Image>()
            ->sprite();
    };
    EXPECT_EQ(stars(0)->name, "level_stars_0");
    EXPECT_EQ(stars(1)->name, "level_stars_2");
}

TEST_F(LevelSelectionTest, ChoosingALevelStoresItAndOpensTheRunner) {
    OpenWith(5);
    // Sounds played while the scene opened are dropped, so that only the tap's chime is counted.
    Audio::ClearPlayed();
    Tap("Canvas/Levels/Grid/Items/Level_3/levelClearBg");
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", -1), 2);
    EXPECT_EQ(Played("chime_coin"), 1);
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_TRUE(log.Contains("index"));
}

TEST_F(LevelSelectionTest, ALockedLevelDoesNothingAndBackLeadsHome) {
    OpenWith(2);
    Tap("Canvas/Levels/Grid/Items/Level_9/levelUnActiveBg");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelSelection");
    // The default of -1 tells "nothing chosen" from level 0, which is a valid choice.
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", -1), -1);
    Tap("Canvas/Levels/Back");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "HomeScreen");
}

TEST_F(LevelSelectionTest, TheTabsShowOneSectionAtATime) {
    OpenWith(0);
    EXPECT_TRUE(Find("Canvas/Levels")->activeSelf());
    EXPECT_FALSE(Find("Canvas/List")->activeSelf());
    EXPECT_FALSE(Find("Canvas/Home")->activeSelf());
    Tap("Canvas/Tabs/Toys");
    EXPECT_FALSE(Find("Canvas/Levels")->activeSelf());
    EXPECT_TRUE(Find("Canvas/List")->activeSelf());
    EXPECT_TRUE(Find("Canvas/Shop")->activeSelf());
    EXPECT_EQ(SelectionTabs::lastTab, SelectionTabs::Tab::Toys);
    Tap("Canvas/Tabs/Levels");
    // Asks for activeInHierarchy because the item's own flag stays set while its section is
    // hidden; this shows that the section itself is back.
    EXPECT_TRUE(Find("Canvas/Levels/Grid/Items/Level_1/levelActiveBg")->activeInHierarchy());
}

// Paging lays the same items out for the other page's levels: the lifted black label of the
// level to play, a locked level's hidden label and the highlight do not carry over.
TEST_F(LevelSelectionTest, PagesOfSixteenOpenOnTheLevelToPlayAndLayTheirOwnLevelsOut) {
    OpenWith(20);
    Seconds(0.2f);
    // The pointer stays valid across paging because the items are laid out again, not rebuilt.
    // Item 4 is level 20 here and level 4 after Previous.
    Text* label4 = Items().GetChild(4)->Find("levelText")->gameObject()->GetComponent<Text>();
    // Item 0 is a cleared level, so its label still has the colour that item 4 must return to.
    const Color authored =
        Items().GetChild(0)->Find("levelText")->gameObject()->GetComponent<Text>()->color();
    EXPECT_EQ(Find("Canvas/Levels/Page")->GetComponent<Text>()->text(), "2 / 2");
    EXPECT_EQ(StateOf(4), State::Current);
    EXPECT_EQ(Label(4), "21");
    EXPECT_EQ(StateOf(5), State::Locked);
    EXPECT_FALSE(Shown(5, "levelText"));

    Tap("Canvas/Levels/Previous");
    Seconds(0.2f);
    EXPECT_EQ(Find("Canvas/Levels/Page")->GetComponent<Text>()->text(), "1 / 2");
    for (int n = 0; n < 16; ++n) {
        EXPECT_EQ(StateOf(n), State::Cleared) << n;
        EXPECT_EQ(Label(n), std::to_string(n + 1));
        EXPECT_TRUE(Shown(n, "levelText")) << n;
    }
    EXPECT_EQ(label4->color(), authored);
    EXPECT_FLOAT_EQ(label4->transform().anchoredPosition().y,
                    Items().GetChild(0)->Find("levelText")->anchoredPosition().y);
    // The highlight remains a child of item 4 and goes out of sight only because the active
    // background above it is hidden.
    EXPECT_FALSE(
        Items().GetChild(4)->Find("levelActiveBg/Highlight")->gameObject()->activeInHierarchy());
    Tap("Canvas/Levels/Previous");  // there is no page before the first
    EXPECT_EQ(Label(0), "1");
    Tap("Canvas/Levels/Grid/Items/Level_6/levelClearBg");
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", -1), 5);

    // The tap above chose a level, which opens the runner, so the grid has to be opened afresh.
    Engine::Reset();
    OpenWith(20);
    Tap("Canvas/Levels/Previous");
    Tap("Canvas/Levels/Next");
    Tap("Canvas/Levels/Next");  // nor one after the last
    EXPECT_EQ(StateOf(4), State::Current);
    EXPECT_TRUE(
        Items().GetChild(4)->Find("levelActiveBg/Highlight")->gameObject()->activeInHierarchy());
    // Item names belong to places, not levels: Level_5 on the second page is 16 + 4 = 20, whereas
    // Level_6 on the first page gave 5.
    Tap("Canvas/Levels/Grid/Items/Level_5/levelActiveBg");
    EXPECT_EQ(PlayerData::GetInt("SelectedLevel", -1), 20);
}

TEST_F(LevelSelectionTest, ThePageButtonsClearTheGridWithTheBannerUpOrDown) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (float banner : {0.0f, 64.0f}) {
        SCOPED_TRACE(banner);
        Engine::Reset();
        // The inset is set after the reset and before opening, so that the scene is laid out with
        // it.
        Canvas::ScreenInsets(banner, 0.0f);
        OpenWith(16);  // two pages: the buttons show
        Tap("Canvas/Levels/Previous");
        for (const char* button : {"Previous", "Next", "Page"}) {
            const Rect b = Find(std::string("Canvas/Levels/") + button)->transform().canvasRect();
            for (Transform* item : Items().children()) {
                if (!item->gameObject()->activeSelf()) continue;
                EXPECT_FALSE(overlaps(b, item->canvasRect()))
                    << button << " over " << item->gameObject()->name();
            }
        }
    }
    // The insets are static canvas state and would otherwise shift the layout in later tests.
    Canvas::ScreenInsets(0.0f, 0.0f);
}

TEST_F(LevelSelectionTest, ItemsRecordTheirPlaceAndChildrenWithinTwoSeconds) {
    OpenWith(17);  // on the second page
    Seconds(2.1f);
    const Transform& items = Items();
    for (int n = 0; n < items.childCount(); ++n) {
        SCOPED_TRACE(n);
        Transform* t = items.GetChild(n);
        const auto& info = t->gameObject()->GetComponent<LevelSelection::Item>()->info;
        // The recorded index is the place in the grid, 0 to 15, even though this page starts at
        // level 16.
        EXPECT_EQ(info.ItemIndex, n);
        EXPECT_EQ(info.parentIndex, items.GetSiblingIndex());
        // The order must match kChildNames, as the loop below pairs the two by position.
        GameObject* children[] = {info.levelClearBg, info.levelActiveBg,    info.levelUnActiveBg,
                                  info.levelText,    info.levelLockOverlay, info.levelStars};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(children[i], nullptr);
            EXPECT_EQ(children[i]->name(), LevelSelection::Item::kChildNames[i]);
        }
    }
    // One page of items, whichever page shows.
    EXPECT_EQ(items.gameObject()->GetComponent<LevelSelection::Row>()->itemsHave, 16);
    auto* page = Find("Canvas/Levels/Grid")->GetComponent<LevelSelection::Page>();
    EXPECT_EQ(page->rowsHave, 1);
    EXPECT_EQ(page->totalItems, 16);
}
