/*
 * Keeps notification channels and notifications in two SQLite tables; a notification row goes from
 * scheduled (shown = 0) to displayed (shown = 1) to deleted. Open creates missing tables unless
 * read-only, compares the layout with the one the schema gives, and reads a writable file once
 * before handing out the store. List, Find and ShowDue go through Read, so they share its
 * filtering, its sorting and its deletion of unusable rows. Writes that fail are logged, not
 * reported to the caller. The last intent lives in memory: Tap sets it and reading it empties it.
 */
#include "platform/sim/NotificationStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/services/Log.h"

namespace {
// IF NOT EXISTS leaves an existing table as it is, whatever its columns, which is why CheckLayout
// runs afterwards. The INSERT statements below give their values by position, so a change to the
// column order here must be made there too.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS channels(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL,
  importance INTEGER NOT NULL, bypass_dnd INTEGER NOT NULL, show_badge INTEGER NOT NULL,
  lights INTEGER NOT NULL, vibration INTEGER NOT NULL, lock_screen INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS notifications(
  id INTEGER PRIMARY KEY, channel TEXT NOT NULL, title TEXT NOT NULL, text TEXT NOT NULL,
  badge INTEGER NOT NULL, data TEXT NOT NULL, fire_time TEXT NOT NULL,
  shown INTEGER NOT NULL DEFAULT 0);
)";
// The index into this array is also the index ExpectedLayout takes. A table added to the schema
// has its layout checked once its name is here.
constexpr const char* kTables[] = {"channels", "notifications"};

// A NULL column reads as an empty string. The byte count is asked for after the text, so it
// measures the converted text and keeps embedded zero bytes.
std::string Column(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be passed and be gone
// before the statement runs.
void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// A table's columns as SQLite describes them (name, declared type, not-null, default,
// primary key), one line each; empty when there is no such table.
using Layout = std::vector<std::string>;

// Returns nullopt with `error` set when the query fails, as distinct from an empty layout. Sorting
// by cid makes column order part of the comparison. The shown column, for example, gives
// "shown|INTEGER|1|0|0|": not null, default 0, not a key.
std::optional<Layout> LayoutOf(sqlite3* db, const char* table, std::string* error) {
    sqlite3_stmt* s = nullptr;
    const char* sql =
        "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1) ORDER BY cid";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return std::nullopt;
    }
    // SQLITE_STATIC makes no copy, so `table` must stay valid until the finalize below; the names
    // from kTables are literals.
    sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
    Layout layout;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string line;
        for (int i = 0; i < 5; ++i) line += Column(s, i) + "|";
        layout.push_back(std::move(line));
    }
    if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return std::nullopt;
    return layout;
}

// The layout of each table as this store creates it.
const Layout& ExpectedLayout(size_t table) {
    // Built on first use by running the schema in a memory database and describing it with the
    // same query, so the expected layout follows edits to the schema and no second list needs
    // upkeep.
    static const std::vector<Layout> expected = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        std::vector<Layout> out;
        std::string ignored;
        for (const char* t : kTables) out.push_back(LayoutOf(db, t, &ignored).value_or(Layout{}));
        sqlite3_close(db);
        return out;
    }();
    return expected[table];
}

// "" when every table there is is laid out as this store makes it, else why the file cannot
// be used; `noNotifications` tells whether the notifications table is absent.
std::string CheckLayout(sqlite3* db, bool& noNotifications) {
    noNotifications = false;
    for (size_t i = 0; i < std::size(kTables); ++i) {
        std::string error;
        auto found = LayoutOf(db, kTables[i], &error);
        if (!found) return error;
        // A missing table is no error. A writable file has just had both created, so this concerns
        // read-only files, where the flag lets Read return early instead of preparing a query that
        // would fail.
        if (found->empty()) {
            if (std::string_view(kTables[i]) == "notifications") noNotifications = true;
        } else if (*found != ExpectedLayout(i)) {
            return std::string("its table ") + kTables[i] + " is of another layout";
        }
    }
    return "";
}
}  // namespace

