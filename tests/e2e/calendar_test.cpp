/*
 * Checks the daily reward calendar by moving the game's clock from scripts: the next day opens 48
 * hours after a claim, 72 hours away start the streak again, and day 7 is followed by day 1.
 * OpenCalendar and Claim return pieces of script, which the tests join with clock and wait steps
 * and pass to RunScript. Runs within one test share a data directory, so a later launch sees the
 * earlier claim. The web clock tests look at the log, since its answer or failure does not change
 * what is paid.
 */
#include <fstream>
#include <string>

#include "e2e/E2E.h"
#include "support/Sandbox.h"
#include "unit/ads_loopback_server.h"

namespace {
const std::string kPanel = "Calendar/DailyRewards/Panel";
const std::string kStatus = kPanel + "/Card/Status";

// Opens the calendar from the hub's side bar.
std::string OpenCalendar() {
    return "click Canvas/SideBar/daily7DayRewardButton\n"
           "expect active " +
           kPanel + " true\n";
}
// Claims through a tile and closes the result card.
std::string Claim(int tile, int coins, int day) {
    // coins is the total after the claim, not the prize: after Claim(1, 100, 1), day 2 adds 150
    // and is written Claim(2, 250, 2). The piece ends with the result card closed and the panel
    // still open, ready for the next step.
    return "click " + kPanel + "/Card/Days/Day" + std::to_string(tile) + "\n" + "expect active " +
           kPanel + "/Result true\n" + "expect pref coins " + std::to_string(coins) + "\n" +
           "expect pref LastReward " + std::to_string(day) + "\n" + "click " + kPanel +
           "/Result/Card/OK\n" + "expect active " + kPanel + "/Result false\n";
}
}  // namespace

class CalendarE2ETest : public E2ETest {};

