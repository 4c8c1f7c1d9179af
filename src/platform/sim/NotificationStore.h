#pragma once
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/LocalNotifications.h"

// The local-notification stand-in: channels and the scheduled and shown notifications are
// kept in SQLite (a file in the data directory, or ":memory:"), so they survive restarts.
// A notification whose fire time has passed is shown (the toast) and stays on display until
// it is tapped or cancelled. Tapping a shown one, or starting the game with
// --open-notification, makes its data the last intent and takes it off the display.
class NotificationStore : public LocalNotificationService {
public:
    struct Entry {
        LocalNotification notification;
        std::string channel;
        bool shown = false;
    };

    struct Options {
        // Opens an existing file without writing to it (nothing is created or dropped).
        bool readOnly = false;
        // The identifiers the game uses; a stored one outside them is dropped when read.
        int firstId = INT_MIN;
        int lastId = INT_MAX;
    };

    // nullptr (and the reason) when the file cannot be opened or prepared, or when it holds
    // notification tables of another layout. `heldOrUnreadable` tells a failure that says
    // nothing about the file's content (held locked by another program, an I/O error, a full
    // disk, no permission) from one about the file itself.
    static std::unique_ptr<NotificationStore> Open(const std::string& path, std::string* error,
                                                   const Options& options,
                                                   bool* heldOrUnreadable = nullptr);
    static std::unique_ptr<NotificationStore> Open(const std::string& path, std::string* error) {
        return Open(path, error, Options{});
    }
    ~NotificationStore() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    // A fire time that is not a real moment (past the calendar's end) is refused and logged.
    void SendNotification(const LocalNotification& notification,
                          const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::optional<std::string> GetLastNotificationIntent() override;

    // Every scheduled and shown notification, by fire time. A stored one whose identifier is
    // outside the game's or whose fire time does not read is left out and logged, and (unless
    // read-only) dropped from the file.
    std::vector<Entry> List() const;
    std::optional<Entry> Find(int id) const;
    std::optional<NotificationChannel> Channel(const std::string& id) const;
    // Marks the scheduled notifications due at `now` as shown and returns them, earliest
    // first.
    std::vector<LocalNotification> ShowDue(const LocalDateTime& now);
    // The player taps notification `id` on display: its data becomes the last intent and it
    // is removed. False when no such notification has fired (none, or one still scheduled).
    bool Tap(int id);

private:
    struct Db;
    NotificationStore(std::unique_ptr<Db> db, const Options& options);
    std::vector<Entry> Read(const std::string& where, std::optional<int> id) const;
    std::unique_ptr<Db> db_;
    Options options_;
    std::optional<std::string> intent_;
};
