/*
 * Runs the piano board: a countdown from 100 seconds that ends in completion, a replay that
 * reloads the whole scene, and keys played by finger or computer keyboard. Notes are read from the
 * log of played sounds, so the key tests clear that log after opening the board. Since a replay
 * destroys the old board, a test has to look up the new one before checking anything further.
 */
#include <string>
#include <vector>

#include "state/Settings.h"
#include "toys/Piano.h"
#include "toys/PianoKey.h"
#include "unit/toys_fixture.h"

class PianoTest : public ToyFixture {
protected:
    Piano* OpenBoard() {
        Open(Scenes::kPianoScene);
        return FindObjectOfType<Piano>();
    }
    // Keeps the playing order and takes only clips that begin with "note_" and come from the
    // piano's own source, so clicks and other sounds are left out.
    static std::vector<std::string> Notes() {
        std::vector<std::string> out;
        for (const auto& s : Audio::played())
            if (s.clip.rfind("note_", 0) == 0 && s.source == "PianoSource") out.push_back(s.clip);
        return out;
    }
};

TEST_F(PianoTest, TheCountdownRunsFromHundredToZeroAndCompletesOnce) {
    Piano* board = OpenBoard();
    EXPECT_EQ(board->PurchaseId, "Piano");
    std::vector<std::string> shown{board->proUGUI->text()};
    double completedAt = -1;
    const double start = Time::time();
    // At 60 frames a second this lasts 103 seconds, three more than the countdown, so a text that
    // changed again after zero would be caught.
    for (int frame = 0; frame < 60 * 103; ++frame) {
        Frames(1);
        // Only changes are recorded. The opening "100s" and the hundred steps down to "0s" make
        // 101 entries, and a skipped or repeated second would break the list.
        if (board->proUGUI->text() != shown.back()) shown.push_back(board->proUGUI->text());
        if (completedAt < 0 && board->CompletePanel->activeSelf()) completedAt = Time::time();
    }
    ASSERT_EQ(shown.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(shown[i], "Time: " + std::to_string(100 - i) + "s");
    EXPECT_EQ(board->timer, 0);
    // The tolerance of 0.05 seconds is about three frames.
    EXPECT_NEAR(completedAt - start, 100.0, 0.05);
    EXPECT_EQ(PlaysOf("Piano"), 1);
}

TEST_F(PianoTest, ReplayLoadsTheBoardAnewAndNamesTheSceneInItsEvent) {
    Piano* board = OpenBoard();
    // This reference turns false once the board is destroyed, which proves that the replay made a
    // new one. The plain pointer must not be used after the tap.
    const Ref<Piano> first(board);
    Seconds(30.0f);
    EXPECT_EQ(board->proUGUI->text(), "Time: 70s");
    board->Complete();
    Frames(1);
    Audio::ClearPlayed();
    const int before = Interstitials();
    Tap("Canvas/CompletePanel/Card/PlayAgain");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Piano");
    Piano* fresh = FindObjectOfType<Piano>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(first);
    EXPECT_FALSE(fresh->CompletePanel->activeSelf());
    EXPECT_EQ(fresh->proUGUI->text(), "Time: 100s");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Piano"}));
    EXPECT_EQ(Played("click_", "OneShot"), 1);
    EXPECT_EQ(Interstitials(), before + 1);
}

TEST_F(PianoTest, HomeAndBackBothGiveTheSelectionVibration) {
    const Leave cases[] = {
        {"Canvas/Home", "MainMenu", "Selection"},
        {"Canvas/Back", "LevelSelection", "Selection"},
    };
    for (const Leave& c : cases) {
        SCOPED_TRACE(c.button);
        ExpectLeave(OpenBoard(), c, 1, "OneShot");
    }
}

// The board copies the volume to its source when it is enabled. A change from 0.3 to 0.8 therefore
// goes unheard until the board is switched off and on again.
TEST_F(PianoTest, TheSoundVolumeReachesTheKeysWhenTheBoardIsEnabled) {
    Settings::soundVolume(0.3f);
    Piano* board = OpenBoard();
    EXPECT_FLOAT_EQ(board->source->volume(), 0.3f);
    Settings::soundVolume(0.8f);
    EXPECT_FLOAT_EQ(board->source->volume(), 0.3f);
    board->gameObject()->SetActive(false);
    board->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(board->source->volume(), 0.8f);
}

TEST_F(PianoTest, KeysPlayTheirNotesOnTheBoardsSource) {
    OpenBoard();
    Audio::ClearPlayed();
    GameObject* c4 = Find("Canvas/Keyboard/Key_C4");
    GameObject* d4 = Find("Canvas/Keyboard/Key_D4");
    auto* key = c4->GetComponent<PianoKey>();
    // Low on the white key, below the black keys.
    auto low = [](GameObject* o) {
        Rect r = o->transform().canvasRect();
        return glm::vec2(r.center().x, r.y + 30);
    };
    Input::SetPointer(low(c4), true);
    // Holding for three frames must sound the note once; the final list would show any repeat.
    Frames(3);
    EXPECT_TRUE(key->held());
    EXPECT_EQ(key->image->sprite(), key->pressedSprite);
    Input::SetPointer(low(d4), true);  // sliding on plays the next key
    Frames(1);
    EXPECT_FALSE(key->held());
    EXPECT_EQ(key->image->sprite(), key->normalSprite);
    Input::SetPointer(low(d4), false);
    Frames(1);
    EXPECT_FALSE(d4->GetComponent<PianoKey>()->held());
    // The black key lies over the white ones.
    Tap("Canvas/Keyboard/Key_C#4");
    // The numbers follow the order of touch: C4 is 60, D4 reached by sliding is 62, and C#4 is 61,
    // where a white key answering instead would give another number.
    EXPECT_EQ(Notes(), (std::vector<std::string>{"note_60", "note_62", "note_61"}));
}

TEST_F(PianoTest, TheComputerKeyboardPlaysToo) {
    OpenBoard();
    Audio::ClearPlayed();
    auto* key = Find("Canvas/Keyboard/Key_C4")->GetComponent<PianoKey>();
    Input::PressKey(KeyCode::A);
    // The key is down for two frames but gives a single note_60, so holding a computer key does
    // not repeat it either.
    Frames(2);
    EXPECT_TRUE(key->held());
    Input::ReleaseKey(KeyCode::A);
    Frames(1);
    EXPECT_FALSE(key->held());
    Input::PressKey(KeyCode::W);
    Frames(1);
    Input::ReleaseKey(KeyCode::W);
    Frames(1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"note_60", "note_61"}));
}

TEST_F(PianoTest, TheCoinDisplayShowsTheCoins) {
    PlayerData::Coins(1000000);
    Piano* board = OpenBoard();
    EXPECT_EQ(board->Coins->text(), "1,000,000");
}
