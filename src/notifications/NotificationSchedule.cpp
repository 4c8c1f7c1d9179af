/*
 * Turns a relative delay into a local date and time and hands a filled notification to the
 * platform service. The checks run first, and each ends the call with a log line: the player's
 * switch, an unreadable clock, a date out of range. Only then is the channel registered and the
 * notification sent, so a refused call leaves the service untouched.
 */
#include "notifications/NotificationSchedule.h"

#include <fmt/format.h>

#include "platform/sdk/LocalNotifications.h"
#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/Services.h"
#include "state/Settings.h"

namespace {
// Built anew for each send. Its id has to be the one SendNotification is given, which is why both
// take kChannelId.
NotificationChannel GameChannel() {
    NotificationChannel c;
    c.id = NotificationSchedule::kChannelId;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = 4;  // high
    c.canBypassDnd = false;
    c.canShowBadge = true;
    c.enableLights = true;
    c.enableVibration = true;
    c.lockScreenVisibility = 1;  // public
    return c;
}

int64_t DelaySeconds(int amount, TimeFrame unit) {
    switch (unit) {
        case TimeFrame::Hours:
            // Widened before multiplying: from 596,524 hours on, the seconds no longer fit a
            // 32-bit int.
            return int64_t{amount} * 3600;
        case TimeFrame::Min:
            return int64_t{amount} * 60;
        case TimeFrame::Sec:
            return amount;
    }
    // Reached only by a value outside the enum's names, which then counts as seconds.
    return amount;
}
}  // namespace

void NotificationSchedule::ScheduleNotification(const std::string& title,
                                                const std::string& massage, int badge,
                                                int hoursToFire, const std::string& data,
                                                int Identifire, TimeFrame timeFrame) {
    Schedule_Notification(title, massage, badge, hoursToFire, data, Identifire, timeFrame);
}

void NotificationSchedule::Schedule_Notification(const std::string& title,
                                                 const std::string& massage, int badge,
                                                 int hoursToFire, const std::string& data,
                                                 int Identifire, TimeFrame timeFrame) {
    // The player switched reminders off: what a feature schedules later must not bring them
    // back.
    if (!Settings::isNotifications()) {
        Debug::Logf("Notifications are off: {} ({}) not scheduled", Quoted(data), Identifire);
        return;
    }
    auto now = Services::clock().NowLocal();
    if (!now) {
        Debug::LogErrorf("Notification {} not scheduled: the clock cannot be read", Quoted(data));
        return;
    }
    // Near the clock's end a far reminder would fall in year 10000, which no calendar holds.
    const LocalDateTime fireTime =
        FromCivilSeconds(CivilSeconds(*now) + DelaySeconds(hoursToFire, timeFrame));
    // The sum was made in plain seconds, so it carries over days and months by itself: 100 hours
    // are 360,000 seconds, four days and four hours later.
    if (!IsValidDateTime(fireTime)) {
        Debug::LogErrorf(
            "Notification {} ({}) not scheduled: its time falls past the calendar's end", data,
            Identifire);
        return;
    }
    LocalNotificationService& service = LocalNotifications::service();
    service.RegisterChannel(GameChannel());
    LocalNotification n;
    n.id = Identifire;
    n.title = title;
    n.text = massage;
    n.number = badge;
    n.intentData = data;
    n.fireTime = fireTime;
    service.SendNotification(n, kChannelId);
    Debug::Log(
        fmt::format("Notification schedule {} {} {}", Quoted(title), Quoted(massage), hoursToFire));
}
