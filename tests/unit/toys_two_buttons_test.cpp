/*
 * Plays the two-button toy through taps and simulated time, and checks its state, sounds,
 * vibrations, ad requests and stored plays. OpenBoard loads the scene and hands back its
 * TwoButtonsScene, which the tests read directly while Tap goes through the input path. OrderProbe
 * stands in as the audio backend when a test needs to know whether a click sounded before or after
 * an ad request.
 */
#include <string>
#include <vector>

#include "toys/OnMouseClickObject.h"
#include "toys/TwoButtonsScene.h"
#include "unit/toys_fixture.h"

namespace {
// Notes, for every one-shot sound, how many interstitials had been requested when it began.
class OrderProbe : public AudioBackend {
public:
    // Shared, because the probe itself is moved into Audio and the test still has to read the list
    // afterwards.
    std::shared_ptr<std::vector<int>> requestsAtSound = std::make_shared<std::vector<int>>();
    void Play(AudioSource&) override {}
    void Stop(AudioSource&) override {}
    // rfind with position 0 is a prefix test, so one-shots whose clip name does not begin with
    // "click_" are ignored.
    void PlayOneShot(AudioSource&, const AudioClip& clip, float) override {
        if (clip.name.rfind("click_", 0) == 0)
            requestsAtSound->push_back(AdManager::Instance()->fCount);
    }
    void VolumeChanged(AudioSource&) override {}
    void SourceGone(AudioSource&) override {}
};
}  // namespace

class TwoButtonsTest : public ToyFixture {
protected:
    TwoButtonsScene* OpenBoard() {
        Open(Scenes::kTwoButtonsScene);
        return FindObjectOfType<TwoButtonsScene>();
    }
    // Takes the probe out even if a test stopped early, before the base fixture tears down the
    // rest.
    void TearDown() override {
        Audio::SetBackend(nullptr);
        ToyFixture::TearDown();
    }
};

// A pressed button is flipped to a negative z scale and its component disabled, so tapping it
// again leaves the count at 1. The panel is checked at about 0.9 s and 1.1 s to bracket the
// one-second delay.
TEST_F(TwoButtonsTest, TheSecondPressCompletesAndThePanelOpensASecondLater) {
    TwoButtonsScene* board = OpenBoard();
    ASSERT_EQ(board->totalBubbles, 2);
    EXPECT_EQ(board->objs[0]->gameObject(), Find("Toy/Button_Left"));
    EXPECT_EQ(board->objs[1]->gameObject(), Find("Toy/Button_Right"));
    EXPECT_EQ(board->PurchaseId, "TwoButtons");
    Audio::ClearPlayed();
    Tap("Toy/Button_Left");
    EXPECT_EQ(board->pressedCount, 1);
    EXPECT_LT(Find("Toy/Button_Left")->transform().localScale().z, 0.0f);
    EXPECT_FALSE(board->objs[0]->enabled());
    Tap("Toy/Button_Left");
    EXPECT_EQ(board->pressedCount, 1);
    Tap("Toy/Button_Right");
    EXPECT_EQ(board->pressedCount, 2);
    EXPECT_EQ(Played("pop_", "Sounds"), 2);
    Seconds(0.9f);
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    EXPECT_EQ(PlaysOf("TwoButtons"), 1);
    // Two press vibrations and five for the completion.
    Seconds(1.1f);
    EXPECT_EQ(Handheld::Recorded().size(), 7u);
}

// The probe notes 0 if the click sounded before the interstitial was requested and 1 if after.
// Both buttons end with one request, so the total alone could not tell them apart.
TEST_F(TwoButtonsTest, HomeClicksBeforeItsInterstitialAndBackAfterIt) {
    struct Case {
        const char* button;
        const char* scene;
        const char* vibration;
        int requestsAtClick;
    } cases[] = {
        {"Canvas/Home", "MainMenu", "Selection", 0},
        {"Canvas/Back", "LevelSelection", "Failure", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TwoButtonsScene* board = OpenBoard();
        auto haptics = RecordHaptics(board);
        auto probe = std::make_unique<OrderProbe>();
        // Must be copied out before the move below leaves probe empty.
        auto clicks = probe->requestsAtSound;
        Audio::SetBackend(std::move(probe));
        Tap(c.button);
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_EQ(*clicks, (std::vector<int>{c.requestsAtClick}));
        EXPECT_EQ(Interstitials(), 1);
        EXPECT_EQ(*haptics, (std::vector<std::string>{c.vibration}));
        // Removes the probe before the reset, so the next case opens its board without it.
        Audio::SetBackend(nullptr);
        Engine::Reset();
    }
}

// The buttons are pressed in the opposite order the second time, and the play total reaching 2
// shows that a replayed round counts like the first.
TEST_F(TwoButtonsTest, PlayAgainFlipsEveryButtonBackAndClosesThePanel) {
    TwoButtonsScene* board = OpenBoard();
    Tap("Toy/Button_Left");
    Tap("Toy/Button_Right");
    Seconds(1.1f);
    auto haptics = RecordHaptics(board);
    Audio::ClearPlayed();
    Tap("Canvas/CompletePanel/Card/PlayAgain");
    EXPECT_FALSE(board->CompletePanel->activeSelf());
    EXPECT_EQ(board->pressedCount, 0);
    for (OnMouseClickObject* o : board->objs) {
        EXPECT_GT(o->transform().localScale().z, 0.0f);
        EXPECT_TRUE(o->CanPress);
    }
    EXPECT_EQ(Played("click_", "OneShot"), 1);
    EXPECT_EQ(*haptics, (std::vector<std::string>{"Success"}));
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Shapes_replay_0"}));
    Tap("Toy/Button_Right");
    Tap("Toy/Button_Left");
    Seconds(1.1f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    EXPECT_EQ(PlaysOf("TwoButtons"), 2);
}

// ReFreshAll negates each button's z scale instead of setting it: the pressed left button turns
// positive, while the untouched right one turns negative. It does not hide the panel, which the
// button's own SetActive binding does. The selected shape, 3, ends up in the event name.
TEST_F(TwoButtonsTest, TheReplayMirrorsEveryButtonAndLeavesThePanelToTheButton) {
    PlayerData::SetInt("SelectedShape", 3);
    TwoButtonsScene* board = OpenBoard();
    Tap("Toy/Button_Left");
    board->Complete();
    board->ReFreshAll();
    EXPECT_GT(Find("Toy/Button_Left")->transform().localScale().z, 0.0f);
    EXPECT_LT(Find("Toy/Button_Right")->transform().localScale().z, 0.0f);
    EXPECT_TRUE(board->CompletePanel->activeSelf());
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Shapes_replay_3"}));
}

// No frame runs between setting the coins and reading the text, so the display must follow the
// change at once.
TEST_F(TwoButtonsTest, TheCoinDisplayShowsTheCoins) {
    TwoButtonsScene* board = OpenBoard();
    EXPECT_EQ(board->Coins->text(), "00");
    PlayerData::Coins(999);
    EXPECT_EQ(board->Coins->text(), "999");
}
