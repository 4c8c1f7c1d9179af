/*
 * Maps the player's values to keys of the preference store and announces changes of coins and
 * spins. The coin and spin setters and Write store first and call the callbacks afterwards, so a
 * listener that reads the store sees the new value. Changes that belong together, such as a
 * timestamp or a first-run seed, are gathered in a PrefBatch and committed at once. The two
 * callback lists are the only state held in memory.
 */
#include "state/PlayerData.h"

#include <fmt/format.h>

#include <utility>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/GameConstants.h"
#include "state/TimeManager.h"

namespace {

// These three reuse the public constants, so a batch built elsewhere and the setters here cannot
// drift to different keys.
constexpr const char* kCoins = PlayerData::kCoinsKey;
constexpr const char* kSpins = PlayerData::kSpinsKey;
constexpr const char* kAvilableDailyReward = PlayerData::kAvilableDailyRewardKey;
constexpr const char* kDailyRewardFirst = "DailyRewardFirst";
constexpr const char* kActivceScene = "ActivceScene";
constexpr const char* kName = "name";
constexpr const char* kNoAds = "NoAds";
constexpr const char* kIsSoundOn = "isSoundOn";
constexpr const char* kIsHapticsOn = "isHapticsOn";

// The default decides what a missing key means: the sound flag passes 1 and starts on, NoAds
// passes 0 and starts off. A stored 2 reads false either way.
bool ReadOneIsTrue(const char* key, int defaultValue) {
    return Services::prefs().GetInt(key, defaultValue) == 1;
}
void WriteOneIsTrue(const char* key, bool value) {
    Services::prefs().SetInt(key, value ? 1 : 0);
}

}  // namespace

int PlayerData::Coins() {
    return Services::prefs().GetInt(kCoins, 0);
}
void PlayerData::Coins(int value) {
    Services::prefs().SetInt(kCoins, value);
    // The callbacks get what the store now holds rather than the argument, the same value a later
    // call of Coins() would read.
    if (OnCoinsChange.Count() > 0) OnCoinsChange.Invoke(Services::prefs().GetInt(kCoins, 0));
}

int PlayerData::Spins() {
    return Services::prefs().GetInt(kSpins, 0);
}
void PlayerData::Spins(int value) {
    Services::prefs().SetInt(kSpins, value);
    if (OnSpinsChange.Count() > 0) OnSpinsChange.Invoke(Services::prefs().GetInt(kSpins, 0));
}

int PlayerData::AvilableDailyReward() {
    return Services::prefs().GetInt(kAvilableDailyReward, 0);
}
void PlayerData::AvilableDailyReward(int value) {
    Services::prefs().SetInt(kAvilableDailyReward, value);
}

int PlayerData::IsSpinsNotFirstTime() {
    return Services::prefs().GetInt(GameConstants::spinFirstTime, 0);
}
void PlayerData::IsSpinsNotFirstTime(int value) {
    Services::prefs().SetInt(GameConstants::spinFirstTime, value);
}

int PlayerData::IsDailyNotFirstTime() {
    return Services::prefs().GetInt(kDailyRewardFirst, 0);
}
void PlayerData::IsDailyNotFirstTime(int value) {
    Services::prefs().SetInt(kDailyRewardFirst, value);
}

std::string PlayerData::LastActivceScene() {
    return Services::prefs().GetString(kActivceScene, "");
}
void PlayerData::LastActivceScene(const std::string& value) {
    Services::prefs().SetString(kActivceScene, value);
}

std::string PlayerData::PlayerName() {
    return Services::prefs().GetString(kName, "");
}
void PlayerData::PlayerName(const std::string& value) {
    Services::prefs().SetString(kName, value);
}

bool PlayerData::NoAds() {
    return ReadOneIsTrue(kNoAds, 0);
}
void PlayerData::NoAds(bool value) {
    WriteOneIsTrue(kNoAds, value);
}
bool PlayerData::isSoundOn() {
    return ReadOneIsTrue(kIsSoundOn, 1);
}
void PlayerData::isSoundOn(bool value) {
    WriteOneIsTrue(kIsSoundOn, value);
}
bool PlayerData::isHapticsOn() {
    return ReadOneIsTrue(kIsHapticsOn, 1);
}
void PlayerData::isHapticsOn(bool value) {
    WriteOneIsTrue(kIsHapticsOn, value);
}

// The owner and the name together identify the entry, so removing it takes the same pair that was
// used here.
void PlayerData::ResigterOnCoinsChange(const void* owner, std::string methodName,
                                       std::function<void(int)> fn) {
    OnCoinsChange.Add(owner, std::move(methodName), std::move(fn));
}
void PlayerData::DeResigterOnCoinsChange(const void* owner, const std::string& methodName) {
    OnCoinsChange.Remove(owner, methodName);
}
void PlayerData::ResigterOnSpinsChange(const void* owner, std::string methodName,
                                       std::function<void(int)> fn) {
    OnSpinsChange.Add(owner, std::move(methodName), std::move(fn));
}
void PlayerData::DeResigterOnSpinsChange(const void* owner, const std::string& methodName) {
    OnSpinsChange.Remove(owner, methodName);
}

