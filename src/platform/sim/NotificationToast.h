#pragma once
#include <optional>

#include "platform/sdk/LocalNotifications.h"

class NotificationStore;

// What the notification stand-in shows over the game: a due notification slides in as a
// toast at the top of the window for a few seconds, one at a time; tapping it opens it as a
// tap on the phone's shade would. The desktop backend draws this state; scripts drive it.
class NotificationToast {
public:
    static constexpr float kShowSeconds = 6.0f;

    struct Showing {
        LocalNotification notification;
        float elapsed = 0.0f;  // real seconds on screen
    };

    // The store whose due notifications are shown; nullptr detaches.
    static void Attach(NotificationStore* store);
    // Shows what has come due by the wall clock and times the toast out; the app's frame
    // calls this. Nothing new shows while a full-screen ad is up.
    static void Tick(float realDt);
    static const std::optional<Showing>& current();
    // The player taps the toast: the notification opens (the service's tapped event) and
    // the toast goes. False when no toast shows.
    static bool Tap();
    static void Dismiss();
    static void Reset();
};
