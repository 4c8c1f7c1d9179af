/*
 * Plays the toys from the menu through the toy list, as a player would, and checks scenes, texts
 * and stored coins by script. One test follows a single board through completion, replay and
 * reopening, one checks a refused purchase, and one opens a table of toys in turn, buying the
 * priced ones from coins put in the store beforehand. In that last test the runs share one data
 * directory, so consent, purchases and the remaining coins carry over from toy to toy.
 */
#include "e2e/E2E.h"
#include "platform/services/PrefStore.h"

class ToysE2ETest : public E2ETest {};

TEST_F(ToysE2ETest, BubbleBoardFromTheMenuPopAllSeeCompletionAndReplay) {
    std::string s = ToMenu() +
                    "click @MainMenu.PlayButtonClick\n"
                    "wait 0.2\n"
                    "expect scene LevelSelection\n"
                    "click Canvas/List/Bubble\n"
                    "wait 0.2\n"
                    "expect scene BubbleBoard\n"
                    "expect active Canvas/CompletePanel false\n";
    for (int i = 0; i < 48; ++i) s += "click Canvas/Board/Sheet/Bubble_" + std::to_string(i) + "\n";
    // The completion panel comes with a delay: still hidden right after the last pop, visible 1.1
    // seconds later. Replay clears the panel but keeps the count, so the next pop makes 49.
    // Leaving for the list and opening the board again starts from 0. The two exits differ as
    // well: Escape goes to the list, the home button to the menu.
    s += "expect text Canvas/Count 48\n"
         "expect active Canvas/CompletePanel false\n"
         "wait 1.1\n"
         "expect active Canvas/CompletePanel true\n"
         "expect pref iSPlayedBubble 1\n"
         "screenshot complete.png\n"
         "click @Bubble.ReFreshAll\n"
         "wait 0.1\n"
         // The menu preloaded an interstitial, so the second request (replay) shows it.
         "expect ad interstitial\n"
         "ad close\n"
         "expect active Canvas/CompletePanel false\n"
         "expect text Canvas/Count 48\n"
         "click Canvas/Board/Sheet/Bubble_3\n"
         "expect text Canvas/Count 49\n"
         "key escape\n"
         "wait 0.2\n"
         "expect scene LevelSelection\n"
         "expect ad banner\n"
         "click Canvas/List/Bubble\n"
         "wait 0.2\n"
         "expect text Canvas/Count 0\n"
         "click @Bubble.HomeButtonPress\n"
         "wait 0.2\n"
         "expect scene MainMenu\n";
    RunResult r = RunScript(s);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ToysE2ETest, LockedToyRefusesWithTooFewCoins) {
    // Coins that were not stored count as 0, so the notice names the full price of 300. The
    // refusal must not write a value either, hence the unset check at the end.
    RunResult r = RunScript(ToMenu() +
                            "click @MainMenu.PlayButtonClick\n"
                            "wait 0.2\n"
                            "click Canvas/List/TwoButtons\n"
                            "wait 0.2\n"
                            "expect scene LevelSelection\n"
                            "expect active Canvas/Notice true\n"
                            "expect text Canvas/Notice/Label You need 300 more coins\n"
                            "expect pref coins (unset)\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A finger that lands the moment a board opens presses in the board's first frame, before
// the board's own Start. Every toy of the list, bought with coins the player already has.
TEST_F(ToysE2ETest, EveryBoardTakesAPressInTheFrameItOpens) {
    {
        // The block closes the scope of the store handle before the first launch, and Save comes
        // before that so the game finds the 5000 coins.
        auto store = OpenSqlitePrefStore(dataDir + "/prefs.sqlite");
        store->SetInt("coins", 5000);
        store->Save();
    }
    // Only the bubble board has a text that shows the press counted. For the others the check is
    // empty, and the test relies on the scene staying open and the run ending with status 0.
    struct Case {
        const char* toy;
        const char* scene;
        const char* target;
        const char* check;
    } cases[] = {
        {"Bubble", "BubbleBoard", "Canvas/Board/Sheet/Bubble_0", "expect text Canvas/Count 1\n"},
        {"ColorPop_0", "ColorPop", "Shapes/Circle/Frame/Pop_0", ""},
        {"ColorPop_1", "ColorPop", "Shapes/Square/Frame/Pop_0", ""},
        {"ColorPop_2", "ColorPop", "Shapes/Heart/Frame/Pop_0", ""},
        {"ColorPop_3", "ColorPop", "Shapes/Flower/Frame/Pop_0", ""},
        {"TwoButtons", "TwoButtons", "Toy/Button_Left", ""},
        {"Piano", "Piano", "Canvas/Keyboard/Key_C4", ""},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toy);
        // Consent once; later launches go from the splash to the menu.
        const std::string start = first ? ToMenu() : "wait 5.1\nexpect scene MainMenu\n";
        first = false;
        // There must be no wait between the click on the toy and the press, or the board would
        // have had frames to start in. The wait comes after the release, and the second scene
        // check shows that the board kept running.
        RunResult r = RunScript(start +
                                "click @MainMenu.PlayButtonClick\n"
                                "wait 0.2\n"
                                "click Canvas/List/" +
                                c.toy +
                                "\n"
                                "press " +
                                c.target +
                                "\n"
                                "release\n"
                                "expect scene " +
                                c.scene + "\n" + c.check +
                                "wait 0.5\n"
                                "expect scene " +
                                c.scene + "\n");
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // TwoButtons costs 300 and Piano 800, the ColorPop boards 3000 together, and Bubble is free,
    // which leaves 900. A toy charged twice or not at all would change the sum.
    EXPECT_EQ(Pref("coins"), std::to_string(5000 - 500 - 1000 - 1500 - 300 - 800));
}
