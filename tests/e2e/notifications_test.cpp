// The notifications file as the player's device keeps it, edited or damaged by another
// program, and the reminders across the ways a player leaves a screen, played through the
// real game.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "e2e/E2E.h"

namespace {

// State passes from step to step through the files in dataDir: RunScript plays the game on them,
// Exec edits the store between runs, List and Listed read it back, and Log and MovedAside show
// what the game did with it.
class NotificationsE2ETest : public E2ETest {
protected:
    std::string File() const { return dataDir + "/notifications.sqlite"; }
    RunResult List() { return Run("--data-dir '" + dataDir + "' notifications list"); }
    // The listed notifications by identifier.
    std::map<int, nlohmann::json> Listed() {
        RunResult r = List();
        // EXPECT, because gtest's ASSERT macros return without a value and so do not compile in a
        // function that returns one.
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<int, nlohmann::json> byId;
        // A repeated identifier would overwrite the earlier entry, so the map's size counts
        // distinct identifiers, not rows.
        for (const auto& n : nlohmann::json::parse(r.out)) byId[n["identifier"].get<int>()] = n;
        return byId;
    }
    // Runs SQL on the file as another program would.
    void Exec(const std::string& sql) {
        // sqlite3_open creates a missing file, so a case can start from no file and build a store
        // with a single CREATE TABLE.
        sqlite3* db = nullptr;
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        // sqlite3_exec runs all the statements in the string, so one call can carry two INSERTs.
        // The message stays null on success, hence the check before it is printed.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message ? message : "");
        // SQLite allocates the message and the caller frees it; freeing null does nothing.
        sqlite3_free(message);
        sqlite3_close(db);
    }
    std::string Log() { return ReadFileBytes(dataDir + "/popstack.log"); }
    int MovedAside() {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so this counts names that
        // begin with the prefix.
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string().rfind("notifications.sqlite.corrupt-", 0) == 0) ++n;
        return n;
    }
    // A new player's data directory again (the test's own settings stay).
    void Fresh() {
        // The log goes too, so after the next run Log() and MovedAside() tell of that run alone.
        // Names that start with a dot are kept.
        for (const auto& e : std::filesystem::directory_iterator(dataDir))
            if (e.path().filename().string()[0] != '.') std::filesystem::remove_all(e.path());
    }
    static std::string SpendAllSpins() { return ScriptText("spend_all_spins.script"); }
};

}  // namespace

TEST_F(NotificationsE2ETest, AGiftThatHasNotFiredCannotBeOpened) {
    // This run puts notification 4 in the store, so the next one is asked to open a notification
    // that exists but is not due.
    ASSERT_EQ(RunScript(ToMenu() + "wait 1.5\nexpect notification 4 GiveCoin_3200\n").status, 0);
    // The 3200-coin gift is due in 100 hours: starting from it is starting the game.
    RunResult r = RunScript(
        "wait 5.2\n"
        "expect scene MainMenu\n"
        "load DailyReward\n"
        "wait 1.1\n"
        "click Canvas/Claim\n"
        "expect pref coins 50\n",
        "--open-notification 4");
    EXPECT_EQ(r.status, 0) << r.err;
    // The script would also pass if the option were simply ignored; this line shows that the game
    // looked at notification 4 and turned it down.
    EXPECT_NE(Log().find("Notification 4 has not fired yet; the game starts normally"),
              std::string::npos);
    EXPECT_EQ(Log().find("Started from notification"), std::string::npos);
}

