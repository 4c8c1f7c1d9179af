#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class NotificationSchedule;

// Keeps the ladder of five coin-gift reminders (200 to 3200 coins, 20 to 100 hours out)
// placed again at every start, and takes in the notification that opened the game: a coin
// gift sets the amount the daily reward screen then pays; every opening is reported.
class Demo : public Component {
public:
    NotificationSchedule* notificationSchedule = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void NotificationRecive(std::string data);

private:
    Routine ScheduleGifts();
};