// A record that reads as unset (the all-zero record of a failed clock reading, or no real
// moment) is not stored: it would stop the timer under key. What is stored stays.
bool PlayerData::AddTime(PrefBatch& batch, const std::string& key, CustomTime time) {
    const LocalDateTime moment{time.year, time.month, time.date, time.hour, time.min, time.seconds};
    // The check comes before anything is added, so a refused record leaves the batch as it was and
    // the caller can still commit its other keys.
    if (time.date == 0 || !IsValidDateTime(moment)) {
        Debug::LogWarning(fmt::format(
            "Time for {} not stored: the clock reading failed or is no real moment", key));
        return false;
    }
    // With the key "SpinTime" the day goes to "SpinTime_date". GetTime spells the same six
    // suffixes, so the two must change together.
    batch.SetInt(key + "_year", time.year)
        .SetInt(key + "_month", time.month)
        .SetInt(key + "_date", time.date)
        .SetInt(key + "_hour", time.hour)
        .SetInt(key + "_min", time.min)
        .SetInt(key + "_seconds", time.seconds);
    return true;
}

// The six keys go in one transaction: a record torn by a crash could read as a moment that
// was never stored.
void PlayerData::SetTime(const std::string& key, CustomTime time) {
    PrefBatch batch;
    // A refused record leads to no commit at all, so the earlier timestamp under this key remains.
    if (AddTime(batch, key, time)) Services::prefs().Write(batch);
}

// A commit that failed keeps its values for the next one unless the batch is refused, so the
// labels show them as they show a stored change.
bool PlayerData::Write(const PrefBatch& batch) {
    PrefStore& prefs = Services::prefs();
    const bool stored = prefs.Write(batch);
    // The batch was refused and its values dropped, so there is no change to announce.
    if (!stored && batch.dropIfUnsaved()) return false;
    // Callbacks run only after the whole batch is in, coins before spins. When a batch changes
    // both, the coin callbacks can already read the new spins.
    if (batch.Touches(kCoins) && OnCoinsChange.Count() > 0)
        OnCoinsChange.Invoke(prefs.GetInt(kCoins, 0));
    if (batch.Touches(kSpins) && OnSpinsChange.Count() > 0)
        OnSpinsChange.Invoke(prefs.GetInt(kSpins, 0));
    // Can be false even though callbacks ran: the values are then held for the next commit but not
    // yet saved.
    return stored;
}

void PlayerData::SeedFirstDailyGift() {
    PrefBatch seed;
    seed.SetInt(kDailyRewardFirst, 1).SetInt(kAvilableDailyReward, 1);
    // The result is left unused on purpose: without a usable clock the flag and the gift are still
    // stored, and only the time is left out.
    AddTime(seed, GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    // This batch touches neither coins nor spins, so no callback runs.
    Write(seed);
}

void PlayerData::SeedStartingSpins() {
    PrefBatch seed;
    seed.SetInt(GameConstants::spinFirstTime, 1).SetInt(kSpins, GameConstants::totalSpins);
    AddTime(seed, GameConstants::spinTimeKey, TimeManager::GetCurrentTime());
    // The batch sets the spins key, so going through Write also tells the spin callbacks about the
    // 5 starting spins.
    Write(seed);
}

CustomTime PlayerData::GetTime(const std::string& key) {
    PrefStore& prefs = Services::prefs();
    // The constructor takes the year first, although the struct declares the day first. A missing
    // part reads as 0, so a key never stored gives a record equal to CustomTime().
    return CustomTime(prefs.GetInt(key + "_year", 0), prefs.GetInt(key + "_month", 0),
                      prefs.GetInt(key + "_date", 0), prefs.GetInt(key + "_hour", 0),
                      prefs.GetInt(key + "_min", 0), prefs.GetInt(key + "_seconds", 0));
}

int PlayerData::GetInt(const std::string& key, int defaultVal) {
    return Services::prefs().GetInt(key, defaultVal);
}
// Goes straight to the store: writing "coins" or "spins" this way changes the value without
// calling the callbacks.
void PlayerData::SetInt(const std::string& key, int val) {
    Services::prefs().SetInt(key, val);
}
std::string PlayerData::GetString(const std::string& key, const std::string& defaultVal) {
    return Services::prefs().GetString(key, defaultVal);
}
void PlayerData::SetString(const std::string& key, const std::string& str) {
    Services::prefs().SetString(key, str);
}

// The lists are static and live as long as the process, so entries of one test would otherwise
// still be called in the next.
void PlayerData::ClearEventsForTests() {
    OnCoinsChange.Clear();
    OnSpinsChange.Clear();
}
