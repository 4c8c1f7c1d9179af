#include "rewards/DailyRewards.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/services/Log.h"
#include "platform/services/LogText.h"
#include "platform/services/Services.h"
#include "rewards/CoinPurse.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

using namespace std::chrono_literals;
using CalendarTime::Span;

namespace {
constexpr Span kDay = std::chrono::duration_cast<Span>(24h);
}  // namespace

void DailyRewards::Start() {
    StartCoroutine(StartUp());
}

void DailyRewards::OnApplicationPause(bool paused) {
    if (!paused) CheckRewards();
}

Routine DailyRewards::StartUp() {
    co_await InitializeDate();
    if (isErrorConnect) {
        onInitialize.Invoke(true, errorMessage);
        co_return;
    }
    ReadDebugTime();
    CheckRewards();
    onInitialize.Invoke(false, "");
}

void DailyRewards::ReadDebugTime() {
    // The calendar spans 10,000 years; a stored offset beyond that (an edited store) would
    // overflow the tick count, so it reads as that bound.
    constexpr int kMaxHours = 10'000 * 366 * 24;
    const int stored = Services::prefs().GetInt(Key(kDebugTimeKey), 0);
    const int hours = std::clamp(stored, -kMaxHours, kMaxHours);
    if (hours != stored)
        Debug::LogError(fmt::format(
            "The calendar's debug offset of {} hours is out of range; {} is used", stored, hours));
    debugTime = std::chrono::duration_cast<Span>(std::chrono::hours(hours));
}

int64_t DailyRewards::DaysSinceStamp() const {
    const Span since = (now() + debugTime) - lastRewardTime;
    const double hours =
        static_cast<double>(since.count()) / (3600.0 * CalendarTime::kTicksPerSecond);
    // The stamp is the claim plus a day. A clock behind the stamp (right after the claim, or
    // set back to before it, however far) opens nothing: a claim needs a moment later than the
    // last one, and only a real gap breaks the streak.
    if (hours < 0) return 0;
    return static_cast<int64_t>(hours / 24.0);
}

void DailyRewards::CheckRewards() {
    PrefStore& prefs = Services::prefs();
    lastReward = prefs.GetInt(Key(kLastRewardKey), 0);
    const std::string stamp = prefs.GetString(Key(kLastRewardTimeKey), "");
    if (lastReward < 0 || lastReward > static_cast<int>(rewards.size())) {
        // An edited store: a day the calendar does not have would offer day lastReward + 1.
        if (std::string& reported = ReportedStamps()[Key(kLastRewardKey)];
            reported != std::to_string(lastReward)) {
            reported = std::to_string(lastReward);
            Debug::LogError(fmt::format(
                "The calendar's last claimed day {} is not one of its {} days; the calendar "
                "starts again at day 1",
                lastReward, rewards.size()));
        }
        lastReward = 0;
        availableReward = 1;
        return;
    }
    if (stamp.empty()) {
        availableReward = 1;
        return;
    }
    const auto parsed = CalendarTime::ParseRoundTrip(stamp, CalendarTime::LocalOffsetMinutes());
    if (!parsed) {
        // An edited or foreign stamp: start as if nothing was ever claimed.
        if (std::string& reported = ReportedStamps()[Key(kLastRewardTimeKey)]; reported != stamp) {
            reported = stamp;
            Debug::LogError("The calendar's last claim time " + Quoted(stamp) +
                            " cannot be read; the calendar starts again at day 1");
        }
        lastReward = 0;
        availableReward = 1;
        return;
    }
    lastRewardTime = *parsed;
    const int64_t days = DaysSinceStamp();
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1) {
        if (lastReward == static_cast<int>(rewards.size())) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
        }
    } else if (resetPrize) {
        availableReward = 1;
        lastReward = 0;
    }
}

bool DailyRewards::ClaimPrize() {
    bool claimed = false;
    if (availableReward >= 1 && GetReward(availableReward).unit == "Coins" &&
        !CoinPurse::HasRoomFor(GetReward(availableReward).reward)) {
        Debug::Log(fmt::format("Day {} of the calendar was not claimed: the coins are full",
                               availableReward));
    } else if (availableReward >= 1) {
        claimed = true;
        onClaimPrize.Invoke(availableReward);
        const Reward r = GetReward(availableReward);
        // The day's coins and the claim in one transaction: a crash keeps both or neither, so
        // a day is never paid twice nor claimed unpaid.
        PrefBatch claim;
        if (r.unit == "Coins")
            claim.SetInt(PlayerData::kCoinsKey, SaturatingAdd(PlayerData::Coins(), r.reward));
        claim.SetInt(Key(kLastRewardKey), availableReward);
        const std::string t =
            CalendarTime::ToRoundTrip(now() + kDay, CalendarTime::LocalOffsetMinutes());
        Debug::Log("________" + t);
        claim.SetString(Key(kLastRewardTimeKey), t);
        claim.SetInt(
            Key(kDebugTimeKey),
            static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count()));
        PlayerData::Write(claim);
    } else if (availableReward == 0) {
        Debug::LogError("Error! The player is trying to claim the same reward twice.");
    }
    CheckRewards();
    return claimed;
}

std::map<std::string, std::string>& DailyRewards::ReportedStamps() {
    static std::map<std::string, std::string> reported;
    return reported;
}

void DailyRewards::ResetForTests() {
    ReportedStamps().clear();
}

Span DailyRewards::GetTimeDifference() const {
    return lastRewardTime - now() + kDay;
}

Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) return {};
    return rewards[day - 1];
}

void DailyRewards::Reset() {
    PrefStore& prefs = Services::prefs();
    prefs.DeleteKey(Key(kLastRewardTimeKey));
    prefs.DeleteKey(Key(kLastRewardKey));
    prefs.DeleteKey(Key(kDebugTimeKey));
}