// One statement run to its end; every value is bound, never spliced into the SQL.
struct NotificationStore::Db {
    sqlite3* db = nullptr;
    // Opened read-only on a file without a notifications table: it holds none.
    bool holdsNone = false;
    // SQLite refuses to close a connection that still has unfinalized statements, so a Statement
    // must end before its Db does; the methods keep theirs as locals.
    ~Db() { sqlite3_close(db); }

    struct Statement {
        sqlite3_stmt* s = nullptr;
        // Finalizing a null statement does nothing, so one whose Prepare failed needs no special
        // care.
        ~Statement() { sqlite3_finalize(s); }
    };

    bool Prepare(Statement& st, const char* sql) const {
        if (sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr) == SQLITE_OK) return true;
        Debug::LogErrorf("Notifications: {}", sqlite3_errmsg(db));
        return false;
    }
    // Runs a statement that returns no rows.
    void Run(Statement& st) const {
        if (sqlite3_step(st.s) != SQLITE_DONE)
            Debug::LogErrorf("Notifications: {}", sqlite3_errmsg(db));
    }
};

// Failures that leave the file's content unjudged.
bool HeldOrUnreadable(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<NotificationStore> NotificationStore::Open(const std::string& path,
                                                           std::string* error,
                                                           const Options& options,
                                                           bool* heldOrUnreadable) {
    auto db = std::make_unique<Db>();
    if (heldOrUnreadable) *heldOrUnreadable = false;
    auto fail = [&](const std::string& why) -> std::unique_ptr<NotificationStore> {
        if (error) *error = "cannot open the notifications at " + path + ": " + why;
        // Asked while the connection is still open. When the layout differs, the last call on this
        // connection succeeded, so the code matches none of the listed failures and the result is
        // false; no handle at all counts as true.
        if (heldOrUnreadable)
            *heldOrUnreadable = !db->db || HeldOrUnreadable(sqlite3_errcode(db->db));
        return nullptr;
    };
    int flags =
        options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db->db, flags, nullptr) != SQLITE_OK)
        return fail(db->db ? sqlite3_errmsg(db->db) : "out of memory");
    // Waits up to two seconds for another program's lock before giving up with SQLITE_BUSY. Set
    // before the schema runs, as that already needs locks.
    sqlite3_busy_timeout(db->db, 2000);
    if (!options.readOnly) {
        char* message = nullptr;
        if (sqlite3_exec(db->db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : "unknown error";
            sqlite3_free(message);
            return fail(why);
        }
    }
    // A table of the same name but other columns would fail every statement (or, with an
    // identifier that is not the key, keep copies): such a file is not ours to use.
    if (std::string why = CheckLayout(db->db, db->holdsNone); !why.empty()) return fail(why);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<NotificationStore> store(new NotificationStore(std::move(db), options));
    // What the file holds is read once now, so what the game cannot use goes at once.
    if (!options.readOnly) store->List();
    return store;
}

NotificationStore::NotificationStore(std::unique_ptr<Db> db, const Options& options)
    : db_(std::move(db)), options_(options) {}
NotificationStore::~NotificationStore() = default;

// The id is the key, so registering a channel again replaces its earlier settings.
void NotificationStore::RegisterChannel(const NotificationChannel& c) {
    Db::Statement st;
    if (!db_->Prepare(st,
                      "INSERT OR REPLACE INTO channels VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"))
        return;
    BindText(st.s, 1, c.id);
    BindText(st.s, 2, c.name);
    BindText(st.s, 3, c.description);
    sqlite3_bind_int(st.s, 4, c.importance);
    sqlite3_bind_int(st.s, 5, c.canBypassDnd);
    sqlite3_bind_int(st.s, 6, c.canShowBadge);
    sqlite3_bind_int(st.s, 7, c.enableLights);
    sqlite3_bind_int(st.s, 8, c.enableVibration);
    sqlite3_bind_int(st.s, 9, c.lockScreenVisibility);
    db_->Run(st);
}