TEST_F(NotificationsE2ETest, AFileTheGameCannotUseIsMovedAsideAndTheGamePlaysOn) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* logged;
    } cases[] = {
        {"damaged",
         [this] {
             // The stream closes when the lambda returns, so all 4096 bytes are on disk before the
             // game starts. They lack the header every SQLite file begins with.
             std::ofstream junk(File(), std::ios::binary);
             junk << std::string(4096, '\x5a');
         },
         "file is not a database"},
        {"of another layout",
         [this] { Exec("CREATE TABLE notifications(id INTEGER PRIMARY KEY, body TEXT);"); },
         "its table notifications is of another layout"},
    };
    for (const auto& c : cases) {
        // Without this the second case would find the first one's log lines and its moved file,
        // and MovedAside() would no longer be 1.
        Fresh();
        c.spoil();
        RunResult r = RunScript(ToMenu() + SpendAllSpins() +
                                "wait 1\n"
                                "expect notification 0 GiveCoin_200\n"
                                "expect notification 9 SpinReward_30m\n");
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::string log = Log();
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.name;
        EXPECT_NE(log.find("started a fresh one"), std::string::npos) << c.name;
        // Replacing the file must not be logged as an error of the notifications.
        EXPECT_EQ(log.find("[error] Notifications:"), std::string::npos) << c.name;
        EXPECT_EQ(MovedAside(), 1) << c.name;
        // Five are there after the menu and the spent spins add reminders 9 to 12: 5 + 4 = 9.
        EXPECT_EQ(Listed().size(), 9u) << c.name;  // the gifts and the spin reminders, kept
    }
}

