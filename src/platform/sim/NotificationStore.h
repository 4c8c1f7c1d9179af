#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalNotifications.h"

// The local-notification stand-in: channels and the scheduled and shown notifications are
// kept in SQLite (a file in the data directory, or ":memory:"), so they survive restarts.
// A notification whose fire time has passed is shown (the toast) and stays on display until
// it is tapped or cancelled. Tapping one, or starting the game with --open-notification,
// makes its data the last intent and takes it off the display.
class NotificationStore : public LocalNotificationService {
public:
    struct Entry {
        LocalNotification notification;
        std::string channel;
        bool shown = false;
    };

    // nullptr (and the reason) when the file cannot be opened or prepared. `heldOrUnreadable`
    // tells a failure that says nothing about the file's content (held locked by another
    // program, an I/O error, a full disk, no permission) from one about the file itself.
    static std::unique_ptr<NotificationStore> Open(const std::string& path, std::string* error,
                                                   bool* heldOrUnreadable = nullptr);
    ~NotificationStore() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    void SendNotification(const LocalNotification& notification,
                          const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::optional<std::string> GetLastNotificationIntent() override;

    // Every scheduled and shown notification, by fire time.
    std::vector<Entry> List() const;
    std::optional<Entry> Find(int id) const;
    std::optional<NotificationChannel> Channel(const std::string& id) const;
    // Marks the scheduled notifications due at `now` as shown and returns them, earliest
    // first.
    std::vector<LocalNotification> ShowDue(const LocalDateTime& now);
    // The player taps notification `id` (scheduled or shown): its data becomes the last
    // intent and it is removed. False when there is no such notification.
    bool Tap(int id);

private:
    struct Db;
    explicit NotificationStore(std::unique_ptr<Db> db);
    std::unique_ptr<Db> db_;
    std::optional<std::string> intent_;
};
