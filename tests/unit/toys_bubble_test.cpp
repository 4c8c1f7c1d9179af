/*
 * Drives the bubble board through simulated taps and reads back its counters, sprites, sounds,
 * vibrations and stored plays. The tests open the scene through the fixture, which runs one frame,
 * so the board is already wired when they get it. A tap takes two frames, one down and one up, and
 * the completion follows on a timer, so a test must let time pass before it looks for the panel.
 * Sounds, vibrations and events pile up during a test, and for that reason some logs are cleared
 * just before the step being measured.
 */
#include <set>
#include <string>

#include "feedback/SoundController.h"
#include "toys/Bubble.h"
#include "toys/OnMouseClickObject.h"
#include "unit/toys_fixture.h"

namespace {
const char* kSheet = "Canvas/Board/Sheet/";

// The middle part must be a std::string, because adding a literal straight to kSheet would add two
// pointers. BubblePath(0) gives "Canvas/Board/Sheet/Bubble_0".
std::string BubblePath(int i) {
    return kSheet + std::string("Bubble_") + std::to_string(i);
}

SpritePtr LookOf(GameObject* bubble) {
    return bubble->GetComponent<Image>()->sprite();
}
}  // namespace

class BubbleBoardTest : public ToyFixture {
protected:
    Bubble* OpenBoard(bool withSoundManager = true) {
        Open(Scenes::kBubbleBoardScene, withSoundManager);
        return FindObjectOfType<Bubble>();
    }
    // Taps every entry of objs, hidden or not, so a test with a hidden bubble needs a loop of its
    // own. For 48 bubbles this runs 96 frames.
    void TapAll(Bubble* board) {
        for (OnMouseClickObject* o : board->objs) Tap(o->gameObject());
    }
};

TEST_F(BubbleBoardTest, TheBoardWiresItsSheetWhenEnabled) {
    Bubble* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->totalBubbles, 48);
    ASSERT_EQ(board->objs.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        SCOPED_TRACE(i);
        // Fixes the order of objs as well as its content: entry i must be Bubble_i.
        EXPECT_EQ(board->objs[i]->gameObject(), Find(BubblePath(i)));
        EXPECT_TRUE(board->objs[i]->canMakeDifranceOnPressedNonPressed);
        // Exactly one listener, since a second one would count each pop twice.
        EXPECT_EQ(board->objs[i]->Event.count(), 1u);
        EXPECT_EQ(LookOf(board->objs[i]->gameObject()), board->nonPressedImage);
    }
    // The controller comes from the scene built before the board, so the board has to find it
    // across scenes.
    EXPECT_EQ(board->sc, FindObjectOfType<SoundController>());
    EXPECT_EQ(board->haptics, board->gameObject()->GetComponent<Haptics>());
    EXPECT_EQ(board->CountText->text(), "0");
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    EXPECT_EQ(board->PurchaseId, "Bubble");
    EXPECT_EQ(board->pressedImage.size(), 3u);
}

