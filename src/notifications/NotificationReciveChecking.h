#pragma once
#include <string>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Singleton.h"

class NotificationSchedule;

// The intake of local notifications. Before its first frame it clears the shade, cancels the
// coin-gift reminders (0-4, placed again by their owner) and hands the data of the
// notification that opened the game to every listener. Features cancel their own reminders
// through it and schedule through its NotificationSchedule.
class NotificationReciveChecking : public Singleton<NotificationReciveChecking> {
public:
    // The scheduler on the same object, taken before the first frame.
    ::NotificationSchedule* NotificationSchedule = nullptr;
    // Raised with the opening notification's data (NotificationRecive listeners).
    static inline CallbackList<std::string> NotificationReciveCheckingCallBack;

    void Start() override;

    // Cancels one notification, scheduled or shown; failures of the service are dropped.
    void RemoveNotification(int id);
    // Cancels every scheduled notification; failures of the service are dropped.
    void RemoveNotification();
    void CheckForTrigger();
};
