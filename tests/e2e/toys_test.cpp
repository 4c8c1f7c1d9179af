#include "e2e/E2E.h"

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
