#pragma once
#include <string>

#include "notifications/TimeFrame.h"
#include "platform/engine/Component.h"

// Posts one local notification on the game's channel under an explicit identifier, at a
// delay from now. While the player has notifications turned off nothing is posted, so the
// settings switch keeps them off.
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
};
