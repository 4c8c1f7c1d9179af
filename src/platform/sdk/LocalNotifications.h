#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Clock.h"

// The local-notification service as the game reaches it: channels, notifications sent under
// an explicit identifier with a fire time, cancelling, and the data of the notification that
// opened the game. The app installs one implementation at start; the desktop build uses the
// stand-in of platform/sim.

// A channel as the service registers it (the values of the service's own enumerations).
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 4: high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;  // 1: public
    std::vector<long> vibrationPattern;
};

// One notification: what the player sees, the data handed back when it opens the game and
// the local moment it is shown.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    int number = 0;  // the badge count
    std::string intentData;
    LocalDateTime fireTime;
};

class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    // --- Calls the game makes.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Sends under `notification.id` on the channel; a notification with the same id is
    // replaced.
    virtual void SendNotification(const LocalNotification& notification,
                                  const std::string& channelId) = 0;
    // Cancels one notification, still scheduled or already shown.
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    // The data of the notification whose tap opened the game. It is handed out once: a
    // later read finds none until another notification is tapped.
    virtual std::optional<std::string> GetLastNotificationIntent() = 0;

    // --- Events the game hears.
    // The player tapped a notification while the game runs; its data is now the last intent.
    std::function<void(const LocalNotification&)> onNotificationTapped;
};

namespace LocalNotifications {
// The installed service; one that keeps nothing when none was installed.
LocalNotificationService& service();
void Install(std::unique_ptr<LocalNotificationService> service);
}  // namespace LocalNotifications
