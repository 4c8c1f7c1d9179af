/*
 * Loads the four toy boards and checks what they share: bound controls, a hidden complete panel,
 * play counting, ad requests and input in the opening frame. Each test walks a table of scenes,
 * with small functions that find the board's component once its scene is loaded. Most cases reset
 * global engine state first, so that a board cannot lean on what an earlier one left behind.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toys/Bubble.h"
#include "toys/Fidget_Controller.h"
#include "toys/Piano.h"
#include "toys/TwoButtonsScene.h"
#include "unit/toys_fixture.h"

class ToyScenesTest : public ToyFixture {};

TEST_F(ToyScenesTest, EachBoardLoadsAloneWithItsControlsBound) {
    struct Case {
        const char* scene;
        // One entry per bound control, so a handler used by two controls is listed twice, as
        // Bubble.HomeButtonPress is.
        std::vector<std::string> bindings;
    } cases[] = {
        {"BubbleBoard",
         {"Bubble.HomeButtonPress", "Bubble.BackButtonCLick", "Bubble.ReFreshAll",
          "CompletePanel.SetActive", "Bubble.HomeButtonPress"}},
        {"ColorPop",
         {"Fidget_Controller.HomeButtonPress", "Fidget_Controller.BackButtonCLick",
          "Fidget_Controller.ReFreshAll", "Fidget_Controller.HomeButtonPress"}},
        {"TwoButtons",
         {"TwoButtonsScene.HomeButtonPress", "TwoButtonsScene.BackButtonCLick",
          "TwoButtonsScene.ReFreshAll", "CompletePanel.SetActive",
          "TwoButtonsScene.HomeButtonPress"}},
        {"Piano",
         {"Piano.HomeButtonPress", "Piano.BackButtonCLick", "Piano.Replay",
          "Piano.HomeButtonPress"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine::Reset();
        // With the registry emptied and just the toy scenes registered, a board that needed
        // another scene first would fail here.
        SceneManager::ClearRegistry();
        Scenes::RegisterToyScenes();
        SceneManager::LoadNow(c.scene);
        Frames(2);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_NE(AdManager::Instance(), nullptr);
        auto bindings = Bindings();
        auto expected = c.bindings;
        // Both lists are sorted, so the order of the controls does not matter but a lacking, extra
        // or doubled binding still fails.
        std::sort(bindings.begin(), bindings.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(bindings, expected);
        GameObject* panel = Find("Canvas/CompletePanel");
        // Stops the test here if the panel is absent, since the next line dereferences it.
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_EQ(Find("Canvas/Coins/Count")->GetComponent<Text>()->text(), "00");
    }
}

// Two completions in one opening count as two plays, even though the panel is already open for the
// second.
TEST_F(ToyScenesTest, EveryCompletionCountsAPlayOfItsToy) {
    // The chosen shape becomes part of ColorPop's id, so its plays are stored under ColorPop_2 and
    // ColorPop_0 stays at zero.
    PlayerData::SetInt("SelectedShape", 2);
    struct Case {
        const char* scene;
        const char* purchaseId;
        std::function<void()> complete;
    } cases[] = {
        {"BubbleBoard", "Bubble", [] { FindObjectOfType<Bubble>()->Complete(); }},
        {"ColorPop", "ColorPop_2", [] { FindObjectOfType<Fidget_Controller>()->Complete(); }},
        {"TwoButtons", "TwoButtons", [] { FindObjectOfType<TwoButtonsScene>()->Complete(); }},
        {"Piano", "Piano", [] { FindObjectOfType<Piano>()->Complete(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Open(c.scene);
        c.complete();
        c.complete();
        EXPECT_EQ(PlaysOf(c.purchaseId), 2);
        EXPECT_TRUE(Find("Canvas/CompletePanel")->activeSelf());
    }
    EXPECT_EQ(PlaysOf("ColorPop_0"), 0);
}

TEST_F(ToyScenesTest, BoardsAskForTheirAdsBeforeTheFirstFrame) {
    for (const char* scene : {"BubbleBoard", "ColorPop", "TwoButtons", "Piano"}) {
        SCOPED_TRACE(scene);
        Engine::Reset();
        // Empties the call log, so that the counts below come from this opening alone.
        MediationStandIn::Reset();
        Open(scene);
        EXPECT_EQ(MediationStandIn::CountCalls("banner"), 1);
        EXPECT_EQ(MediationStandIn::CountCalls("interstitial"), 1);
        EXPECT_EQ(MediationStandIn::CountCalls("rewarded"), 1);
    }
}

// Input reaches a board before its Start in the frame it opens: a finger already on the
// screen presses at once.
TEST_F(ToyScenesTest, EveryBoardTakesAPressInItsFirstFrame) {
    struct Case {
        const char* scene;
        const char* target;
        // Three boards expose a press counter; Piano is judged by how often its note sound was
        // played.
        std::function<int()> presses;
    } cases[] = {
        {"BubbleBoard", "Canvas/Board/Sheet/Bubble_0",
         [] { return FindObjectOfType<Bubble>()->pressedCount; }},
        {"ColorPop", "Shapes/Circle/Frame/Pop_0",
         [] { return FindObjectOfType<Fidget_Controller>()->pressedCount; }},
        {"TwoButtons", "Toy/Button_Left",
         [] { return FindObjectOfType<TwoButtonsScene>()->pressedCount; }},
        {"Piano", "Canvas/Keyboard/Key_C4", [] { return Played("note_60"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Engine::Reset();
        Input::Reset();
        // Piano's result is read from the played sounds, so notes from an earlier case must not be
        // counted.
        Audio::ClearPlayed();
        Handheld::ClearRecorded();
        Build([] { return Common::AuthorSoundManager(); });
        SceneManager::LoadNow(c.scene);
        GameObject* target = Find(c.target);
        ASSERT_NE(target, nullptr);
        // The pointer goes down after the load but before a frame has run, so the press arrives in
        // the board's very first frame.
        Input::SetPointer(ScreenPoint(target), true);
        Frames(1);
        EXPECT_EQ(c.presses(), 1);
        // The shared base type finds whichever board is open. Its haptics must exist by the end of
        // the frame that took the press.
        auto* board = FindObjectOfType<ToyBoardBase>();
        ASSERT_NE(board, nullptr);
        EXPECT_NE(board->haptics, nullptr);
        // Lifts the pointer so that the press is over before the next scene loads.
        Input::SetPointer(ScreenPoint(target), false);
        Frames(1);
    }
}