TEST_F(CalendarE2ETest, DayOneAtOnceDayTwoAfter48HoursAndDayOneAgainAfter72) {
    // Clock steps are in seconds: 169200 is 47 hours, 3600 more make the 48 that open day 2, and
    // 259200 is 72 hours. The clock also runs on with the script, so the countdown already reads
    // 47:59:59 after the short wait.
    RunResult r = RunScript(
        "clock 2026-12-23T09:00:00\n" + ToMenu() + "wait 0.1\n" +
        "expect active Canvas/SideBar/daily7DayRewardButton/Alarm true\n" + OpenCalendar() +
        "expect text " + kStatus + " You can claim your reward!\n" + "expect active " + kPanel +
        "/Card/Days/Day1/Today true\n" + Claim(1, 100, 1) + "expect text " + kPanel +
        "/Result/Card/Text You got 100 Coins!\n" + "expect active " + kPanel +
        "/Card/Days/Day1/Claimed true\n" + "expect active " + kPanel +
        "/Card/Days/Day2/Next true\n" +
        "wait 0.6\n"
        "expect text " +
        kStatus + " Come back in 47:59:59 for your next reward\n" +
        // 47 hours on: not yet, and a click changes nothing.
        "clock +169200\n"
        "wait 0.6\n"
        "expect text " +
        kStatus + " Come back in 00:59:59 for your next reward\n" + "click " + kPanel +
        "/Card/Days/Day2\n" +
        "expect pref coins 100\n"
        "expect pref LastReward 1\n"
        // 48 hours: day 2.
        "clock +3600\n"
        "wait 0.6\n"
        "expect text " +
        kStatus + " You can claim your reward!\n" + "expect active " + kPanel +
        "/Card/Days/Day2/Today true\n" + Claim(2, 250, 2) + "expect text " + kPanel +
        "/Result/Card/Text You got 150 Coins!\n" +
        // 72 hours away: the streak starts again at day 1.
        "clock +259200\n"
        "wait 0.6\n"
        "expect active " +
        kPanel + "/Card/Days/Day1/Today true\n" + "expect active " + kPanel +
        "/Card/Days/Day2/Claimed false\n" + Claim(1, 350, 1) + "click " + kPanel + "/Card/Close\n" +
        "expect active " + kPanel + " false\n" + "expect scene MainMenu\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Stored in the round-trip form, a day after the last claim (the clock ran with the script).
    const std::string stamp = Pref("LastRewardTime");
    // The claims fall on the 23rd, the 25th (48 hours on) and the 28th (72 more), so a stamp one
    // day after the last is on the 29th. The seconds depend on how long the script ran, so the
    // comparison stops before them: 18 characters reach from the opening quote to the colon after
    // the minutes.
    EXPECT_EQ(stamp.substr(0, 18), "\"2026-12-29T09:00:") << stamp;
    EXPECT_EQ(stamp.size(), std::string("\"2026-12-29T09:00:07.0000000+00:00\"").size()) << stamp;
    EXPECT_EQ(stamp.substr(stamp.size() - 7), "+00:00\"") << stamp;
}

// A clock set back a day after a claim once paid day 1 again, each time; and the panel
// closes with the phone's back like the hub's other panels.
TEST_F(CalendarE2ETest, AClockSetBackPaysNothingAndEscapeClosesThePanel) {
    // With the clock 24 hours before the claim's day, the 48 hours still to wait become 72. The 4
    // seconds on top are the time the script ran before the claim, less the wait after the clock
    // was set back.
    RunResult r =
        RunScript("clock 2026-12-23T09:00:00\n" + ToMenu() + OpenCalendar() + Claim(1, 100, 1) +
                  "clock 2026-12-22T09:00:00\n"
                  "wait 0.6\n"
                  "expect text " +
                  kStatus + " \"Come back in 72:00:04 for your next reward\"\n" + "click " +
                  kPanel + "/Card/Days/Day1\n" + "expect active " + kPanel + "/Result false\n" +
                  "expect pref coins 100\n"
                  "expect pref LastReward 1\n"
                  "key escape\n"
                  "wait 0.1\n"
                  "expect active " +
                  kPanel + " false\n" + "expect scene MainMenu\n" +
                  // Its badge went out with the claim, not at the next visit.
                  "expect active Canvas/SideBar/daily7DayRewardButton/Alarm false\n");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CalendarE2ETest, AfterTheLastDayTheNextClaimIsDayOne) {
    std::string s = "clock 2026-12-01T08:00:00\n" + ToMenu() + OpenCalendar();
    // Index 0 is day 1. The prizes add up to 2650 after day 7, so the closing claim of day 1
    // expects 2750. Each step of 172800 seconds is 48 hours, enough to open the next day and short
    // of the 72 that would restart the streak.
    const int pay[] = {100, 150, 200, 300, 400, 500, 1000};
    int coins = 0;
    for (int day = 1; day <= 7; ++day) {
        coins += pay[day - 1];
        s += "expect active " + kPanel + "/Card/Days/Day" + std::to_string(day) + "/Today true\n" +
             Claim(day, coins, day) + "clock +172800\nwait 0.6\n";
    }
    s += "expect text " + kStatus + " You can claim your reward!\n" + "expect active " + kPanel +
         "/Card/Days/Day1/Today true\n" + "expect active " + kPanel +
         "/Card/Days/Day7/Claimed false\n" + Claim(1, coins + 100, 1);
    RunResult r = RunScript(s);
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CalendarE2ETest, TheClaimIsKeptAcrossLaunches) {
    // The later launches mean nothing without this claim in the store, so a failure here ends the
    // test.
    ASSERT_EQ(
        RunScript("clock 2026-12-23T09:00:00\n" + ToMenu() + OpenCalendar() + Claim(1, 100, 1))
            .status,
        0);
    // The next launch, a day later: nothing to claim, the badge is off.
    RunResult early = RunScript(
        "clock 2026-12-24T09:00:00\nwait 5.1\nexpect scene MainMenu\n"
        "expect active Canvas/SideBar/daily7DayRewardButton/Alarm false\n" +
        OpenCalendar() + "wait 0.6\n" + "expect text " + kStatus +
        " Come back in 23:59:59 for your next reward\n");
    EXPECT_EQ(early.status, 0) << early.err;
    // Consent is already stored, so the script waits out the start instead of using ToMenu. The 10
    // seconds past nine make up for the time the first run's clock had gone on before its claim,
    // so a full 48 hours have passed.
    RunResult later = RunScript(
        "clock 2026-12-25T09:00:10\nwait 5.1\n"
        "expect active Canvas/SideBar/daily7DayRewardButton/Alarm true\n" +
        OpenCalendar() + Claim(2, 250, 2));
    EXPECT_EQ(later.status, 0) << later.err;
}

TEST_F(CalendarE2ETest, AnOfflineStartSaysNothingAboutTheWebClock) {
    RunResult r = RunScript("clock 2026-12-23T09:00:00\n" + ToMenu() + "wait 0.5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // An exit status of 0 does not tell what was logged, so the error output is searched as well.
    EXPECT_EQ(r.err.find("Cloud Clock"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST_F(CalendarE2ETest, AWebClockThatDoesNotAnswerIsLoggedAndTheCalendarStillPays) {
    RefusingLoopbackPort refusing;
    const int port = refusing.port();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/time";
    std::ofstream(dataDir + "/config.json") << R"({"webClockUrls": [")" << url << R"("]})";
    RunResult r = RunScript(
        "clock 2026-12-23T09:00:00\n" + ToMenu() + "wait 1\n" + OpenCalendar() + Claim(1, 100, 1),
        "--config '" + dataDir + "/config.json'");
    EXPECT_EQ(r.status, 0) << r.err;
    // The retries are numbered in the log, and all three lines must be there.
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_NE(r.err.find("Error Loading Cloud Clock \"" + url + "\". Retrying connection " +
                             std::to_string(attempt)),
                  std::string::npos)
            << r.err;
}

TEST_F(CalendarE2ETest, AnUnreadableClaimTimeStartsAgainAtDayOneWithOneErrorLine) {
    // A stored day 4 would make day 5 the next one. With a time that cannot be parsed the day must
    // not count either, so the claim below pays the 100 coins of day 1.
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set LastReward 4").status, 0);
    ASSERT_EQ(Run("--data-dir '" + dataDir + "' prefs set-string LastRewardTime '24.12.2026 09:00'")
                  .status,
              0);
    // The menu twice in one run: the calendar is built each time, the error said once.
    RunResult r =
        RunScript("clock 2026-12-23T09:00:00\n" + ToMenu() + "wait 0.1\n" +
                  "expect active Canvas/SideBar/daily7DayRewardButton/Alarm true\n"
                  "click @MainMenu.OnShopButtonClick\n"
                  "wait 0.5\n"
                  "expect scene Shop\n"
                  "load MainMenu\n"
                  "wait 0.5\n"
                  "expect scene MainMenu\n" +
                  OpenCalendar() + "expect active " + kPanel + "/Card/Days/Day1/Today true\n" +
                  "expect active " + kPanel + "/Card/Days/Day4/Claimed false\n" + Claim(1, 100, 1));
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line = "The calendar's last claim time \"24.12.2026 09:00\" cannot be read";
    const size_t first = r.err.find(line);
    EXPECT_NE(first, std::string::npos) << r.err;
    // Searching on from first + 1 finds a second copy of the line. If the first search found
    // nothing, npos + 1 wraps to 0 and this check passes, leaving the failure to the one above.
    EXPECT_EQ(r.err.find(line, first + 1), std::string::npos) << r.err;
    // The claim wrote a stamp of its own, in the round-trip form.
    EXPECT_EQ(Pref("LastRewardTime").substr(0, 18), "\"2026-12-24T09:00:");
}

// The web clock served over loopback: a good answer is logged, a bad one fails with its line;
// either way the calendar pays on the device clock.
TEST_F(CalendarE2ETest, TheWebClockAnswerDecidesOnlyWhatIsLogged) {
    AdsLoopbackServer server;
    // 11:30 at +02:00 is 09:30 in UTC, the time the log line must show.
    server.Serve("/time", 200,
                 R"({"datetime":"2026-12-23T11:30:00.250000+02:00","timeZoneName":"EET"})");
    server.Serve("/broken", 200, R"({"datetime": )");
    // The order of the cases matters, as they share one data directory: the first claims day 1,
    // and the second starts 48 hours later and claims day 2.
    struct Case {
        const char* path;
        const char* start;
        int tile, coins;
        const char* line;
    } cases[] = {
        // The first launch asks for consent; the menu before it asks no web clock.
        {"/broken", "clock 2026-12-23T09:00:00\n", 1, 100, "Error Loading Cloud Clock: {} Error:"},
        {"/time", "clock 2026-12-25T09:00:10\nwait 5.1\n", 2, 250,
         "Time Cloud Clock: 2026/12/23 09:30:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string url = server.Url(c.path);
        settings["webClockUrls"] = {url};
        RunResult r = RunScript(c.start + (c.tile == 1 ? ToMenu() : "expect scene MainMenu\n") +
                                "wait 0.5\n" + OpenCalendar() + Claim(c.tile, c.coins, c.tile));
        EXPECT_EQ(r.status, 0) << r.err;
        std::string line = c.line;
        // The server's address is known only at run time, so it replaces the {} here, in quotes. A
        // line without {} is searched for as it stands.
        if (auto at = line.find("{}"); at != std::string::npos)
            line.replace(at, 2, "\"" + url + "\"");
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        // A single hit also for the broken answer: it is not asked for again, unlike a refused
        // connection.
        EXPECT_EQ(server.Hits(c.path), 1);
    }
}