void NotificationStore::SendNotification(const LocalNotification& n, const std::string& channelId) {
    // Refused before anything is written, so an earlier notification with the same identifier
    // stays in place.
    if (!IsValidDateTime(n.fireTime)) {
        Debug::LogErrorf(
            "Notifications: {} not sent: its fire time is not a moment of the calendar", n.id);
        return;
    }
    Db::Statement st;
    // The final 0 stores it as scheduled. Sending an identifier that is already on display
    // therefore replaces that row and makes it wait for its new fire time.
    if (!db_->Prepare(st,
                      "INSERT OR REPLACE INTO notifications VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, 0)"))
        return;
    sqlite3_bind_int(st.s, 1, n.id);
    BindText(st.s, 2, channelId);
    BindText(st.s, 3, n.title);
    BindText(st.s, 4, n.text);
    sqlite3_bind_int(st.s, 5, n.number);
    BindText(st.s, 6, n.intentData);
    BindText(st.s, 7, FormatIsoLocal(n.fireTime));
    db_->Run(st);
}

// Removes the row whether it is scheduled or displayed; an unknown identifier simply deletes
// nothing.
void NotificationStore::CancelNotification(int id) {
    Db::Statement st;
    if (!db_->Prepare(st, "DELETE FROM notifications WHERE id = ?1")) return;
    sqlite3_bind_int(st.s, 1, id);
    db_->Run(st);
}

void NotificationStore::CancelAllScheduledNotifications() {
    Db::Statement st;
    if (db_->Prepare(st, "DELETE FROM notifications WHERE shown = 0")) db_->Run(st);
}

void NotificationStore::CancelAllDisplayedNotifications() {
    Db::Statement st;
    if (db_->Prepare(st, "DELETE FROM notifications WHERE shown = 1")) db_->Run(st);
}

std::optional<std::string> NotificationStore::GetLastNotificationIntent() {
    auto intent = std::move(intent_);
    // A moved-from optional still holds a value, so without this the next call would return a
    // leftover string instead of nullopt.
    intent_.reset();
    return intent;
}

namespace {
// Row and Read pick columns by their position here, from id at 0 to shown at 7. The trailing space
// lets a WHERE clause be appended.
constexpr const char* kSelect =
    "SELECT id, channel, title, text, badge, data, fire_time, shown FROM notifications ";

NotificationStore::Entry Row(sqlite3_stmt* s, int id, const LocalDateTime& fireTime) {
    NotificationStore::Entry e;
    e.notification.id = id;
    e.channel = Column(s, 1);
    e.notification.title = Column(s, 2);
    e.notification.text = Column(s, 3);
    e.notification.number = sqlite3_column_int(s, 4);
    e.notification.intentData = Column(s, 5);
    e.notification.fireTime = fireTime;
    e.shown = sqlite3_column_int(s, 7) != 0;
    return e;
}

// Equal fire times are ordered by identifier, so 3 comes before 7 and the order does not depend on
// how SQLite returns the rows.
bool Earlier(const NotificationStore::Entry& a, const NotificationStore::Entry& b) {
    return std::pair(CivilSeconds(a.notification.fireTime), a.notification.id) <
           std::pair(CivilSeconds(b.notification.fireTime), b.notification.id);
}
}  // namespace