TEST_F(NotificationsE2ETest, ListingShowsStrayBytesAndLeavesTheFileAsItIs) {
    ASSERT_EQ(RunScript(ToMenu() + "wait 1.5\n").status, 0);
    // The title is P, FF, o, p, and FF occurs nowhere in UTF-8. The data is G, i, v, C3, where C3
    // opens a two-byte character that never ends. So one stray byte lies inside a text and one at
    // its end.
    Exec("UPDATE notifications SET title = X'50FF6F70', data = X'476976C3' WHERE id = 0");
    // Read after the edit and before the listing, so the comparison at the end covers the listing
    // alone.
    const std::string before = ReadFileBytes(File());
    RunResult r = List();
    ASSERT_EQ(r.status, 0) << r.err;
    auto list = nlohmann::json::parse(r.out);
    ASSERT_EQ(list.size(), 5u);
    // After JSON parsing the title holds a real backslash, then xFF: the byte became four visible
    // characters.
    EXPECT_EQ(list[0]["title"], "P\\xFFop");
    EXPECT_EQ(list[0]["data"], "Giv\\xC3");
    // The neighbouring row was not edited and must come through unchanged.
    EXPECT_EQ(list[1]["title"], "PopStack");
    EXPECT_NE(r.err.find("not valid UTF-8"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileBytes(File()), before);
}

TEST_F(NotificationsE2ETest, ListingAFileOfAnotherKindCreatesNothingInIt) {
    struct Case {
        const char* name;
        const char* sql;
        int status;
        const char* out;
    } cases[] = {
        {"another program's database", "CREATE TABLE scores(x);", 0, "[]\n"},
        {"notifications of another layout",
         "CREATE TABLE notifications(id INTEGER PRIMARY KEY, body TEXT);", 1, ""},
    };
    for (const auto& c : cases) {
        // Removing a file that is not there is no error, which the first case relies on. Exec then
        // makes a new database that holds only the case's table.
        std::filesystem::remove(File());
        Exec(c.sql);
        const std::string before = ReadFileBytes(File());
        RunResult r = List();
        // A database with no notifications table counts as an empty list and succeeds; a table of
        // that name with other columns is a failure with nothing on the output.
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
        // A table created by the listing would change these bytes.
        EXPECT_EQ(ReadFileBytes(File()), before) << c.name;
    }
}

TEST_F(NotificationsE2ETest, StoredOnesTheGameCannotUseAreDroppedWithALogLine) {
    // The first run stores the real reminder 9, which the oversized identifier below could collide
    // with.
    ASSERT_EQ(RunScript(ToMenu() + SpendAllSpins() + "wait 1\n").status, 0);
    // Beyond 32 bits, 4294967305 would read as 9; a fire time that does not read would never
    // come due.
    Exec(
        "INSERT INTO notifications VALUES(4294967305, 'channel_id', 'PopStack', 'x', 1, "
        "'GiveCoin_200', '2020-01-01T00:00:00', 0);"
        "INSERT INTO notifications VALUES(7, 'channel_id', 'PopStack', 'x', 1, "
        "'DailyReward_12H', 'soon', 0);");
    // 4294967305 is 4294967296 + 9, and its fire time in 2020 is long past. Cut to 32 bits it
    // would be a due GiveCoin_200 in the place of reminder 9, which the toast and the expect on 9
    // are there to catch.
    RunResult r = RunScript(
        "wait 1\n"
        "expect toast none\n"
        "expect notification 7 none\n"
        "expect notification 9 SpinReward_30m\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string log = Log();
    EXPECT_NE(log.find("the one stored as 4294967305 is dropped: its identifier is outside"),
              std::string::npos);
    EXPECT_NE(log.find("the one stored as 7 is dropped: its fire time does not read"),
              std::string::npos);
    auto listed = Listed();
    // Read from the file after the game has ended, so row 7 is gone from the store and not merely
    // skipped while playing.
    EXPECT_EQ(listed.count(7), 0u);
    ASSERT_EQ(listed.count(9), 1u);
    EXPECT_EQ(listed[9]["shown"], false);
    EXPECT_EQ(listed.size(), 9u);
}

TEST_F(NotificationsE2ETest, LeavingRightAfterTheLastSpinOrAClaimKeepsTheReminders) {
    // Four spins get 3.5 seconds each to finish. The fifth click has no wait after it, so the
    // script ends or changes scene with that spin just begun.
    std::string lastSpin = ToMenu() + "load Spin\nwait 1.5\n";
    for (int i = 0; i < 4; ++i) lastSpin += "click Canvas/SpinButton\nwait 3.5\n";
    lastSpin += "click Canvas/SpinButton\n";
    // A spin reminder shows as a toast on the daily gift screen when the gift is claimed.
    const std::string claimUnderAToast = ToMenu() + SpendAllSpins() +
                                         "ad review\n"
                                         "load DailyReward\n"
                                         "wait 1.1\n"
                                         "clock +1801\n"
                                         "wait 0.2\n"
                                         "expect toast 9\n"
                                         "click Canvas/Claim\n";
    // firstId is the first of four consecutive reminders: 9 to 12 after the last spin, 5 to 8
    // after a claim.
    struct Case {
        const char* name;
        std::string script;
        int firstId;
    } cases[] = {
        {"the wheel, quitting", lastSpin, 9},
        {"the wheel, another scene", lastSpin + "load MainMenu\nwait 0.5\n", 9},
        {"the gift, quitting", ToMenu() + "load DailyReward\nwait 1.1\nclick Canvas/Claim\n", 5},
        {"the gift, a tapped toast",
         claimUnderAToast + "notification tap\nwait 0.5\nexpect scene Spin\n", 5},
    };
    for (const auto& c : cases) {
        // Reminders left by the case before would otherwise satisfy the check below.
        Fresh();
        RunResult r = RunScript(c.script);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        auto listed = Listed();
        for (int id = c.firstId; id < c.firstId + 4; ++id)
            EXPECT_EQ(listed.count(id), 1u) << c.name << ": reminder " << id;
    }
}

TEST_F(NotificationsE2ETest, NearTheClocksEndFarRemindersAreNotPlacedAndNoneFiresAtOnce) {
    // Two hours remain before the year 9999 ends. The 119-minute reminder falls at about 23:59 and
    // still fits, while the gift due in 100 hours does not.
    RunResult r = RunScript("clock 9999-12-31T22:00:00\n" + ToMenu() +
                            "wait 1.5\n"
                            "expect notification 0 none\n" +
                            SpendAllSpins() +
                            "wait 1\n"
                            "expect notification 9 SpinReward_30m\n"
                            "expect notification 12 SpinReward_119m\n"
                            "expect toast none\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // A notification that cannot be placed is named in the log with its identifier, not dropped
    // silently.
    EXPECT_NE(Log().find("Notification GiveCoin_3200 (4) not scheduled: its time falls past the "
                         "calendar's end"),
              std::string::npos);
}
