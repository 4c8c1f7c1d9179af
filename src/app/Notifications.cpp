#include "app/Notifications.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/Utf8.h"
#include "notifications/NotificationRoute.h"
#include "notifications/NotificationSchedule.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"

namespace fs = std::filesystem;

namespace {
std::string StorePath(const std::string& dir) {
    return dir + "/notifications.sqlite";
}

NotificationStore::Options GameStore() {
    NotificationStore::Options o;
    o.firstId = NotificationSchedule::kFirstIdentifier;
    o.lastId = NotificationSchedule::kLastIdentifier;
    return o;
}

// Renames a damaged file to "<path>.corrupt-<unix time>" (never over another); "" when it
// cannot be moved.
std::string MoveAside(const std::string& path) {
    const std::string stamp = path + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = stamp + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return "";
    fs::rename(path + "-journal", aside + "-journal", ec);  // when there is one
    return aside;
}

// The notifications of the data directory. A file that cannot be read, or that holds tables
// of another layout, is moved aside and a fresh one started, and when even that fails they
// are kept in memory for this run: the game always starts, and says why in the log. One held
// locked by another program, or met with an I/O error, is kept as it is with its pending
// reminders.
std::unique_ptr<NotificationStore> OpenStore(const std::string& path, std::string* error) {
    std::string why;
    bool held = false;
    if (auto store = NotificationStore::Open(path, &why, GameStore(), &held)) return store;
    std::error_code ec;
    if (held) {
        Debug::LogErrorf(
            "{}; the file is kept as it is, and notifications are kept in memory "
            "for this run",
            why);
        return NotificationStore::Open(":memory:", error, GameStore());
    }
    std::string aside = fs::exists(path, ec) ? MoveAside(path) : "";
    if (!aside.empty()) {
        Debug::LogErrorf("{}; moved it to {} and started a fresh one", why, aside);
        if (auto store = NotificationStore::Open(path, &why, GameStore())) return store;
    }
    Debug::LogErrorf("{}; notifications are kept in memory for this run", why);
    return NotificationStore::Open(":memory:", error, GameStore());
}

// The game starts as if notification `id` had been tapped in the shade: only one that has
// fired (shown while the game ran, or come due while it was closed) can be.
void OpenAtStart(NotificationStore& store, int id) {
    auto entry = store.Find(id);
    if (!entry)
        Debug::Logf("No notification {} to open; the game starts normally", id);
    else if (!entry->shown)
        Debug::Logf("Notification {} has not fired yet; the game starts normally", id);
    else if (store.Tap(id))
        Debug::Logf("Started from notification {}", id);
}

// Stored text as JSON can show it: stray bytes as \xNN, with a word on stderr.
std::string Shown(const std::string& text, int id, const char* field) {
    if (IsValidUtf8(text)) return text;
    std::cerr << "popstack: the " << field << " of notification " << id
              << " is not valid UTF-8; its stray bytes are shown as \\xNN\n";
    return EscapeInvalidUtf8(text);
}
}  // namespace

std::string RoundTripTime(const LocalDateTime& t) {
    return FormatIsoLocal(t) + ".0000000";
}

bool InstallNotifications(const std::string& dataDir, std::optional<int> openId,
                          std::string* error) {
    auto store = OpenStore(StorePath(dataDir), error);
    if (!store) return false;
#ifndef __EMSCRIPTEN__
    // What came due while the game was closed went to the shade then, not to a toast now; it
    // can still be opened (--open-notification) until the game clears the shade.
    if (auto now = Services::clock().NowLocal()) {
        size_t away = store->ShowDue(*now).size();
        if (away > 0) Debug::Logf("{} notifications were shown while the game was closed", away);
    }
#else
        // A closed tab has no shade: what came due meanwhile is still due, and the first frame's
        // toast shows it.
#endif
    if (openId) OpenAtStart(*store, *openId);
    // A tap while the game runs brings the player to what the reminder is about.
    store->onNotificationTapped = [](const LocalNotification& n) {
        SceneManager::LoadScene(SceneForNotification(n.intentData));
    };
    NotificationToast::Attach(store.get());
    LocalNotifications::Install(std::move(store));
    return true;
}

void UninstallNotifications() {
    NotificationToast::Attach(nullptr);
    LocalNotifications::Install(nullptr);
}

int RunNotificationsCommand(const CommandLine& cmd) {
    // Only what goes wrong reaches stderr: what the store could not read, and why.
    Debug::EchoToStderr(false);
    int sink = Debug::AddSink([](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) std::cerr << "popstack: " << EscapeInvalidUtf8(line) << "\n";
    });
    struct Unsink {
        int id;
        ~Unsink() { Debug::RemoveSink(id); }
    } unsink{sink};
    std::string dir = cmd.dataDir.empty() ? Application::persistentDataPath() : cmd.dataDir;
    nlohmann::json list = nlohmann::json::array();
    if (fs::exists(StorePath(dir))) {
        // Looked at as it is: nothing is created in, or dropped from, the file.
        NotificationStore::Options options = GameStore();
        options.readOnly = true;
        std::string error;
        auto store = NotificationStore::Open(StorePath(dir), &error, options);
        if (!store) {
            std::cerr << "popstack: " << error << "\n";
            return 1;
        }
        for (const auto& e : store->List()) {
            const int id = e.notification.id;
            list.push_back({{"identifier", id},
                            {"title", Shown(e.notification.title, id, "title")},
                            {"text", Shown(e.notification.text, id, "text")},
                            {"badge", e.notification.number},
                            {"data", Shown(e.notification.intentData, id, "data")},
                            {"fireTime", RoundTripTime(e.notification.fireTime)},
                            {"shown", e.shown}});
        }
    }
    std::cout << list.dump(2) << "\n";
    return 0;
}
