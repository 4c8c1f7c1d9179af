/*
 * Plays scripts that show a rewarded ad and checks when the reward comes: after an ad that
 * finishes, but not after one closed early or one that no network filled. A script step that fails
 * shows up as a nonzero exit status, with the game's error output as the message.
 */
#include "e2e/E2E.h"

class AdsE2ETest : public E2ETest {};

TEST_F(AdsE2ETest, RewardedVideoWatchedToTheEndRewardsOnceAndOneClosedEarlyDoesNot) {
    RunResult r = RunScript(ToMenu() +
                            "wait 1.5\n"
                            "ad show rewarded\n"
                            "expect ad rewarded\n"
                            "expect reward none\n"
                            "ad finish\n"
                            // The menu's top banner is all that is left.
                            "expect ad banner\n"
                            "expect reward granted\n"
                            "expect reward none\n"
                            "wait 1.5\n"
                            "ad show rewarded\n"
                            "expect ad rewarded\n"
                            "wait 2\n"
                            "ad close\n"
                            "expect reward none\n"
                            "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AdsE2ETest, NetworkThatDoesNotFillShowsNothing) {
    // Both networks are turned off before the steps to the menu, so the start cannot load an ad
    // first.
    RunResult r = RunScript(
        "ad fill mediation off\n"
        "ad fill second off\n" +
        ToMenu() +
        "wait 1.5\n"
        "ad show rewarded\n"
        "expect ad none\n"
        "expect reward none\n");
    EXPECT_EQ(r.status, 0) << r.err;
}
