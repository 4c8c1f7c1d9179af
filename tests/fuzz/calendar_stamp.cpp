// The seven-day calendar's stored state as the calendar reads it at start-up and after a
// claim (DailyRewards: "LastRewardTime" as text, "LastReward" and "DebugTime" as ints), with
// the device clock anywhere within 68 years of today. Whatever is stored, the calendar offers
// one of its seven days or none, a claim pays at most one day, and the stamp a claim writes
// reads back.
#include <chrono>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "rewards/DailyRewards.h"
#include "state/PlayerData.h"

namespace {
DailyRewards* calendar = nullptr;
const int kCoins[] = {100, 150, 200, 300, 400, 500, 1000};  // the authored days
const LocalDateTime kToday{2026, 12, 24, 9, 30, 0};

void CheckDays(const char* when) {
    const int days = static_cast<int>(calendar->rewards.size());
    FUZZ_CHECK(
        calendar->availableReward >= 0 && calendar->availableReward <= days,
        std::string(when) + ": day " + std::to_string(calendar->availableReward) + " is offered");
    FUZZ_CHECK(
        calendar->lastReward >= 0 && calendar->lastReward <= days,
        std::string(when) + ": day " + std::to_string(calendar->lastReward) + " was claimed last");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    GameObject* object = GameObject::Create("DailyRewards");
    calendar = object->AddComponent<DailyRewards>();
    calendar->useCloudClock = false;
    for (int amount : kCoins) calendar->rewards.push_back({"Coins", amount, nullptr});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes bytes(data, size);
    const int32_t clockOffset = bytes.Take<int32_t>();
    const int32_t lastReward = bytes.Take<int32_t>();
    const int32_t debugHours = bytes.Take<int32_t>();
    const std::string stamp = bytes.Rest();

    Services::SetPrefs(MakeMemoryPrefStore());
    ManualClock& clock = *Services::manualClock();
    clock.Set(kToday);
    clock.Advance(clockOffset);
    PrefStore& prefs = Services::prefs();
    prefs.SetString(DailyRewards::kLastRewardTimeKey, stamp);
    prefs.SetInt(DailyRewards::kLastRewardKey, lastReward);
    prefs.SetInt(DailyRewards::kDebugTimeKey, debugHours);
    PlayerData::Coins(0);

    // Start-up, as DailyRewards::StartUp does it once the clock check is over.
    calendar->ReadDebugTime();
    calendar->CheckRewards();
    CheckDays("at start-up");

    const int offered = calendar->availableReward;
    calendar->ClaimPrize();
    const int paid = PlayerData::Coins();
    if (offered >= 1)
        FUZZ_CHECK(paid == kCoins[offered - 1],
                   "a claim of day " + std::to_string(offered) + " paid " + std::to_string(paid));
    else
        FUZZ_CHECK(paid == 0, "a claim with nothing offered paid " + std::to_string(paid));
    CheckDays("after the claim");
    if (offered >= 1) {
        const std::string written = prefs.GetString(DailyRewards::kLastRewardTimeKey, "");
        FUZZ_CHECK(CalendarTime::ParseRoundTrip(written, CalendarTime::LocalOffsetMinutes()),
                   "the stamp a claim wrote, '" + written + "', does not read back");
        if (calendar->debugTime.count() == 0)
            FUZZ_CHECK(calendar->availableReward == 0, "a day is offered right after a claim");
    }
    return 0;
}