TEST_F(BubbleBoardTest, PoppingEveryBubbleOpensThePanelOneSecondAfterTheLast) {
    Bubble* board = OpenBoard();
    Audio::ClearPlayed();
    TapAll(board);
    EXPECT_EQ(board->pressedCount, 48);
    EXPECT_EQ(board->score, 48);
    EXPECT_EQ(board->CountText->text(), "48");
    EXPECT_EQ(Played("pop_", "Sounds"), 48);
    // Any of the three pressed sprites is accepted, so the test does not depend on which one a
    // bubble gets.
    const std::set<SpritePtr> pressed(board->pressedImage.begin(), board->pressedImage.end());
    for (OnMouseClickObject* o : board->objs) EXPECT_TRUE(pressed.count(LookOf(o->gameObject())));
    // The last tap's release frame has passed; the panel waits for a second in all.
    Seconds(0.95f);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    EXPECT_EQ(PlaysOf("Bubble"), 0);
    Seconds(0.05f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    EXPECT_EQ(PlaysOf("Bubble"), 1);
    EXPECT_EQ(Played("click_", "OneShot"), 1);
    // One vibration per pop and five for the completion, once their gaps have passed.
    Seconds(1.1f);
    EXPECT_EQ(Handheld::Recorded().size(), 48u + 5u);
}

// Three passes bring the finger onto a bubble six times, but only the first arrival on each of the
// two counts, so the total is 2. The finger stays down throughout and lifts only at the end.
TEST_F(BubbleBoardTest, SlidingOverPoppedBubblesCountsNothingMore) {
    Bubble* board = OpenBoard();
    GameObject* a = Find(BubblePath(0));
    GameObject* b = Find(BubblePath(1));
    for (int pass = 0; pass < 3; ++pass) {
        SlideTo(a);
        SlideTo(b);
    }
    Lift();
    EXPECT_EQ(board->pressedCount, 2);
    EXPECT_EQ(board->CountText->text(), "2");
}

TEST_F(BubbleBoardTest,
       BubblesThatReportEveryPressCompleteByOneBubbleAndPressesPastTheTotalCompleteAgain) {
    Bubble* board = OpenBoard();
    // With this flag off a bubble reports every press, so one bubble can fill the whole count.
    for (OnMouseClickObject* o : board->objs) o->canMakeDifranceOnPressedNonPressed = false;
    GameObject* first = Find(BubblePath(0));
    for (int i = 0; i < 49; ++i) Tap(first);
    EXPECT_EQ(board->pressedCount, 49);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    // Presses 48 and 49 both reach the total, and each starts a completion of its own, so the play
    // is stored twice.
    EXPECT_EQ(PlaysOf("Bubble"), 2);
}

// The total is taken from all 48 bubbles, while only the 47 visible ones are tapped. The count
// stops one short, and the panel stays closed even after two seconds.
TEST_F(BubbleBoardTest, InactiveBubblesCountTowardsTheTotal) {
    SceneManager::Register("SheetWithHiddenBubble", [] {
        Scenes::BuildBubbleBoard();
        Find(BubblePath(47))->SetActive(false);
    });
    Open("SheetWithHiddenBubble");
    Bubble* board = FindObjectOfType<Bubble>();
    EXPECT_EQ(board->totalBubbles, 48);
    for (OnMouseClickObject* o : board->objs)
        if (o->gameObject()->activeInHierarchy()) Tap(o->gameObject());
    Seconds(2.0f);
    EXPECT_EQ(board->pressedCount, 47);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
}

TEST_F(BubbleBoardTest, PlayAgainResetsTheSheetAndKeepsTheScore) {
    Bubble* board = OpenBoard();
    auto haptics = RecordHaptics(board);
    TapAll(board);
    Seconds(1.1f);
    ASSERT_TRUE(board->CompletePanel->activeSelf());
    Audio::ClearPlayed();
    haptics->clear();
    // Both counts are taken before the replay and compared as differences, so requests made while
    // opening or finishing the board do not matter.
    const int before = Interstitials();
    const int interstitialLoads = MediationStandIn::CountCalls("interstitial");

    Tap("Canvas/CompletePanel/Card/PlayAgain");
    EXPECT_FALSE(board->CompletePanel->activeSelf());  // the button's own wiring
    EXPECT_EQ(board->pressedCount, 0);
    // Two counters part ways here: pressedCount starts again from 0 to find the next completion,
    // while score and its text stay at 48, so the next pop shows 49.
    EXPECT_EQ(board->score, 48);
    EXPECT_EQ(board->CountText->text(), "48");
    for (OnMouseClickObject* o : board->objs) {
        EXPECT_TRUE(o->CanPress);
        EXPECT_EQ(LookOf(o->gameObject()), board->nonPressedImage);
    }
    EXPECT_EQ(Played("click_", "OneShot"), 1);
    EXPECT_EQ(*haptics, (std::vector<std::string>{"Success"}));
    EXPECT_EQ(Interstitials(), before + 1);
    // Events are not cleared after the completion, so this also proves that finishing the board
    // logs none.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Bubbles_Replay"}));
    // Half a second later the board asks for the banner and a fresh interstitial.
    Seconds(0.6f);
    EXPECT_EQ(MediationStandIn::CountCalls("interstitial"), interstitialLoads + 1);

    Tap(Find(BubblePath(5)));
    EXPECT_EQ(board->pressedCount, 1);
    EXPECT_EQ(board->CountText->text(), "49");
}

// Calling ReFreshAll directly bypasses the button, whose own binding hides the panel. Code that
// replays without that button must close the panel itself.
TEST_F(BubbleBoardTest, ReplayDoesNotCloseThePanelByItself) {
    Bubble* board = OpenBoard();
    board->Complete();
    board->ReFreshAll();
    EXPECT_TRUE(board->CompletePanel->activeSelf());
}

TEST_F(BubbleBoardTest, HomeAndBackLeaveWithTheirFeedback) {
    const Leave cases[] = {
        {"Canvas/Home", "MainMenu", "Selection"},
        {"Canvas/Back", "LevelSelection", "Failure"},
    };
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.button);
        // ExpectLeave resets the engine at its end, so each case has to open a new board.
        ExpectLeave(OpenBoard(), c, 1, "OneShot");
    }
}

TEST_F(BubbleBoardTest, TheCompletePanelsHomeButtonGoesHome) {
    Bubble* board = OpenBoard();
    board->Complete();
    Frames(1);
    Tap("Canvas/CompletePanel/Card/Home");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}

TEST_F(BubbleBoardTest, TheCoinDisplayFollowsTheCoinsWhileTheBoardIsOpen) {
    // Comparing listener counts shows that the board drops its subscription when its scene goes;
    // one left behind would call into a destroyed board.
    const int listenersBefore = PlayerData::OnCoinsChangeCount();
    Bubble* board = OpenBoard();
    EXPECT_EQ(board->Coins->text(), "00");
    PlayerData::Coins(7);
    EXPECT_EQ(board->Coins->text(), "07");
    PlayerData::Coins(12345);
    EXPECT_EQ(board->Coins->text(), "12,345");
    SceneManager::LoadNow("MainMenu");
    EXPECT_EQ(PlayerData::OnCoinsChangeCount(), listenersBefore);
}

// No sound controller exists in this scene, so completing, replaying and leaving must all work
// without one.
TEST_F(BubbleBoardTest, WithoutASoundManagerTheClicksAreSilent) {
    Bubble* board = OpenBoard(false);
    board->Complete();
    board->ReFreshAll();
    EXPECT_EQ(Played("click_"), 0);
    Tap("Canvas/CompletePanel/Card/Home");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
}
