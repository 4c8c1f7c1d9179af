#pragma once
#include <string>

#include "notifications/TimeFrame.h"
#include "platform/engine/Component.h"

// Posts one local notification on the game's channel under an explicit identifier, at a
// delay from now. While the player has notifications turned off nothing is posted, so the
// settings switch keeps them off; nor is one whose time would fall past the calendar's end.
class NotificationSchedule : public Component {
public:
    // `hoursToFire` is counted in the unit `timeFrame` names. Forwards to Schedule_Notification.
    void ScheduleNotification(const std::string& title, const std::string& massage, int badge,
                              int hoursToFire, const std::string& data, int Identifire,
                              TimeFrame timeFrame);
    void Schedule_Notification(const std::string& title, const std::string& massage, int badge,
                               int hoursToFire, const std::string& data, int Identifire,
                               TimeFrame timeFrame);

    // The channel every notification of the game goes on.
    static constexpr const char* kChannelId = "channel_id";
    // The identifiers of the game's reminders: 0-4 coin gifts, 5-8 daily gift, 9-12 spins.
    static constexpr int kFirstIdentifier = 0;
    static constexpr int kLastIdentifier = 12;
};
