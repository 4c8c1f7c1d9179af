#include "app/Notifications.h"

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "notifications/NotificationRoute.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/sim/NotificationStore.h"
#include "platform/sim/NotificationToast.h"

namespace fs = std::filesystem;

namespace {
std::string StorePath(const std::string& dir) {
    return dir + "/notifications.sqlite";
}
}  // namespace

std::string RoundTripTime(const LocalDateTime& t) {
    return FormatIsoLocal(t) + ".0000000";
}

bool InstallNotifications(const std::string& dataDir, std::optional<int> openId,
                          std::string* error) {
    auto store = NotificationStore::Open(StorePath(dataDir), error);
    if (!store) return false;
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
