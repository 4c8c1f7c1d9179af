/*
 * Keeps the installed service in an owning pointer that starts with a do-nothing service, so
 * callers of service() need no null check.
 */
#include "platform/sdk/LocalNotifications.h"

namespace {
// Until the app installs a service: nothing is kept and nothing opened the game.
class NoNotifications : public LocalNotificationService {
public:
    void RegisterChannel(const NotificationChannel&) override {}
    void SendNotification(const LocalNotification&, const std::string&) override {}
    void CancelNotification(int) override {}
    void CancelAllScheduledNotifications() override {}
    void CancelAllDisplayedNotifications() override {}
    std::optional<std::string> GetLastNotificationIntent() override { return std::nullopt; }
};

std::unique_ptr<LocalNotificationService>& Installed() {
    static std::unique_ptr<LocalNotificationService> s = std::make_unique<NoNotifications>();
    return s;
}
}  // namespace

namespace LocalNotifications {
LocalNotificationService& service() {
    return *Installed();
}
void Install(std::unique_ptr<LocalNotificationService> service) {
    // Null brings the do-nothing service back. The previous service is destroyed here, so a
    // reference taken earlier from service() must not be used afterwards.
    Installed() = service ? std::move(service) : std::make_unique<NoNotifications>();
}
}  // namespace LocalNotifications
