#include "e2e/E2E.h"

class RunnerE2ETest : public E2ETest {};

TEST_F(RunnerE2ETest, PlayTheFirstLevelToItsEndDoubleTheRewardAndGoOn) {
    RunResult r =
        RunScript(ToMenu() + ScriptText("runner_level.script") +
                      "wait 1.5\n"
                      "ad review\n"
                      "expect active Canvas/CompletePanel/Card/X2Panel/RvButtons true\n"
                      "click Canvas/CompletePanel/Card/X2Panel/RvButtons/Claim2X\n"
                      "expect ad rewarded\n"
                      "wait 5.1\n"
                      "ad close\n"
                      "wait 0.7\n"
                      "expect pref coins 160\n"
                      "expect text Canvas/Coins/Count 160\n"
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

// The same track as runner_level.script (seed 4), steered otherwise.
static std::string ToTheFirstLevel() {
    return "click @MainMenu.PlayButtonClick\n"
           "wait 0.3\n"
           "click Canvas/Tabs/Levels\n"
           "click @LevelSelection.OnLevelBtnClick\n"
           "wait 0.3\n"
           "ad close\n"
           "wait 1\n"
           "expect active Track/Patch0/Item_0 false\n"
           "expect active Track/Patch0/Item_2/Rich true\n"
           "expect active Track/Patch0/Item_4/Rich true\n";
}

TEST_F(RunnerE2ETest, ALostLevelIsPlayedAgain) {
    // Held on the left edge the plate stacks the two golden pancakes of the first patch and
    // loses them on the burnt ones of the second: it reaches the finish empty.
    std::string s = ToMenu() + ToTheFirstLevel() +
                    "press 20 700\n"
                    "wait 7\n"
                    "release\n"
                    "wait 3.2\n"
                    "expect text Canvas/CompletePanel/Card/Title TryAgian\n"
                    "expect active Canvas/CompletePanel/Card/X2Panel false\n"
                    "expect active Canvas/CompletePanel/Card/LoseNote true\n"
                    "wait 1.5\n"
                    "ad review\n"
                    "click Canvas/CompletePanel/Card/Next\n"
                    "wait 0.3\n"
                    "expect scene Game\n"
                    "expect pref SelectedLevel 0\n";
    RunResult r = RunScript(s, "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("Level"), "null");
    EXPECT_EQ(Pref("coins"), "null");
}

TEST_F(RunnerE2ETest, NoThanksCollectsThePlainRewardOnce) {
    // Held in the middle the plate touches every spot: four golden, a burnt one, a golden,
    // a burnt one, and the last golden one, which it carries over the finish.
    std::string s = ToMenu() + ToTheFirstLevel() +
                    "press 270 700\n"
                    "wait 7\n"
                    "release\n"
                    "wait 3.2\n"
                    "wait 1.5\n"
                    "ad review\n"
                    "expect text Canvas/CompletePanel/Card/X2Panel/RewardTxt Reward :20\n"
                    "expect active Canvas/CompletePanel/Card/X2Panel/RvButtons true\n"
                    "click Canvas/CompletePanel/Card/X2Panel/RvButtons/NoThanks\n"
                    "expect scene Game\n"
                    "expect pref coins 20\n"
                    "expect text Canvas/Coins/Count 20\n"
                    "expect active Canvas/CompletePanel/Card/X2Panel false\n"
                    "expect active Canvas/CompletePanel/Card/Next true\n";
    RunResult r = RunScript(s, "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("coins"), "20");
}
