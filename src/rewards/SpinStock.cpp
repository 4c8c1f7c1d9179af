/*
 * Keeps the timed side of the spin stock. Refill asks TimeManager how many periods have passed and
 * writes the spins they bring. ScheduleReminders and CancelReminders work on the same four
 * notification ids through the NotificationReciveChecking instance, so without it no reminder is
 * placed or removed.
 */
#include "rewards/SpinStock.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "notifications/NotificationReciveChecking.h"
#include "notifications/NotificationSchedule.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"
#include "state/TimeManager.h"

namespace SpinStock {

namespace {
constexpr int kSpinPeriodMinutes = 5;
constexpr const char* kSpinReminder = "\U0001F381 Get exciting prizes\nSpin Now";
}  // namespace

std::string Refill() {
    bool ready = false;
    int credit = 0;
    // The period's restart and the spins it brings are stored together.
    PrefBatch period;
    // The call fills ready and credit. With 3 spins and a credit of 4, the clamp below turns 7
    // into 5; with 6 spins the condition fails and the stock stays at 6.
    std::string left = TimeManager::GetTimeDifrance(ready, credit, GameConstants::spinTimeKey,
                                                    kSpinPeriodMinutes, period);
    // A credit tops the stock up to the cap; spins won from videos above it are kept.
    if (ready && credit >= 1 && PlayerData::Spins() < GameConstants::totalSpins)
        period.SetInt(PlayerData::kSpinsKey, std::clamp(SaturatingAdd(PlayerData::Spins(), credit),
                                                        0, GameConstants::totalSpins));
    // Written even when no spins are added, so a period restarted at a full stock is stored too.
    PlayerData::Write(period);
    return left;
}

void CancelReminders() {
    if (auto* intake = NotificationReciveChecking::Instance())
        for (int id = 9; id <= 12; ++id) intake->RemoveNotification(id);
}

void ScheduleReminders() {
    NotificationReciveChecking* intake = NotificationReciveChecking::Instance();
    if (!intake || !intake->NotificationSchedule) {
        Debug::LogError("Spin reminders not scheduled: no notification scheduler in this scene");
    } else {
        struct Reminder {
            const char* data;
            int minutes;
            int id;
        };
        // The ids must match the loop in CancelReminders, or a reminder placed here could not be
        // taken back.
        for (Reminder r :
             {Reminder{"SpinReward_30m", 30, 9}, Reminder{"SpinReward_59m", 59, 10},
              Reminder{"SpinReward_90m", 90, 11}, Reminder{"SpinReward_119m", 119, 12}})
            intake->NotificationSchedule->ScheduleNotification(Application::productName(),
                                                               kSpinReminder, 1, r.minutes, r.data,
                                                               r.id, TimeFrame::Min);
    }
    // The review is requested even when the reminders could not be scheduled.
    if (AdManager* ads = CoustomAdsScriptsByKZ::Singlton<AdManager>::Instance())
        ads->RequestForReview();
}

}  // namespace SpinStock
