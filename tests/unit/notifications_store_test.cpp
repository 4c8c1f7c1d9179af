/*
 * Exercises the store behind scheduled local notifications through its public calls and, where the
 * file itself matters, through raw SQLite. A typical test sends notifications with fixed fire
 * times, moves them from scheduled to shown by calling ShowDue with a chosen moment, then cancels,
 * taps or lists them. No real clock takes part, so the moment passed in decides what is due. Tests
 * that inspect or alter a file close the store first, so that both sides see settled contents. The
 * later tests cover which files are accepted, what read-only opening leaves alone, and how
 * unusable rows are dropped.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "platform/services/Log.h"
#include "platform/sim/NotificationStore.h"
#include "support/Sandbox.h"

namespace {
// Builds a notification whose fields can be told apart after a round trip: the number is the id
// plus one, so id 9 must come back with number 10. The text holds a four-byte UTF-8 character and
// a line break, which shows that neither is altered by storage.
LocalNotification Make(int id, const std::string& data, LocalDateTime at) {
    LocalNotification n;
    n.id = id;
    n.title = "PopStack";
    n.text = "\xF0\x9F\x8E\x81 Spin\nNow";
    n.number = id + 1;
    n.intentData = data;
    n.fireTime = at;
    return n;
}
// Three moments an hour apart on one day. Tests rely on their order: ShowDue(kTen) reaches what
// fires at nine or ten and leaves eleven scheduled.
constexpr LocalDateTime kNine{2026, 12, 23, 9, 0, 0};
constexpr LocalDateTime kTen{2026, 12, 23, 10, 0, 0};
constexpr LocalDateTime kEleven{2026, 12, 23, 11, 0, 0};

// Uses EXPECT rather than ASSERT because a gtest ASSERT can only stand in a function returning
// void. The store's own reason is printed when opening fails.
std::unique_ptr<NotificationStore> OpenAt(const std::string& path) {
    std::string error;
    auto s = NotificationStore::Open(path, &error);
    EXPECT_TRUE(s) << error;
    return s;
}
}  // namespace

TEST(NotificationStoreTest, KeepsEveryFieldAndTheChannelAcrossARestart) {
    // Declared outside the inner block so that the directory outlives the first store and the
    // second one finds the same file.
    TestTempDir dir;
    {
        auto s = OpenAt(dir.path("notifications.sqlite"));
        // The values go in by position. The single false is canBypassDnd, and the last test line
        // checks it against the three true flags, so a swap of that column with one of them would
        // show.
        NotificationChannel c{"channel_id",
                              "Default Channel",
                              "Generic notifications",
                              4,
                              false,
                              true,
                              true,
                              true,
                              1,
                              {}};
        s->RegisterChannel(c);
        s->SendNotification(Make(9, "SpinReward_30m", kTen), "channel_id");
    }
    // The first store was destroyed at the end of the block, so everything read from here on comes
    // from the file and not from memory.
    auto s = OpenAt(dir.path("notifications.sqlite"));
    auto e = s->Find(9);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->notification.title, "PopStack");
    EXPECT_EQ(e->notification.text, "\xF0\x9F\x8E\x81 Spin\nNow");
    EXPECT_EQ(e->notification.number, 10);
    EXPECT_EQ(e->notification.intentData, "SpinReward_30m");
    EXPECT_EQ(e->notification.fireTime, kTen);
    EXPECT_EQ(e->channel, "channel_id");
    EXPECT_FALSE(e->shown);
    auto c = s->Channel("channel_id");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Default Channel");
    EXPECT_EQ(c->importance, 4);
    EXPECT_EQ(c->lockScreenVisibility, 1);
    EXPECT_TRUE(c->enableLights && c->enableVibration && c->canShowBadge && !c->canBypassDnd);
}

TEST(NotificationStoreTest, SameIdentifierReplacesAndDueOnesAreShownOnce) {
    // SQLite keeps a ":memory:" database private to its connection, so each test that opens one
    // starts empty and leaves no file behind.
    auto s = OpenAt(":memory:");
    s->SendNotification(Make(1, "old", kTen), "channel_id");
    // Reuses id 1 with a later time. The row must be replaced as a whole, data and fire time both,
    // leaving two entries after three sends.
    s->SendNotification(Make(1, "GiveCoin_400", kEleven), "channel_id");
    s->SendNotification(Make(2, "DailyReward_4H", kNine), "channel_id");
    ASSERT_EQ(s->List().size(), 2u);
    EXPECT_EQ(s->Find(1)->notification.intentData, "GiveCoin_400");

    // One second before the earliest fire time, so nothing may come up yet.
    EXPECT_TRUE(s->ShowDue({2026, 12, 23, 8, 59, 59}).empty());
    // Only id 2, set for nine, is due. Had the first version of id 1 survived with its ten o'clock
    // time, it would be returned here too.
    auto due = s->ShowDue(kTen);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 2);
    // The same moment asked again gives nothing, because id 2 is now marked as shown. It stays in
    // the store with that mark until it is cancelled or tapped.
    EXPECT_TRUE(s->ShowDue(kTen).empty());
    EXPECT_TRUE(s->Find(2)->shown);
    EXPECT_FALSE(s->Find(1)->shown);
}

TEST(NotificationStoreTest, CancellingByIdentifierAllScheduledOrAllShown) {
    // Each case names the ids that must remain out of 1, 2 and 3, where 1 is already shown and 2
    // and 3 still wait. Cancelling by id works in either state, the two bulk calls each touch one
    // state, and an unknown id changes nothing.
    struct Case {
        const char* name;
        std::function<void(NotificationStore&)> cancel;
        std::vector<int> left;
    } cases[] = {
        {"one scheduled", [](NotificationStore& s) { s.CancelNotification(3); }, {1, 2}},
        {"one shown", [](NotificationStore& s) { s.CancelNotification(1); }, {2, 3}},
        {"all scheduled", [](NotificationStore& s) { s.CancelAllScheduledNotifications(); }, {1}},
        {"all shown", [](NotificationStore& s) { s.CancelAllDisplayedNotifications(); }, {2, 3}},
        {"unknown", [](NotificationStore& s) { s.CancelNotification(42); }, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto s = OpenAt(":memory:");
        s->SendNotification(Make(1, "a", kNine), "channel_id");
        s->SendNotification(Make(2, "b", kTen), "channel_id");
        s->SendNotification(Make(3, "c", kEleven), "channel_id");
        // The fire time itself counts as due: id 1 is set for exactly kNine.
        s->ShowDue(kNine);  // 1 is on display
        c.cancel(*s);
        std::vector<int> left;
        for (const auto& e : s->List()) left.push_back(e.notification.id);
        // Vectors compare element by element, so the order of List matters here as well as its
        // contents.
        EXPECT_EQ(left, c.left) << c.name;
    }
}

TEST(NotificationStoreTest, OnlyAFiredNotificationCanBeTappedAndItsDataIsHandedOutOnce) {
    struct Case {
        const char* name;
        int tap;
        bool opens;
    } cases[] = {
        {"shown", 2, true},
        {"still scheduled", 3, false},  // the gift due tomorrow pays nothing today
        {"unknown", 7, false},
    };
    for (const auto& c : cases) {
        auto s = OpenAt(":memory:");
        s->SendNotification(Make(2, "GiveCoin_800", kNine), "channel_id");
        s->SendNotification(Make(3, "GiveCoin_1600", kEleven), "channel_id");
        // At ten, id 2 from nine is on display and id 3 for eleven is not, which gives one tap
        // target in each state. Id 7 was never sent.
        s->ShowDue(kTen);
        EXPECT_EQ(s->Tap(c.tap), c.opens) << c.name;
        // A successful tap removes the entry, a refused one leaves it. So only the case tapping 3
        // still finds something: 2 has been consumed and 7 never existed.
        EXPECT_EQ(s->Find(c.tap).has_value(), c.tap != 7 && !c.opens) << c.name;
        auto intent = s->GetLastNotificationIntent();
        EXPECT_EQ(intent.value_or("none"), c.opens ? "GiveCoin_800" : "none") << c.name;
        // The first read cleared the intent, so a reward carried in it cannot be collected by
        // asking again.
        EXPECT_FALSE(s->GetLastNotificationIntent()) << c.name;
    }
}

namespace {
// Runs SQL on a file as another program would.
void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // An ASSERT here leaves only this helper, not the test that called it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // sqlite3_exec runs all statements in the string, which lets a case create two tables in one
    // call. The message is allocated by SQLite and has to go back through sqlite3_free, which
    // accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the first column of the first row, or -1 if opening, preparing or stepping fails, so a
// failure cannot pass for a real count.
int Count(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int(st, 0);
    // The statement must be finalized before the close, since sqlite3_close refuses a connection
    // with open statements. Finalizing null does nothing, which covers a failed prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

constexpr const char* kChannels =
    "CREATE TABLE channels(id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT "
    "NULL, importance INTEGER NOT NULL, bypass_dnd INTEGER NOT NULL, show_badge INTEGER NOT "
    "NULL, lights INTEGER NOT NULL, vibration INTEGER NOT NULL, lock_screen INTEGER NOT NULL);";
// The notifications table, with the identifier column and what follows the last column as
// given.
std::string NotificationsTable(const std::string& id = "id INTEGER PRIMARY KEY",
                               const std::string& more = "") {
    // With the defaults this is the layout the store accepts. Text given as `more` lands just
    // before the closing bracket, so it has to bring its own leading comma, as in ", extra TEXT".
    return "CREATE TABLE notifications(" + id +
           ", channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL, badge INTEGER NOT "
           "NULL, data TEXT NOT NULL, fire_time TEXT NOT NULL, shown INTEGER NOT NULL DEFAULT 0" +
           more + ");";
}
}  // namespace

TEST(NotificationStoreTest, AFileWhoseTablesAreOfAnotherLayoutIsRefused) {
    // Unrelated tables are tolerated, and so is a file without a channels table, as the second
    // case has none. A table bearing one of the store's names must match in its columns, in the
    // identifier's type and in its being the primary key.
    struct Case {
        const char* name;
        std::string sql;
        bool opens;
    } cases[] = {
        {"ours, made by another program", kChannels + NotificationsTable(), true},
        {"ours and a table more", NotificationsTable() + "CREATE TABLE extra(x);", true},
        {"other columns", "CREATE TABLE notifications(id INTEGER, body TEXT);", false},
        {"a column more", NotificationsTable("id INTEGER PRIMARY KEY", ", extra TEXT"), false},
        {"the identifier not the key", NotificationsTable("id INTEGER"), false},
        {"the identifier as text", NotificationsTable("id TEXT PRIMARY KEY"), false},
        {"channels of another layout", "CREATE TABLE channels(id TEXT);", false},
    };
    for (const auto& c : cases) {
        TestTempDir dir;
        const std::string path = dir.path("notifications.sqlite");
        Exec(path, c.sql);
        std::string error;
        auto s = NotificationStore::Open(path, &error);
        EXPECT_EQ(s != nullptr, c.opens) << c.name << ": " << error;
        // The layout message has to appear exactly when opening is refused. The error string is
        // new for each case, so no text carries over.
        EXPECT_EQ(error.find("of another layout") != std::string::npos, !c.opens) << error;
    }
}

TEST(NotificationStoreTest, ReadOnlyItLooksAtAFileAsItIsAndCreatesNothing) {
    TestTempDir dir;
    const std::string foreign = dir.path("foreign.sqlite");
    Exec(foreign, "CREATE TABLE scores(x);");
    NotificationStore::Options readOnly;
    readOnly.readOnly = true;
    std::string error;
    auto s = NotificationStore::Open(foreign, &error, readOnly);
    ASSERT_TRUE(s) << error;
    // The file has no notifications table at all, and listing still answers with an empty result.
    EXPECT_TRUE(s->List().empty());
    s.reset();
    // sqlite_master has one row per table or index, so 1 means that only `scores` is there and the
    // store added no tables of its own.
    EXPECT_EQ(Count(foreign, "SELECT count(*) FROM sqlite_master"), 1);

    // A plain SQLite open would create the missing file. Read-only opening must fail instead and
    // leave the directory as it was.
    std::string missing = dir.path("none.sqlite");
    EXPECT_FALSE(NotificationStore::Open(missing, &error, readOnly));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(NotificationStoreTest, AStoredOneTheGameCannotUseIsDroppedWithALogLineWhenRead) {
    struct Case {
        const char* name;
        long long id;
        const char* fireTime;
        const char* logged;
    } cases[] = {
        // Cut to 32 bits, 4294967305 reads as 9.
        {"an identifier beyond 32 bits", 4294967305LL, "2026-12-23T09:00:00", "outside"},
        {"a negative identifier", -1, "2026-12-23T09:00:00", "outside"},
        {"an identifier past the game's", 13, "2026-12-23T09:00:00", "outside"},
        {"a fire time that does not read", 4, "soon", "does not read"},
        {"a fire time past the calendar", 4, "10000-01-01T00:00:00", "does not read"},
        {"a fire time that is no date", 4, "2026-02-30T09:00:00", "does not read"},
    };
    // Both ends are explicit: with 0 to 12 allowed, -1 and 13 fall just outside, while 4 is valid,
    // so the cases using it fail on their fire time alone.
    NotificationStore::Options game;
    game.firstId = 0;
    game.lastId = 12;
    for (const auto& c : cases) {
        for (bool readOnly : {false, true}) {
            TestTempDir dir;
            const std::string path = dir.path("notifications.sqlite");
            // The temporary store creates the tables, saves one good row and is closed at the end
            // of this statement, before Exec writes to the file.
            OpenAt(path)->SendNotification(Make(9, "SpinReward_30m", kNine), "channel_id");
            // Values follow the column order of the table: id, channel, title, text, badge, data,
            // fire time, shown. The row is unshown, so it would be a candidate for ShowDue if it
            // were not dropped.
            Exec(path, fmt::format("INSERT INTO notifications VALUES({}, 'channel_id', 't', 'x', "
                                   "1, 'GiveCoin_200', '{}', 0)",
                                   c.id, c.fireTime));
            LogCapture log;
            NotificationStore::Options options = game;
            options.readOnly = readOnly;
            std::string error;
            auto s = NotificationStore::Open(path, &error, options);
            ASSERT_TRUE(s) << error;
            auto listed = s->List();
            ASSERT_EQ(listed.size(), 1u) << c.name;
            EXPECT_EQ(listed[0].notification.id, 9) << c.name;
            EXPECT_EQ(log.Count(c.logged), 1) << c.name;
            if (!readOnly) {
                // Shown once: nothing comes due again every frame.
                auto due = s->ShowDue(kTen);
                ASSERT_EQ(due.size(), 1u) << c.name;
                EXPECT_EQ(due[0].id, 9) << c.name;
                EXPECT_TRUE(s->ShowDue(kTen).empty()) << c.name;
            }
            s.reset();
            // A writable store has deleted the bad row, leaving 1. A read-only one skips it when
            // listing but keeps the file untouched, leaving 2.
            EXPECT_EQ(Count(path, "SELECT count(*) FROM notifications"), readOnly ? 2 : 1)
                << c.name << (readOnly ? " (read only)" : "");
        }
    }
}

TEST(NotificationStoreTest, AFireTimeOutsideTheCalendarIsNotKept) {
    auto s = OpenAt(":memory:");
    LogCapture log;
    // Everything but the year is ordinary, so the five-digit year alone causes the refusal. The
    // call returns nothing; the missing entry and the log line are the only signs.
    s->SendNotification(Make(4, "GiveCoin_3200", {10000, 1, 3, 3, 59, 59}), "channel_id");
    EXPECT_FALSE(s->Find(4));
    EXPECT_TRUE(log.Contains("not a moment of the calendar"));
}
