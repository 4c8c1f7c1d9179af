#pragma once
#include <map>
#include <string>
#include <vector>

#include "rewards/DailyRewardsCore.h"
#include "rewards/Reward.h"

// The seven-day calendar's logic and stored state: which day was claimed last and when.
// One claim per waiting period: a claim pays the day, and the next day becomes claimable 48
// hours later; a player away for 72 hours or more starts again at day 1 (with resetPrize).
// A clock set back behind the last claim pays nothing and counts down from that claim.
//
// Stored: "LastReward" (the last claimed day), "LastRewardTime" (the claim moment plus 24
// hours, as round-trip text with the local offset) and "DebugTime" (whole hours of
// debugTime); each key gets "_" + instanceId when it is not 0.
class DailyRewards : public DailyRewardsCore<DailyRewards> {
public:
    // Day d (1-based) is rewards[d - 1].
    std::vector<Reward> rewards;
    CalendarTime::DateTime lastRewardTime{};
    // The day that can be claimed now; 0 = none.
    int availableReward = 0;
    // The last claimed day; 0 = none.
    int lastReward = 0;
    bool keepOpen = true;
    // A break of two days or more restarts the calendar at day 1.
    bool resetPrize = true;
    // Raised on a successful claim with the claimed day.
    CallbackList<int> onClaimPrize;
    // Test offset added to now in the availability check.
    CalendarTime::Span debugTime{0};

    // Pays the available day and starts the wait for the next one; with nothing available
    // it logs an error and changes nothing. False when the day was not claimed: nothing was
    // available, or its coins do not fit (the day stays claimable).
    bool ClaimPrize();
    // Recomputes availableReward and lastReward from the store and the clock.
    void CheckRewards();
    // The time left until the next day (zero or less when it is due).
    CalendarTime::Span GetTimeDifference() const;
    // rewards[day - 1]; an empty reward (pays nothing) for a day outside the list.
    Reward GetReward(int day) const;
    // Forgets every claim.
    void Reset();
    // Takes debugTime from the store, as start-up does.
    void ReadDebugTime();

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Forgets which unreadable stamps were reported (tests).
    static void ResetForTests();

    static constexpr const char* kLastRewardTimeKey = "LastRewardTime";
    static constexpr const char* kLastRewardKey = "LastReward";
    static constexpr const char* kDebugTimeKey = "DebugTime";

private:
    Routine StartUp();
    // Days between the stored stamp and now as the calendar counts them.
    int64_t DaysSinceStamp() const;
    // The unreadable value (a stamp, an impossible day) last reported under each key, so each
    // is logged once a run, however often the menu (and its calendar) is built again.
    static std::map<std::string, std::string>& ReportedStamps();
};
