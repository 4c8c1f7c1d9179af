#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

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

// Held on the right edge the plate carries four golden pancakes over the finish (the track of
// runner_level.script): a win worth 80 coins.
static std::string ToTheFinishOnTheRightEdge() {
    return ToTheFirstLevel() +
           "press 520 700\n"
           "wait 7\n"
           "release\n";
}

// The ways off a won level: each pays the 80 coins once, and the level is stored as won from
// the finish on, so even leaving before the card opens unlocks the next one.
struct WayOff {
    const char* name;
    std::string leave;
    const char* scene;
    int selected;  // "SelectedLevel" afterwards
};

void PrintTo(const WayOff& way, std::ostream* os) {
    *os << way.name;
}

class RunnerWayOffE2ETest : public E2ETest, public ::testing::WithParamInterface<WayOff> {};

TEST_P(RunnerWayOffE2ETest, PaysTheRewardOnceAndKeepsTheWin) {
    const WayOff& way = GetParam();
    std::string s = E2ETest::ToMenu() + ToTheFinishOnTheRightEdge() + way.leave +
                    "wait 0.3\n"
                    "expect scene " +
                    way.scene +
                    "\n"
                    "expect pref coins 80\n"
                    "expect pref Level 1\n"
                    "expect pref iSPlayedRunner 1\n"
                    "load MainMenu\n"
                    "wait 0.3\n"
                    "expect pref coins 80\n";
    RunResult r = RunScript(s, "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("coins"), "80");
    EXPECT_EQ(Pref("SelectedLevel"), std::to_string(way.selected));
}

static std::string OnTheCard(const std::string& control) {
    return "wait 3.2\n"
           "expect active Canvas/CompletePanel true\n"
           // The review card waits until the card's reward has shown.
           "wait 1.5\n"
           "ad review\n"
           "click Canvas/CompletePanel/Card/" +
           control + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RunnerWayOffE2ETest,
    ::testing::Values(WayOff{"Continue", OnTheCard("Next"), "Game", 1},
                      WayOff{"Replay", OnTheCard("Replay"), "Game", 0},
                      WayOff{"Levels", OnTheCard("Levels"), "LevelSelection", 0},
                      WayOff{"Home", OnTheCard("Home"), "MainMenu", 0},
                      WayOff{"PauseThenHomeBeforeTheCard",
                             "wait 0.5\n"
                             "expect active Canvas/CompletePanel false\n"
                             "click Canvas/Pause\n"
                             "click Canvas/PausePanel/Card/Home\n",
                             "MainMenu", 0}),
    [](const ::testing::TestParamInfo<WayOff>& info) { return std::string(info.param.name); });

TEST_F(RunnerE2ETest, ResumeAfterTheFinishLeavesThePlateWhereItStopped) {
    // The girl waiting past the finish stays where she was on the screen: the camera, which
    // follows the plate, has not moved.
    std::string s = ToMenu() + ToTheFinishOnTheRightEdge() +
                    "wait 0.5\n"
                    "dump stopped.json\n"
                    "click Canvas/Pause\n"
                    "click Canvas/PausePanel/Card/Resume\n"
                    "expect active Canvas/PausePanel false\n"
                    "press 270 700\n"
                    "wait 2\n"
                    "dump resumed.json\n"
                    "release\n"
                    "wait 0.6\n"
                    "expect active Canvas/CompletePanel true\n";
    RunResult r = RunScript(s, "--seed 4");
    ASSERT_EQ(r.status, 0) << r.err;
    auto face = [&](const std::string& file) {
        nlohmann::json found;
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_object() && j.value("path", "") == "Track/EndPatch/Girl/Body/Head/Face")
                found = j.value("rect", nlohmann::json());
            if (j.is_structured())
                for (const auto& v : j) walk(v);
        };
        walk(nlohmann::json::parse(std::ifstream(dataDir + "/" + file)));
        return found;
    };
    const nlohmann::json stopped = face("stopped.json");
    ASSERT_TRUE(stopped.is_object()) << stopped.dump();
    EXPECT_EQ(face("resumed.json"), stopped);
}

TEST_F(RunnerE2ETest, NothingIsStackedBeforeTheRunStarts) {
    // Level 9 opens with the slalom, whose first spot lies straight ahead of the plate; with
    // seed 4 it is a golden pancake. Until the player presses it stays on the track.
    RunResult seed = Run("--data-dir '" + dataDir + "' prefs set Level 8");
    ASSERT_EQ(seed.status, 0) << seed.err;
    RunResult r = RunScript(ToMenu() +
                                "click @MainMenu.PlayButtonClick\n"
                                "wait 0.3\n"
                                "click Canvas/Tabs/Levels\n"
                                "click Canvas/Levels/Grid/Items/Level_9/levelActiveBg\n"
                                "wait 0.3\n"
                                "expect scene Game\n"
                                "ad close\n"
                                "wait 2\n"
                                "expect active Track/Patch3/Item_0 true\n"
                                "expect active Track/Patch3/Item_0/Rich true\n"
                                "screenshot level9_start.png\n",
                            "--seed 4");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(RunnerE2ETest, ALevelAndAPlayCountAtTheTopOfIntStayThere) {
    // A level played to its end with the play count at the top keeps it there (the inbox
    // reads it); the last level there is lays its track and shows its number.
    auto seed = [&](const std::string& pref) {
        RunResult r = Run("--data-dir '" + dataDir + "' prefs set " + pref);
        ASSERT_EQ(r.status, 0) << r.err;
    };
    seed("iSPlayedRunner 2147483647");
    RunResult r = RunScript(ToMenu() + ToTheFinishOnTheRightEdge() +
                                "wait 0.5\n"
                                "expect pref iSPlayedRunner 2147483647\n"
                                "expect pref Level 1\n",
                            "--seed 4");
    ASSERT_EQ(r.status, 0) << r.err;
    seed("SelectedLevel 2147483647");
    RunResult top = RunScript(
        "wait 5.1\n"
        "expect scene MainMenu\n"
        "load Game\n"
        "wait 1\n"
        "expect text Canvas/Level/Number 2147483648\n"
        "expect active Track/EndPatch true\n"
        "screenshot last_level.png\n");
    EXPECT_EQ(top.status, 0) << top.err;
}