// The rows that match `where`, by fire time. A row the game cannot use (an identifier outside
// its range, which as an int would stand for another one; a fire time that does not read,
// which would never come due) is logged and, unless the file is only read, deleted.
std::vector<NotificationStore::Entry> NotificationStore::Read(const std::string& where,
                                                              std::optional<int> id) const {
    std::vector<Entry> out;
    if (db_->holdsNone) return out;
    // Collected first and deleted after the block below has finalized the SELECT, so the table is
    // not changed while it is being stepped through.
    std::vector<std::pair<int64_t, const char*>> unusable;
    {
        Db::Statement st;
        if (!db_->Prepare(st, (kSelect + where).c_str())) return out;
        if (id) sqlite3_bind_int(st.s, 1, *id);
        while (sqlite3_step(st.s) == SQLITE_ROW) {
            // Read as 64 bits because the key column can hold more than an int: 4294967301 cut to
            // 32 bits would pass for 5.
            const int64_t stored = sqlite3_column_int64(st.s, 0);
            auto fireTime = ParseIsoLocal(Column(st.s, 6));
            if (stored < options_.firstId || stored > options_.lastId)
                unusable.emplace_back(stored, "its identifier is outside the game's");
            else if (!fireTime)
                unusable.emplace_back(stored, "its fire time does not read");
            else
                out.push_back(Row(st.s, static_cast<int>(stored), *fireTime));
        }
    }
    for (const auto& [stored, why] : unusable) {
        if (options_.readOnly) {
            Debug::LogWarning(
                fmt::format("Notifications: the one stored as {} is left out: {}", stored, why));
            continue;
        }
        Db::Statement drop;
        if (!db_->Prepare(drop, "DELETE FROM notifications WHERE id = ?1")) continue;
        // Bound as 64 bits, as the identifier may be here precisely because it does not fit an
        // int.
        sqlite3_bind_int64(drop.s, 1, stored);
        db_->Run(drop);
        Debug::LogWarning(
            fmt::format("Notifications: the one stored as {} is dropped: {}", stored, why));
    }
    std::stable_sort(out.begin(), out.end(), Earlier);
    return out;
}

std::vector<NotificationStore::Entry> NotificationStore::List() const {
    return Read("", std::nullopt);
}

// Finds scheduled and displayed rows alike. An identifier outside the range in the options gives
// nullopt even if the file has it.
std::optional<NotificationStore::Entry> NotificationStore::Find(int id) const {
    auto found = Read("WHERE id = ?1", id);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<NotificationChannel> NotificationStore::Channel(const std::string& id) const {
    Db::Statement st;
    if (!db_->Prepare(st,
                      "SELECT name, description, importance, bypass_dnd, show_badge, lights, "
                      "vibration, lock_screen FROM channels WHERE id = ?1"))
        return std::nullopt;
    BindText(st.s, 1, id);
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    NotificationChannel c;
    c.id = id;
    // The id is not selected, so the positions start at 0 with name, unlike in Row.
    c.name = Column(st.s, 0);
    c.description = Column(st.s, 1);
    c.importance = sqlite3_column_int(st.s, 2);
    c.canBypassDnd = sqlite3_column_int(st.s, 3) != 0;
    c.canShowBadge = sqlite3_column_int(st.s, 4) != 0;
    c.enableLights = sqlite3_column_int(st.s, 5) != 0;
    c.enableVibration = sqlite3_column_int(st.s, 6) != 0;
    c.lockScreenVisibility = sqlite3_column_int(st.s, 7);
    return c;
}

std::vector<LocalNotification> NotificationStore::ShowDue(const LocalDateTime& now) {
    std::vector<LocalNotification> due;
    // Compared as moments, not as stored text: a fire time written another way still counts.
    const int64_t at = CivilSeconds(now);
    for (auto& e : Read("WHERE shown = 0", std::nullopt))
        if (CivilSeconds(e.notification.fireTime) <= at) due.push_back(std::move(e.notification));
    if (due.empty()) return due;
    Db::Statement mark;
    if (!db_->Prepare(mark, "UPDATE notifications SET shown = 1 WHERE shown = 0 AND id = ?1"))
        return due;
    // Once marked, a row no longer matches the query above, so the next call does not return it
    // again.
    for (const auto& n : due) {
        sqlite3_bind_int(mark.s, 1, n.id);
        db_->Run(mark);
        // A statement that has been stepped must be reset before it takes a new binding; without
        // this the next identifier would not be bound.
        sqlite3_reset(mark.s);
    }
    return due;
}

bool NotificationStore::Tap(int id) {
    auto entry = Find(id);
    // A refused tap leaves the previous intent untouched.
    if (!entry || !entry->shown) return false;
    intent_ = entry->notification.intentData;
    // With the row deleted, a second tap on the same identifier returns false.
    CancelNotification(id);
    return true;
}
