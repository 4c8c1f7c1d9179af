#include "app/Notifications.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "notifications/NotificationRoute.h"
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

// The notifications of the data directory. A file that cannot be read is moved aside and a
// fresh one started, and when even that fails they are kept in memory for this run: the game
// always starts, and says why in the log. One held locked by another program, or met with an
// I/O error, is kept as it is with its pending reminders.
std::unique_ptr<NotificationStore> OpenStore(const std::string& path, std::string* error) {
    std::string why;
    bool held = false;
    if (auto store = NotificationStore::Open(path, &why, &held)) return store;
    std::error_code ec;
    if (held) {
        Debug::LogErrorf(
            "{}; the file is kept as it is, and notifications are kept in memory "
            "for this run",
            why);
        return NotificationStore::Open(":memory:", error);
    }
    std::string aside = fs::exists(path, ec) ? MoveAside(path) : "";
    if (!aside.empty()) {
        Debug::LogErrorf("{}; moved it to {} and started a fresh one", why, aside);
        if (auto store = NotificationStore::Open(path, &why)) return store;
    }
    Debug::LogErrorf("{}; notifications are kept in memory for this run", why);
    return NotificationStore::Open(":memory:", error);
}
}  // namespace

std::string RoundTripTime(const LocalDateTime& t) {
    return FormatIsoLocal(t) + ".0000000";
}

bool InstallNotifications(const std::string& dataDir, std::optional<int> openId,
                          std::string* error) {
    auto store = OpenStore(StorePath(dataDir), error);
    if (!store) return false;
    // What came due while the game was closed went to the shade then, not to a toast now; it
    // can still be opened (--open-notification) until the game clears the shade.
    if (auto now = Services::clock().NowLocal()) {
        size_t away = store->ShowDue(*now).size();
        if (away > 0) Debug::Logf("{} notifications were shown while the game was closed", away);
    }
    if (openId && !store->Tap(*openId))
        Debug::Logf("No notification {} to open; the game starts normally", *openId);
    else if (openId)
        Debug::Logf("Started from notification {}", *openId);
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
    Debug::EchoToStderr(false);
    std::string dir = cmd.dataDir.empty() ? Application::persistentDataPath() : cmd.dataDir;
    nlohmann::json list = nlohmann::json::array();
    if (fs::exists(StorePath(dir))) {
        std::string error;
        auto store = NotificationStore::Open(StorePath(dir), &error);
        if (!store) {
            std::cerr << "popstack: " << error << "\n";
            return 1;
        }
        for (const auto& e : store->List()) {
            list.push_back({{"identifier", e.notification.id},
                            {"title", e.notification.title},
                            {"text", e.notification.text},
                            {"badge", e.notification.number},
                            {"data", e.notification.intentData},
                            {"fireTime", RoundTripTime(e.notification.fireTime)},
                            {"shown", e.shown}});
        }
    }
    std::cout << list.dump(2) << "\n";
    return 0;
}
