/*
 * Plays the spin wheel, the daily gift, the video ladder and the reminders through the real game,
 * and checks what they pay and schedule. Most tests build one script, run it and take exit status
 * 0 as proof that its expectations held. Launches within a test share its data directory, so an
 * earlier run leaves the spins, preferences and reminders that a later run, the notification list
 * or the log reader then finds. The order of those launches is therefore part of each test.
 */
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "e2e/E2E.h"

class RewardsE2ETest : public E2ETest {
protected:
    // Gives script text and runs nothing: callers append it to ToMenu(), and the steps after it
    // start on the wheel with no spins left.
    static std::string SpendAllSpins() { return ScriptText("spend_all_spins.script"); }
    nlohmann::json Notifications() {
        RunResult r = Run("--data-dir '" + dataDir + "' notifications list");
        // ASSERT_EQ needs a function that returns void, so a failed command is only recorded here.
        // Output that is not JSON then throws from the parse.
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }
    // The local time `seconds` before now, as the script's clock command takes it.
    static std::string LocalTimeAgo(long seconds) {
        std::time_t then = std::time(nullptr) - seconds;
        std::tm tm{};
        localtime_r(&then, &tm);
        // The format gives 19 characters, as in 2025-12-01T09:00:00, so the text and its
        // terminator fit.
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
        return text;
    }
    // A log that cannot be opened reads as an empty string, so a search for a message in it finds
    // nothing.
    std::string Log() {
        std::ifstream f(dataDir + "/popstack.log");
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
};

// The clock steps fall on both sides of the 300 seconds a spin takes: 240 and the short waits give
// nothing, 60 more give one.
TEST_F(RewardsE2ETest, SpinsAreSpentOnTheWheelAndRefillOnePerFiveMinutes) {
    RunResult r = RunScript(ToMenu() + SpendAllSpins() +
                            "ad review\n"
                            "expect text Canvas/Spins 0\n"
                            "click Canvas/SpinButton\n"
                            "expect active Canvas/InsufficientPanel true\n"
                            "click Canvas/InsufficientPanel/Card/Close\n"
                            "expect active Canvas/InsufficientPanel false\n"
                            "clock +240\n"
                            "wait 1.1\n"
                            "expect pref spins 0\n"
                            "clock +60\n"
                            "wait 1.1\n"
                            "expect pref spins 1\n"
                            "expect text Canvas/SpinButton 1\n"
                            "screenshot spin.png\n"
                            "click Canvas/Back\n"
                            "wait 0.1\n"
                            "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Every spin paid the sector it stopped on.
    int paid = 0;
    // Each search resumes 6 characters on, the length of the marker, so no prize is counted twice.
    // std::stoi stops at the first character that is no digit: "Prise 50" and later "Prise 100"
    // add up to 150.
    for (size_t at = 0; (at = r.err.find("Prise ", at)) != std::string::npos; at += 6)
        paid += std::stoi(r.err.substr(at + 6));
    EXPECT_EQ(std::to_string(paid), Pref("coins"));
    // Rules out a run in which the wheel paid nothing at all.
    EXPECT_GT(paid, 0);
}

// The clock is not moved here, and the few seconds of waiting are far below the five minutes of a
// refill, so the one spin must come from the video.
TEST_F(RewardsE2ETest, AWatchedVideoGivesASpinWhenTheStockIsEmpty) {
    RunResult r = RunScript(ToMenu() + SpendAllSpins() +
                            "ad review\n"
                            "wait 1\n"
                            "click Canvas/SpinButton\n"
                            "expect active Canvas/InsufficientPanel/Card/WatchVideo true\n"
                            "click Canvas/InsufficientPanel/Card/WatchVideo\n"
                            "expect ad rewarded\n"
                            "ad finish\n"
                            "wait 1.1\n"
                            "expect pref spins 1\n"
                            "expect text Canvas/SpinButton 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The click between the two gifts must open the panel and leave the coins at 50. Only after 14400
// seconds, 4 times 3600, does a claim pay again and make it 100.
TEST_F(RewardsE2ETest, TheDailyGiftPaysFiftyAndThenWaitsFourHours) {
    RunResult r = RunScript(ToMenu() +
                            "load DailyReward\n"
                            "wait 1.1\n"
                            "expect text Canvas/Claim CLAIM\n"
                            "click Canvas/Claim\n"
                            "expect pref coins 50\n"
                            "expect text Canvas/Card/Amount 50\n"
                            "wait 1.6\n"
                            "ad review\n"
                            "click Canvas/Claim\n"
                            "expect active Canvas/InsufficientPanel true\n"
                            "screenshot wait.png\n"
                            "click Canvas/InsufficientPanel/Card/Close\n"
                            "expect pref coins 50\n"
                            "clock +14400\n"
                            "wait 1.1\n"
                            "expect text Canvas/Claim CLAIM\n"
                            "click Canvas/Claim\n"
                            "expect pref coins 100\n"
                            // One card a session: the second gift asks, and none comes up
                            // to stop the way back.
                            "wait 2\n"
                            "click Canvas/Back\n"
                            "wait 0.1\n"
                            "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The second video pays more than the first: 50 and then 100 make the 150 expected at the end.
TEST_F(RewardsE2ETest, TheVideoLadderPaysFiftyThenAHundred) {
    RunResult r = RunScript(ToMenu() +
                            "load RewardedVideo\n"
                            "wait 2.5\n"
                            "expect active Canvas/Watch true\n"
                            "click Canvas/Watch\n"
                            "expect ad rewarded\n"
                            "ad finish\n"
                            "wait 1.1\n"
                            "expect pref coins 50\n"
                            "wait 1.5\n"
                            "click Canvas/Watch\n"
                            "ad finish\n"
                            "wait 1.1\n"
                            "expect pref coins 150\n"
                            // The label counts up to the new total while the coins fly.
                            "wait 1\n"
                            "expect text Canvas/Coins 150\n"
                            "click Canvas/Back\n"
                            "wait 0.1\n"
                            "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(RewardsE2ETest, TheLastSpinListsTheSpinRemindersAndTheyOutliveARestart) {
    RunResult r = RunScript(ToMenu() + SpendAllSpins() +
                            "wait 1\n"
                            "expect notification 9 SpinReward_30m\n"
                            "expect notification 12 SpinReward_119m\n"
                            "expect notification 0 GiveCoin_200\n");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json list = Notifications();
    std::map<int, nlohmann::json> byId;
    // Keyed by identifier so that the checks do not depend on the order of the list.
    for (const auto& n : list) byId[n["identifier"].get<int>()] = n;
    // Stops the test on a missing id, because operator[] on the map would quietly add a null entry
    // for it.
    for (int id : {0, 1, 2, 3, 4, 9, 10, 11, 12}) ASSERT_TRUE(byId.count(id)) << id;
    EXPECT_EQ(byId[10]["data"], "SpinReward_59m");
    EXPECT_EQ(byId[10]["shown"], false);
    EXPECT_EQ(byId[10]["text"], "\xF0\x9F\x8E\x81 Get exciting prizes\nSpin Now");
    std::string fire = byId[9]["fireTime"];
    // 19 characters up to the seconds, a point and seven digits make 27.
    EXPECT_EQ(fire.size(), 27u) << fire;  // 2026-12-24T09:30:00.0000000
    EXPECT_EQ(fire.substr(19), ".0000000");

    // This launch spends no spin, so the reminders it finds can only be those stored by the first
    // one.
    RunResult again = RunScript(
        "expect notification 9 SpinReward_30m\n"
        "expect notification 11 SpinReward_90m\n");
    EXPECT_EQ(again.status, 0) << again.err;
}

// 1801 seconds is just past the 30 minutes of reminder 9 and well short of the 59 of reminder 10.
// So the tap uses up the first while the second stays scheduled.
TEST_F(RewardsE2ETest, ADueReminderShowsAsAToastAndATapLeadsToItsScreen) {
    RunResult r = RunScript(ToMenu() + SpendAllSpins() +
                            "ad review\n"
                            "click Canvas/Back\n"
                            "wait 1\n"
                            "expect scene MainMenu\n"
                            "clock +1801\n"
                            "wait 0.5\n"
                            "expect toast 9\n"
                            "screenshot toast.png\n"
                            "notification tap\n"
                            "wait 0.1\n"
                            "expect scene Spin\n"
                            "expect notification 9 none\n"
                            "expect notification 10 SpinReward_59m\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Log().find("SpinReward_30m"), std::string::npos);
}

// 216001 seconds is 60 hours and one second, enough for gifts 0, 1 and 2 to be due together. Their
// toasts come up one after another, hence the waits between them. The tap answers the one on
// screen, gift 2, so the claim pays its 800, neither the usual 50 nor a sum of the three.
TEST_F(RewardsE2ETest, ATappedCoinGiftIsPaidByTheDailyGift) {
    RunResult r = RunScript(ToMenu() +
                            "wait 1.5\n"
                            "expect notification 2 GiveCoin_800\n"
                            "clock +216001\n"
                            "wait 0.2\n"
                            "expect toast 0\n"
                            "wait 6.5\n"
                            "expect toast 1\n"
                            "wait 6.5\n"
                            "expect toast 2\n"
                            "notification tap\n"
                            "wait 1.1\n"
                            "expect scene DailyReward\n"
                            "expect text Canvas/Claim CLAIM\n"
                            "click Canvas/Claim\n"
                            "expect pref coins 800\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(RewardsE2ETest, StartingFromAGiftNotificationLeadsToTheGiftAndPaysItsAmount) {
    // Played long ago: the gifts have come due since.
    ASSERT_EQ(RunScript("clock 2025-12-01T09:00:00\n" + ToMenu() +
                        "wait 1.5\nexpect notification 3 GiveCoin_1600\n")
                  .status,
              0);
    RunResult r = RunScript(
        "wait 5.2\n"
        "expect scene DailyReward\n"
        "wait 1.1\n"
        "click Canvas/Claim\n"
        "expect pref coins 1600\n",
        "--open-notification 3");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(Log().find("Started from notification 3"), std::string::npos);
}

// The start time is taken from the real clock because 40 minutes must lie between the two
// reminders, at 30 and 59 minutes. A fixed date would soon have both of them fired.
TEST_F(RewardsE2ETest, StartingFromASpinReminderLeadsToTheWheel) {
    // The last spin was spent 40 minutes ago: the first reminder has fired, the second not.
    ASSERT_EQ(
        RunScript("clock " + LocalTimeAgo(40 * 60) + "\n" + ToMenu() + SpendAllSpins() + "wait 1\n")
            .status,
        0);
    RunResult r = RunScript(
        "wait 5.2\n"
        "expect scene Spin\n"
        "wait 2\n"
        "expect scene Spin\n"
        "expect notification 10 SpinReward_59m\n",
        "--open-notification 9");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(RewardsE2ETest, AnUnknownNotificationStartsTheGameNormally) {
    RunResult r = RunScript(ToMenu(), "--open-notification 77");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string log = Log();
    size_t at = log.find("No notification 77 to open");
    // Must stop the test here: npos + 1 wraps to 0, and the search below would start again from
    // the beginning. That search proves the message is logged once.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(log.find("No notification 77", at + 1), std::string::npos);
    // An id that is not a number is refused with status 2, unlike an unknown number, which still
    // starts the game.
    RunResult bad = Run("--headless --open-notification x --frames 1");
    EXPECT_EQ(bad.status, 2);
}

TEST_F(RewardsE2ETest, NothingScheduledListsAsAnEmptyArray) {
    // An empty list must still print as a JSON array, since no output at all would not parse.
    EXPECT_EQ(Notifications(), nlohmann::json::array());
}

TEST_F(RewardsE2ETest, RemindersDueWhileTheGameWasClosedWaitInTheShadeNotInAToast) {
    // Played a year ago: the coin gifts and the spin reminders have all come due since.
    ASSERT_EQ(
        RunScript("clock 2025-12-01T09:00:00\n" + ToMenu() + SpendAllSpins() + "wait 1\n").status,
        0);
    // Reminder 10 has already fired here, so it is listed at first and gone once the wheel is
    // open. In the toast test it was still pending and outlived the same visit.
    RunResult r = RunScript(
        "wait 0.5\n"
        "expect toast none\n"
        "expect notification 10 SpinReward_59m\n"
        "wait 4.8\n"
        "expect scene Spin\n"
        "expect toast none\n"
        "expect notification 10 none\n",
        "--open-notification 9");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string log = Log();
    // Nine is the five ids 0 to 4 and the four ids 9 to 12 that the last spin leaves scheduled.
    EXPECT_NE(log.find("9 notifications were shown while the game was closed"), std::string::npos);
    EXPECT_NE(log.find("Started from notification 9"), std::string::npos);
}

TEST_F(RewardsE2ETest, WithNotificationsOffNothingIsScheduledAndOnAgainSchedulesAsBefore) {
    // The stored value runs against its name: 1 turns notifications off and 0 turns them on.
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set isNotifications 1").status, 0);
    RunResult off = RunScript(ToMenu() + SpendAllSpins() + "wait 1\n");
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(Notifications(), nlohmann::json::array());
    EXPECT_NE(Log().find("Notifications are off: \"SpinReward_30m\" (9) not scheduled"),
              std::string::npos);
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set isNotifications 0").status, 0);
    // Turning them on brings nothing back by itself in this check: the claim is made first, and
    // then reminder 5 and coin gift 0 are expected.
    RunResult on = RunScript(
        "wait 5.1\n"
        "load DailyReward\n"
        "wait 1.1\n"
        "click Canvas/Claim\n"
        "wait 0.2\n"
        "expect notification 5 DailyReward_4H\n"
        "expect notification 0 GiveCoin_200\n");
    EXPECT_EQ(on.status, 0) << on.err;
}
