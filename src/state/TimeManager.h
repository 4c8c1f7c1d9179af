#pragma once
#include <chrono>
#include <string>

#include "state/CustomTime.h"

class PrefBatch;

// Reads the local clock and does the cooldown arithmetic of every reward timer: how long ago
// a stored moment was, how many whole waiting periods have passed since, restarting the
// period, and the countdown text the screens show. Holds no state.
//
// Spans are whole seconds. Moments are compared on the civil calendar (every day 86400 s),
// so time-zone and daylight-saving changes play no part.
class TimeManager {
public:
    using TimeSpan = std::chrono::seconds;

    TimeManager() = delete;

    // The current local time; the all-zero record when the clock cannot be read (which
    // PlayerData::SetTime refuses to store).
    static CustomTime GetCurrentTime();
    // "HH:mm" of the current local time, e.g. "09:05".
    static std::string GetCurrentTimeInString();

    // From LastTime to now; negative when LastTime lies ahead. Zero for a record never
    // stored (date 0), for a record that is not a valid date and time, and when the clock
    // cannot be read.
    static TimeSpan TimePassed(CustomTime LastTime);
    static double TimePassedInSeconds(CustomTime LastTime);
    static double TimePassedInDays(CustomTime LastTime);
    // From now to LastTime + WaitTotalSec; zero in the same cases as TimePassed.
    static TimeSpan TimeRemaining(CustomTime LastTime, int WaitTotalSec);

    // The cooldown check. canGiveReward is only ever set to true and totalReward is only
    // ever added to, so the caller resets them first. totalWaitInmin is one period in
    // minutes. Returns "" when at least one period has passed, else the countdown text.
    // A period that is not positive is logged as an error and answered "00:00:00": not
    // ready, nothing counted, nothing stored.
    //
    // Key form: counts the whole periods since the moment stored under key; when ready, the
    // period restarts now (the moment is rewritten and the remainder is dropped). A key that
    // reads as unset (never stored, or not a real moment) is seeded with now: not ready, the
    // countdown of one whole period. While the clock cannot be read: not ready, "00:00:00",
    // nothing stored.
    static std::string GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                       const std::string& key, int totalWaitInmin);
    // Key form that adds the restart (or the seeding) to `restart` instead of storing it, so
    // the caller stores it in one transaction with what the period brings: a crash between
    // the two would restart the period and lose its reward.
    static std::string GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                       const std::string& key, int totalWaitInmin,
                                       PrefBatch& restart);
    // Record form: stores nothing. Counts the multiples of the period strictly below the
    // elapsed time, so an exact multiple counts one fewer than the key form.
    static std::string GetTimeDifrance(bool& canGiveReward, int& totalReward, CustomTime LastTime,
                                       int totalWaitInmin);
    // Counts like the key form, but hands the new start back in currentTime instead of
    // storing it.
    static std::string GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                       CustomTime& currentTime, CustomTime LastTime,
                                       int totalWaitInmin);

    // "[-][d.]hh:mm:ss": days only when the span is a day or longer, e.g. "1.02:03:04".
    static std::string GetTimeSpanDifranceInString(TimeSpan difference);
    // "day/month/year    -hour:minute" without leading zeros, e.g. "7/3/2021    -9:5".
    static std::string ToString(CustomTime date);
};
