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
        SelectionTabs::lastTab = SelectionTabs::Tab::Levels;
        Scenes::RegisterShopScenes();
    }
    void TearDown() override {
        SelectionTabs::lastTab = SelectionTabs::Tab::Toys;
        RunnerFixture::TearDown();
    }
    void OpenWith(int cleared) {
        PlayerData::SetInt("Level", cleared);
        Open("LevelSelection");
        Frames(1);
    }
    static Transform& Items() { return Find("Canvas/Levels/Grid/Items")->transform(); }
    static bool Shown(int n, const char* child) {
        return Items().GetChild(n)->Find(child)->gameObject()->activeSelf();
    }
    static std::string Label(int n) {
        return Items().GetChild(n)->Find("levelText")->gameObject()->GetComponent<Text>()->text();
    }
    enum class State { Cleared, Current, Locked };
    static State StateOf(int n) {
        if (Shown(n, "levelActiveBg")) return State::Current;
        if (Shown(n, "levelClearBg")) return State::Cleared;
        return State::Locked;
    }
};

TEST_F(LevelSelectionTest, ClearedLevelsThenTheCurrentOneThenLockedOnes) {
    const struct {
        int cleared, items;
    } cases[] = {{0, 16}, {3, 16}, {15, 16}, {16, 17}, {17, 18}, {40, 41}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cleared);
        Engine::Reset();
        OpenWith(k.cleared);
        ASSERT_EQ(Items().childCount(), k.items);
        for (int n = 0; n < k.items; ++n) {
            const State want = n < k.cleared    ? State::Cleared
                               : n == k.cleared ? State::Current
                                                : State::Locked;
            EXPECT_EQ(StateOf(n), want) << "item " << n;
            if (want != State::Locked) {
                EXPECT_EQ(Label(n), std::to_string(n + 1));
            }
            EXPECT_EQ(Shown(n, "levelLockOverlay"), want == State::Locked);
        }
        // The current item carries the highlight and shows on the grid's open page.
        Transform* current = Items().GetChild(k.cleared);
        EXPECT_TRUE(current->gameObject()->activeSelf());
        EXPECT_EQ(Find("Canvas/Levels/Highlight"), nullptr);
        EXPECT_NE(current->Find("levelActiveBg/Highlight"), nullptr);
    }
}

TEST_F(LevelSelectionTest, TheCurrentLevelIsLiftedInBlackAndStarsShowTheirPicture) {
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
    EXPECT_TRUE(Find("Canvas/Levels/Grid/Items/Level_1/levelActiveBg")->activeInHierarchy());
}

TEST_F(LevelSelectionTest, PagesOfSixteenOpenOnTheLevelToPlay) {
    OpenWith(20);
    EXPECT_FALSE(Items().GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Items().GetChild(20)->gameObject()->activeSelf());
    EXPECT_EQ(Find("Canvas/Levels/Page")->GetComponent<Text>()->text(), "2 / 2");
    Tap("Canvas/Levels/Previous");
    EXPECT_TRUE(Items().GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(Items().GetChild(20)->gameObject()->activeSelf());
}

TEST_F(LevelSelectionTest, ThePageButtonsClearTheGridWithTheBannerUpOrDown) {
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (float banner : {0.0f, 64.0f}) {
        SCOPED_TRACE(banner);
        Engine::Reset();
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
    Canvas::ScreenInsets(0.0f, 0.0f);
}

TEST_F(LevelSelectionTest, ItemsRecordTheirPlaceAndChildrenWithinTwoSeconds) {
    OpenWith(17);  // with the two added items
    Seconds(2.1f);
    const Transform& items = Items();
    for (int n = 0; n < items.childCount(); ++n) {
        SCOPED_TRACE(n);
        Transform* t = items.GetChild(n);
        const auto& info = t->gameObject()->GetComponent<LevelSelection::Item>()->info;
        EXPECT_EQ(info.ItemIndex, n);
        EXPECT_EQ(info.parentIndex, items.GetSiblingIndex());
        GameObject* children[] = {info.levelClearBg, info.levelActiveBg,    info.levelUnActiveBg,
                                  info.levelText,    info.levelLockOverlay, info.levelStars};
        for (int i = 0; i < 6; ++i) {
            ASSERT_NE(children[i], nullptr);
            EXPECT_EQ(children[i]->name(), LevelSelection::Item::kChildNames[i]);
        }
    }
    // The grid's records count the added items too: they are added before the grid wakes.
    EXPECT_EQ(items.gameObject()->GetComponent<LevelSelection::Row>()->itemsHave, 18);
    auto* page = Find("Canvas/Levels/Grid")->GetComponent<LevelSelection::Page>();
    EXPECT_EQ(page->rowsHave, 1);
    EXPECT_EQ(page->totalItems, 18);
}
