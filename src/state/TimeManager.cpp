#include "state/TimeManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/PlayerData.h"

namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// Civil seconds of a stored record, or nullopt when it was never stored or is not a real
// date and time.
std::optional<int64_t> RecordSeconds(const CustomTime& t) {
    if (t.date == 0) return std::nullopt;
    const LocalDateTime local{t.year, t.month, t.date, t.hour, t.min, t.seconds};
    if (!IsValidDateTime(local)) {
        Debug::LogWarning(fmt::format(
            "Stored time {}-{:02}-{:02} {:02}:{:02}:{:02} is not a valid date; treated as unset",
            t.year, t.month, t.date, t.hour, t.min, t.seconds));
        return std::nullopt;
    }
    return CivilSeconds(local);
}

// The current moment, read once, as a record and in civil seconds; nullopt when the clock
// cannot be read.
struct Now {
    CustomTime record;
    int64_t seconds = 0;
};

std::optional<Now> ReadNow() {
    const std::optional<LocalDateTime> now = Services::clock().NowLocal();
    if (!now || !IsValidDateTime(*now)) return std::nullopt;
    return Now{CustomTime(now->year, now->month, now->day, now->hour, now->minute, now->second),
               CivilSeconds(*now)};
}

std::optional<int64_t> NowSeconds() {
    const std::optional<Now> now = ReadNow();
    if (!now) return std::nullopt;
    return now->seconds;
}

// From now to last + waitSeconds; zero when either moment is unknown.
TimeManager::TimeSpan Remaining(const CustomTime& lastTime, int64_t waitSeconds) {
    const std::optional<int64_t> last = RecordSeconds(lastTime);
    if (!last) return TimeManager::TimeSpan::zero();
    const std::optional<int64_t> now = NowSeconds();
    if (!now) return TimeManager::TimeSpan::zero();
    return TimeManager::TimeSpan(*last + waitSeconds - *now);
}

// Whole seconds of a span as the period count uses them: beyond the int range either way,
// the largest int.
int64_t ClampedElapsed(TimeManager::TimeSpan span) {
    const int64_t total = span.count();
    if (total > kIntMax || total < -kIntMax) return kIntMax;
    return total;
}

// Periods in elapsed, counting an exact multiple as reached.
int64_t PeriodsReached(int64_t elapsed, int64_t wait) {
    return elapsed - wait >= 0 ? elapsed / wait : 0;
}

// Multiples of the period from one period up that lie strictly below elapsed.
int64_t PeriodsPassedStrictly(int64_t elapsed, int64_t wait) {
    return elapsed - wait > 0 ? (elapsed - 1) / wait : 0;
}

bool CheckPeriod(int totalWaitInmin) {
    if (totalWaitInmin > 0) return true;
    Debug::LogError(fmt::format("Reward timer asked with a period of {} min", totalWaitInmin));
    return false;
}

const std::string kZeroCountdown = "00:00:00";

}  // namespace

CustomTime TimeManager::GetCurrentTime() {
    const std::optional<Now> now = ReadNow();
    return now ? now->record : CustomTime();
}

std::string TimeManager::GetCurrentTimeInString() {
    const CustomTime now = GetCurrentTime();
    return fmt::format("{:02}:{:02}", now.hour, now.min);
}

TimeManager::TimeSpan TimeManager::TimePassed(CustomTime LastTime) {
    const std::optional<int64_t> last = RecordSeconds(LastTime);
    if (!last) return TimeSpan::zero();
    const std::optional<int64_t> now = NowSeconds();
    if (!now) return TimeSpan::zero();
    return TimeSpan(*now - *last);
}

double TimeManager::TimePassedInSeconds(CustomTime LastTime) {
    return static_cast<double>(TimePassed(LastTime).count());
}

double TimeManager::TimePassedInDays(CustomTime LastTime) {
    return static_cast<double>(TimePassed(LastTime).count()) / 86400.0;
}

