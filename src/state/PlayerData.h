#pragma once
#include <functional>
#include <string>

#include "platform/engine/CallbackList.h"
#include "platform/services/PrefStore.h"
#include "state/CustomTime.h"

// The player's record in the preference store: coins, spins, first-run flags and a few
// flags, plus the coin and spin change events. Every read goes to the store and every write
// goes to it at once; nothing is cached.
class PlayerData {
public:
    PlayerData() = delete;

    // Setting coins stores the value as given (no bounds), then calls every coin callback
    // with the value read back from the store.
    static int Coins();
    static void Coins(int value);
    // Same as coins, with the spin callbacks.
    static int Spins();
    static void Spins(int value);

    // Daily gifts waiting to be claimed.
    static int AvilableDailyReward();
    static void AvilableDailyReward(int value);
    // Nonzero once the starting spins were given.
    static int IsSpinsNotFirstTime();
    static void IsSpinsNotFirstTime(int value);
    // Nonzero once the first daily gift was seeded.
    static int IsDailyNotFirstTime();
    static void IsDailyNotFirstTime(int value);
    // The last menu scene that was started.
    static std::string LastActivceScene();
    static void LastActivceScene(const std::string& value);
    static std::string PlayerName();
    static void PlayerName(const std::string& value);

    // Flags stored as 1 for true and 0 for false; only a stored 1 reads true.
    static bool NoAds();
    static void NoAds(bool value);
    static bool isSoundOn();
    static void isSoundOn(bool value);
    // Shares its key with Settings::isHapticsOn but reads it the other way round; the
    // settings reading is the one that decides whether to vibrate.
    static bool isHapticsOn();
    static void isHapticsOn(bool value);

    template <class T>
    static void ResigterOnCoinsChange(T* obj, void (T::*method)(int)) {
        OnCoinsChange.Add(obj, method);
    }
    template <class T>
    static void DeResigterOnCoinsChange(T* obj, void (T::*method)(int)) {
        OnCoinsChange.Remove(obj, method);
    }
    template <class T>
    static void ResigterOnSpinsChange(T* obj, void (T::*method)(int)) {
        OnSpinsChange.Add(obj, method);
    }
    template <class T>
    static void DeResigterOnSpinsChange(T* obj, void (T::*method)(int)) {
        OnSpinsChange.Remove(obj, method);
    }
    // Callables identified by their owner and a name of the owner's choosing.
    static void ResigterOnCoinsChange(const void* owner, std::string methodName,
                                      std::function<void(int)> fn);
    static void DeResigterOnCoinsChange(const void* owner, const std::string& methodName);
    static void ResigterOnSpinsChange(const void* owner, std::string methodName,
                                      std::function<void(int)> fn);
    static void DeResigterOnSpinsChange(const void* owner, const std::string& methodName);

    // Timestamps: six int keys, key + "_year", "_month", "_date", "_hour", "_min",
    // "_seconds". A key never stored reads as the all-zero record. SetTime stores nothing (and
    // logs a warning) for a record that would read as unset: the all-zero record of a failed
    // clock reading, or one that is no real date and time.
    static void SetTime(const std::string& key, CustomTime time);
    static CustomTime GetTime(const std::string& key);

    // The keys of the coins and spins, for batches that change them with something else.
    static constexpr const char* kCoinsKey = "coins";
    static constexpr const char* kSpinsKey = "spins";
    static constexpr const char* kAvilableDailyRewardKey = "AvilableDailyReward";
    // Writes several keys in one transaction (a purchase: the owned flag and the coins), so a
    // crash keeps all of them or none. When the batch touched the coins or the spins, their
    // callbacks then run as the setters' do, with the value read back. False (logged by the
    // store) when nothing was stored: the values are kept for the next commit (and the
    // callbacks run) unless the batch is DropIfUnsaved, whose caller refuses the change.
    static bool Write(const PrefBatch& batch);
    // Adds the six keys of a timestamp to batch, under the same rule as SetTime; false (and
    // the warning) when the record is not stored.
    static bool AddTime(PrefBatch& batch, const std::string& key, CustomTime time);

    // First-run seeding, each in one transaction so a crash cannot leave the flag set without
    // what it stands for: the first daily gift ("DailyRewardFirst" 1, one gift waiting, its
    // period starting now) and the starting spins ("spinFirstTime" 1, totalSpins spins, the
    // refill period starting now). The time is left out when the clock cannot be read.
    static void SeedFirstDailyGift();
    static void SeedStartingSpins();

    static int GetInt(const std::string& key, int defaultVal);
    static void SetInt(const std::string& key, int val);
    static std::string GetString(const std::string& key, const std::string& defaultVal);
    static void SetString(const std::string& key, const std::string& str);

    // Number of entries in each event, for tests that check a screen deregisters.
    static int OnCoinsChangeCount() { return OnCoinsChange.Count(); }
    static int OnSpinsChangeCount() { return OnSpinsChange.Count(); }
    // Empties both events (each test starts like a fresh process).
    static void ClearEventsForTests();

private:
    static inline CallbackList<int> OnCoinsChange;
    static inline CallbackList<int> OnSpinsChange;
};
