#include "e2e/E2E.h"

class RunnerE2ETest : public E2ETest {};

TEST_F(RunnerE2ETest, PlayTheFirstLevelToItsEndDoubleTheRewardAndGoOn) {
    RunResult r =
        RunScript(ToMenu() + ScriptText("runner_level.script") +
                      "ad review\n"
                      "expect active Canvas/CompletePanel/Card/X2Panel/RvButtons true\n"
                      "click Canvas/CompletePanel/Card/X2Panel/RvButtons/Claim2X\n"
                      "expect ad rewarded\n"
                      "wait 5.1\n"
                      "ad close\n"
                      "wait 0.7\n"
                      "expect pref coins 40\n"
                      "expect text Canvas/Coins/Count 40\n"
                      "expect active Canvas/CompletePanel/Card/X2Panel false\n"
                      "click Canvas/CompletePanel/Card/Next\n"
                      "wait 0.3\n"
                      "expect scene Game\n"
                      "expect pref SelectedLevel 1\n"
                      "expect text Canvas/Level/Number 2\n"
                      "click Canvas/Pause\n"
                      "click Canvas/PausePanel/Card/Levels\n"
                      "wait 0.3\n"
                      "expect scene LevelSelection\n"
                      "expect active Canvas/Levels true\n"
                      "expect active Canvas/Levels/Grid/Items/Level_1/levelClearBg true\n"
                      "expect active Canvas/Levels/Grid/Items/Level_2/levelActiveBg true\n",
                  "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("Level"), "1");
}

TEST_F(RunnerE2ETest, ALostLevelIsPlayedAgain) {
    // With seed 1 the middle of the first track ends on a burnt pancake: the plate is empty.
    std::string s = ToMenu() +
                    "click @MainMenu.PlayButtonClick\n"
                    "wait 0.3\n"
                    "click Canvas/Tabs/Levels\n"
                    "click @LevelSelection.OnLevelBtnClick\n"
                    "wait 0.3\n"
                    "ad close\n"
                    "press Canvas/TapToStart\n"
                    "wait 7\n"
                    "release\n"
                    "wait 3.2\n"
                    "expect text Canvas/CompletePanel/Card/Title TryAgian\n"
                    "expect active Canvas/CompletePanel/Card/X2Panel false\n"
                    "ad review\n"
                    "click Canvas/CompletePanel/Card/Next\n"
                    "wait 0.3\n"
                    "expect scene Game\n"
                    "expect pref SelectedLevel 0\n";
    RunResult r = RunScript(s, "--seed 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("Level"), "null");
}