TimeManager::TimeSpan TimeManager::TimeRemaining(CustomTime LastTime, int WaitTotalSec) {
    return Remaining(LastTime, WaitTotalSec);
}

// The clock is read once, so a reading that fails between measuring and restarting cannot
// store the all-zero record. A start that reads as unset (never stored, or left by a failed
// reading) is seeded with now: the timer runs again instead of waiting for ever.
std::string TimeManager::GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                         const std::string& key, int totalWaitInmin) {
    PrefBatch restart;
    std::string left = GetTimeDifrance(canGiveReward, totalReward, key, totalWaitInmin, restart);
    PlayerData::Write(restart);
    return left;
}

std::string TimeManager::GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                         const std::string& key, int totalWaitInmin,
                                         PrefBatch& restart) {
    if (!CheckPeriod(totalWaitInmin)) return kZeroCountdown;
    const std::optional<Now> now = ReadNow();
    if (!now) return kZeroCountdown;
    const int64_t wait = int64_t{totalWaitInmin} * 60;
    const std::optional<int64_t> last = RecordSeconds(PlayerData::GetTime(key));
    if (!last) {
        Debug::LogWarning(fmt::format("Reward timer {} had no start stored; it starts now", key));
        PlayerData::AddTime(restart, key, now->record);
        return GetTimeSpanDifranceInString(TimeSpan(wait));
    }
    const TimeSpan span(now->seconds - *last);

    totalReward += static_cast<int>(PeriodsReached(ClampedElapsed(span), wait));
    if (span.count() - wait >= 0) {
        canGiveReward = true;
        PlayerData::AddTime(restart, key, now->record);
        return "";
    }
    return GetTimeSpanDifranceInString(TimeSpan(*last + wait - now->seconds));
}

std::string TimeManager::GetTimeDifrance(bool& canGiveReward, int& totalReward, CustomTime LastTime,
                                         int totalWaitInmin) {
    if (!CheckPeriod(totalWaitInmin)) return kZeroCountdown;
    const TimeSpan span = TimePassed(LastTime);
    const int64_t wait = int64_t{totalWaitInmin} * 60;

    totalReward += static_cast<int>(PeriodsPassedStrictly(ClampedElapsed(span), wait));
    if (span.count() - wait >= 0) {
        canGiveReward = true;
        return "";
    }
    return GetTimeSpanDifranceInString(Remaining(LastTime, wait));
}

std::string TimeManager::GetTimeDifrance(bool& canGiveReward, int& totalReward,
                                         CustomTime& currentTime, CustomTime LastTime,
                                         int totalWaitInmin) {
    if (!CheckPeriod(totalWaitInmin)) return kZeroCountdown;
    const std::optional<int64_t> last = RecordSeconds(LastTime);
    const std::optional<Now> now = ReadNow();
    if (!last || !now) return kZeroCountdown;
    const TimeSpan span(now->seconds - *last);
    const int64_t wait = int64_t{totalWaitInmin} * 60;

    totalReward += static_cast<int>(PeriodsReached(ClampedElapsed(span), wait));
    if (span.count() - wait >= 0) {
        canGiveReward = true;
        currentTime = now->record;
        return "";
    }
    return GetTimeSpanDifranceInString(TimeSpan(*last + wait - now->seconds));
}

std::string TimeManager::GetTimeSpanDifranceInString(TimeSpan difference) {
    const int64_t total = difference.count();
    // Unsigned so that the most negative span has a magnitude too.
    const uint64_t magnitude =
        total < 0 ? uint64_t{0} - static_cast<uint64_t>(total) : static_cast<uint64_t>(total);
    const uint64_t days = magnitude / 86400;
    const uint64_t hours = magnitude % 86400 / 3600;
    const uint64_t minutes = magnitude % 3600 / 60;
    const uint64_t seconds = magnitude % 60;
    std::string text = total < 0 ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
    return text;
}

std::string TimeManager::ToString(CustomTime date) {
    return fmt::format("{}/{}/{}    -{}:{}", date.date, date.month, date.year, date.hour, date.min);
}
