#include <filesystem>
#include <fstream>

#include "e2e/E2E.h"

class FirstRunTest : public E2ETest {};

TEST_F(FirstRunTest, NewPlayerAgreesAndReachesTheSeededMenu) {
    RunResult r = RunScriptFile("first_run.script");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("spins"), "5");
    EXPECT_EQ(Pref("CCPA"), "1");
}

TEST_F(FirstRunTest, FreshInstallIsSentToConsentAndSeedsNothing) {
    RunResult r = RunScript(
        "wait 5.1\n"
        "expect scene CCPAScene\n"
        "wait 2\n"
        "expect scene CCPAScene\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("spins"), "null");
    EXPECT_EQ(Pref("AvilableDailyReward"), "null");
    EXPECT_EQ(Pref("SpinTime_year"), "null");
}

TEST_F(FirstRunTest, SecondLaunchChangesNothing) {
    ASSERT_EQ(RunScriptFile("first_run.script").status, 0);
    std::string spinTime =
        Pref("SpinTime_hour") + ":" + Pref("SpinTime_min") + ":" + Pref("SpinTime_seconds");
    RunResult r = RunScript(
        "clock 2026-12-24T18:30:00\n"
        "wait 5.1\n"
        "expect scene MainMenu\n"
        "expect pref spins 5\n"
        "expect pref AvilableDailyReward 1\n"
        "expect text Canvas/Spins/Count 05\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Pref("SpinTime_hour") + ":" + Pref("SpinTime_min") + ":" + Pref("SpinTime_seconds"),
              spinTime);
    EXPECT_EQ(Pref("SpinTime_date"), "23");
}

TEST_F(FirstRunTest, LaunchScreenWaitsFiveSecondsWhateverThePlayerDoes) {
    RunResult r = RunScript(
        "click Canvas/Logo\n"
        "key space\n"
        "key escape\n"
        "wait 4.8\n"
        "expect scene Splash\n"
        "wait 0.2\n"
        "expect scene CCPAScene\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(FirstRunTest, FailedExpectationNamesTheLineAndWhatWasFound) {
    RunResult r = RunScript(
        "# comment\n"
        "expect scene MainMenu\n"
        "expect pref coins 10\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("found 'Splash'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
}

TEST_F(FirstRunTest, BadCommandLinesAndScriptsExitWithStatusTwo) {
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"--bogus", "unknown option"},
        {"--seed abc", "--seed"},
        {"--window 10by10", "--window"},
        {"--headless --script /nonexistent/file", "cannot read the script"},
        {"--config /nonexistent/config.json --headless --frames 1", "config"},
    };
    for (auto& c : cases) {
        RunResult r = Run("--data-dir '" + dataDir + "' " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    RunResult bad = RunScript("wait soon\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
    std::ofstream(dataDir + "/bad.json") << "{ not json";
    RunResult cfg = RunScript("wait 1\n", "--config '" + dataDir + "/bad.json'");
    EXPECT_EQ(cfg.status, 2);
}

TEST_F(FirstRunTest, PrefsCommandListsStoredValuesAsJson) {
    ASSERT_EQ(RunScriptFile("first_run.script").status, 0);
    RunResult r = Run("--data-dir '" + dataDir + "' prefs list");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"spins\": 5"), std::string::npos) << r.out;
    EXPECT_EQ(Pref("nothing-here"), "null");
}

TEST_F(FirstRunTest, VersionNamesTheGameAndTouchesNoData) {
    RunResult r = Run("--data-dir '" + dataDir + "/v' --version");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "PopStack 1.0\n");
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/v"));
}
