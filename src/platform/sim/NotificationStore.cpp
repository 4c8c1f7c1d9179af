#include "platform/sim/NotificationStore.h"

#include <sqlite3.h>

#include "platform/services/Log.h"

namespace {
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

std::string Column(sqlite3_stmt* s, int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(s, i))) : std::string();
}

void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}
}  // namespace

// One statement run to its end; every value is bound, never spliced into the SQL.
struct NotificationStore::Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close(db); }

    struct Statement {
        sqlite3_stmt* s = nullptr;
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
                                                           bool* heldOrUnreadable) {
    auto db = std::make_unique<Db>();
    if (heldOrUnreadable) *heldOrUnreadable = false;
    auto fail = [&](const std::string& why) -> std::unique_ptr<NotificationStore> {
        if (error) *error = "cannot open the notifications at " + path + ": " + why;
        if (heldOrUnreadable)
            *heldOrUnreadable = !db->db || HeldOrUnreadable(sqlite3_errcode(db->db));
        return nullptr;
    };
    if (sqlite3_open(path.c_str(), &db->db) != SQLITE_OK)
        return fail(db->db ? sqlite3_errmsg(db->db) : "out of memory");
    sqlite3_busy_timeout(db->db, 2000);
    char* message = nullptr;
    if (sqlite3_exec(db->db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "unknown error";
        sqlite3_free(message);
        return fail(why);
    }
    return std::unique_ptr<NotificationStore>(new NotificationStore(std::move(db)));
}

NotificationStore::NotificationStore(std::unique_ptr<Db> db) : db_(std::move(db)) {}
NotificationStore::~NotificationStore() = default;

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
    Db::Statement st;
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
    intent_.reset();
    return intent;
}

namespace {
constexpr const char* kSelect =
    "SELECT id, channel, title, text, badge, data, fire_time, shown FROM notifications ";

NotificationStore::Entry Row(sqlite3_stmt* s) {
    NotificationStore::Entry e;
    e.notification.id = sqlite3_column_int(s, 0);
    e.channel = Column(s, 1);
    e.notification.title = Column(s, 2);
    e.notification.text = Column(s, 3);
    e.notification.number = sqlite3_column_int(s, 4);
    e.notification.intentData = Column(s, 5);
    e.notification.fireTime = ParseIsoLocal(Column(s, 6)).value_or(LocalDateTime{});
    e.shown = sqlite3_column_int(s, 7) != 0;
    return e;
}
}  // namespace

std::vector<NotificationStore::Entry> NotificationStore::List() const {
    std::vector<Entry> out;
    Db::Statement st;
    if (!db_->Prepare(st, (std::string(kSelect) + "ORDER BY fire_time, id").c_str())) return out;
    while (sqlite3_step(st.s) == SQLITE_ROW) out.push_back(Row(st.s));
    return out;
}

std::optional<NotificationStore::Entry> NotificationStore::Find(int id) const {
    Db::Statement st;
    if (!db_->Prepare(st, (std::string(kSelect) + "WHERE id = ?1").c_str())) return std::nullopt;
    sqlite3_bind_int(st.s, 1, id);
    if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
    return Row(st.s);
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
    // Fire times are stored in the fixed-width ISO form, so text order is time order.
    const std::string at = FormatIsoLocal(now);
    {
        Db::Statement st;
        if (!db_->Prepare(st,
                          (std::string(kSelect) + "WHERE shown = 0 AND fire_time <= ?1 ORDER BY "
                                                  "fire_time, id")
                              .c_str()))
            return due;
        BindText(st.s, 1, at);
        while (sqlite3_step(st.s) == SQLITE_ROW) due.push_back(Row(st.s).notification);
    }
    Db::Statement mark;
    if (!db_->Prepare(mark, "UPDATE notifications SET shown = 1 WHERE shown = 0 AND id = ?1"))
        return due;
    for (const auto& n : due) {
        sqlite3_bind_int(mark.s, 1, n.id);
        db_->Run(mark);
        sqlite3_reset(mark.s);
    }
    return due;
}

bool NotificationStore::Tap(int id) {
    auto entry = Find(id);
    if (!entry) return false;
    intent_ = entry->notification.intentData;
    CancelNotification(id);
    return true;
}
