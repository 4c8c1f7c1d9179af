/*
 * Checks that the player and settings accessors are thin views over one preference store. A
 * typical test writes through an accessor and reads the raw key back with prefs(), then may change
 * the raw key and read through the accessor, so key names and stored ints are pinned along with
 * the values. The fixture starts each PlayerDataTest with an empty in-memory store, and raw reads
 * mostly pass a fallback that the test never stores, such as -1, so a missing key cannot pass for
 * a written one. The last parts cover the six-key form of a stored time and the CustomTime record
 * itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/PlayerInfo.h"
#include "state/Settings.h"
#include "unit/state_test_fixture.h"

using PlayerDataTest = StateTest;

// Each getter supplies its own default when its key is absent, and none of them may write that
// default back. The empty store at the end proves this.
TEST_F(PlayerDataTest, FreshInstallReadsDefaults) {
    EXPECT_EQ(PlayerData::Coins(), 0);
    EXPECT_EQ(PlayerData::Spins(), 0);
    EXPECT_EQ(PlayerData::AvilableDailyReward(), 0);
    EXPECT_EQ(PlayerData::IsSpinsNotFirstTime(), 0);
    EXPECT_EQ(PlayerData::IsDailyNotFirstTime(), 0);
    EXPECT_EQ(PlayerData::LastActivceScene(), "");
    EXPECT_EQ(PlayerData::PlayerName(), "");
    EXPECT_FALSE(PlayerData::NoAds());
    EXPECT_TRUE(PlayerData::isSoundOn());
    EXPECT_TRUE(PlayerData::isHapticsOn());

    EXPECT_FLOAT_EQ(Settings::soundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 1.0f);
    // Both isHapticsOn getters report true here although they share one key and read it in
    // opposite ways. No single stored int gives that result, so it holds only while the key is
    // absent.
    EXPECT_TRUE(Settings::isHapticsOn());
    EXPECT_TRUE(Settings::isNotifications());
    EXPECT_TRUE(Settings::isSoundFx());
    EXPECT_TRUE(Settings::isMusicFx());
    EXPECT_FALSE(Settings::isCCPA_GDPR());

    // Reading writes nothing.
    EXPECT_TRUE(prefs().All().empty());
}

// Other screens read these keys directly, so the names are part of the saved game.
TEST_F(PlayerDataTest, IntAndStringPropertiesUseTheirKeys) {
    // Setter and getter are overloads of one name. The exact pointer types of these members make
    // the compiler pick the right overload for each column of the table.
    struct IntCase {
        const char* key;
        void (*set)(int);
        int (*get)();
    };
    const IntCase ints[] = {
        {"coins", &PlayerData::Coins, &PlayerData::Coins},
        {"spins", &PlayerData::Spins, &PlayerData::Spins},
        {"AvilableDailyReward", &PlayerData::AvilableDailyReward, &PlayerData::AvilableDailyReward},
        {"spinFirstTime", &PlayerData::IsSpinsNotFirstTime, &PlayerData::IsSpinsNotFirstTime},
        {"DailyRewardFirst", &PlayerData::IsDailyNotFirstTime, &PlayerData::IsDailyNotFirstTime},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.key);
        c.set(37);
        EXPECT_EQ(prefs().GetInt(c.key, -1), 37);
        // Changing the store behind the accessor shows that the getter reads the key on each call.
        // A getter that kept 37 from the setter would fail the next check.
        prefs().SetInt(c.key, 4);
        EXPECT_EQ(c.get(), 4);
    }
    // The constant has to match the literal key in the table above, or code using the constant
    // would read a different entry from the accessor.
    EXPECT_EQ(GameConstants::spinFirstTime, "spinFirstTime");

    // The setter takes a const reference and the getter returns by value, so these pointer types
    // differ in shape from the int ones and need a table of their own.
    struct StringCase {
        const char* key;
        void (*set)(const std::string&);
        std::string (*get)();
    };
    const StringCase strings[] = {
        {"ActivceScene", &PlayerData::LastActivceScene, &PlayerData::LastActivceScene},
        {"name", &PlayerData::PlayerName, &PlayerData::PlayerName},
    };
    for (const StringCase& c : strings) {
        SCOPED_TRACE(c.key);
        c.set("MainMenu");
        EXPECT_EQ(prefs().GetString(c.key, ""), "MainMenu");
        prefs().SetString(c.key, "Shop");
        EXPECT_EQ(c.get(), "Shop");
    }
}

// Neither setter clamps: a negative balance is stored and read back as it is, and spins may exceed
// totalSpins. Code that needs a range has to apply it itself.
TEST_F(PlayerDataTest, CoinsAndSpinsStoreAnyValueUnbounded) {
    PlayerData::Coins(-25);
    PlayerData::Spins(-1);
    EXPECT_EQ(prefs().GetInt("coins", 0), -25);
    EXPECT_EQ(PlayerData::Coins(), -25);
    EXPECT_EQ(PlayerData::Spins(), -1);
    PlayerData::Spins(GameConstants::totalSpins + 10);
    // 15 also pins totalSpins at 5, since 5 + 10 = 15. Changing that constant means changing this
    // number.
    EXPECT_EQ(PlayerData::Spins(), 15);
}

// Each flag with the stored int it sees and what it reads from it.
TEST_F(PlayerDataTest, FlagsReadOnlyTheExactStoredValue) {
    // The stored int is written raw and then read through the flag's getter, which reaches values
    // the setters never store, such as 2 and -1.
    struct Case {
        const char* name;
        bool (*read)();
        const char* key;
        int stored;
        bool expected;
    };
    const Case cases[] = {
        // Settings flags: only 0 is on.
        {"Settings.isHapticsOn 0", &Settings::isHapticsOn, "isHapticsOn", 0, true},
        {"Settings.isHapticsOn 1", &Settings::isHapticsOn, "isHapticsOn", 1, false},
        {"Settings.isNotifications 1", &Settings::isNotifications, "isNotifications", 1, false},
        {"Settings.isNotifications 2", &Settings::isNotifications, "isNotifications", 2, false},
        {"Settings.isNotifications -1", &Settings::isNotifications, "isNotifications", -1, false},
        {"Settings.isSoundFx 1", &Settings::isSoundFx, "isSoundFx", 1, false},
        {"Settings.isMusicFx 2", &Settings::isMusicFx, "isMusicFx", 2, false},
        // Flags stored the other way: only 1 is true.
        {"Settings.isCCPA_GDPR 1", &Settings::isCCPA_GDPR, "CCPA", 1, true},
        {"Settings.isCCPA_GDPR 2", &Settings::isCCPA_GDPR, "CCPA", 2, false},
        {"PlayerData.NoAds 1", &PlayerData::NoAds, "NoAds", 1, true},
        {"PlayerData.NoAds 2", &PlayerData::NoAds, "NoAds", 2, false},
        {"PlayerData.isSoundOn 0", &PlayerData::isSoundOn, "isSoundOn", 0, false},
        {"PlayerData.isSoundOn 2", &PlayerData::isSoundOn, "isSoundOn", 2, false},
        {"PlayerData.isHapticsOn 0", &PlayerData::isHapticsOn, "isHapticsOn", 0, false},
        {"PlayerData.isHapticsOn 1", &PlayerData::isHapticsOn, "isHapticsOn", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected);
        // Several rows share a key, isHapticsOn among them, so the key is removed to let the next
        // row begin from an absent one.
        prefs().DeleteKey(c.key);
    }
}

// The writing side of the flags. Settings.isHapticsOn and PlayerData.isHapticsOn use the same key
// but store opposite ints for true, 0 and 1, so the two setters cannot be swapped for each other.
TEST_F(PlayerDataTest, FlagSettersStoreTheirInt) {
    struct Case {
        const char* name;
        void (*write)(bool);
        const char* key;
        // The int expected after writing true. Writing false must leave the other one of 0 and 1.
        int storedForTrue;
    };
    const Case cases[] = {
        {"Settings.isHapticsOn", &Settings::isHapticsOn, "isHapticsOn", 0},
        {"Settings.isNotifications", &Settings::isNotifications, "isNotifications", 0},
        {"Settings.isSoundFx", &Settings::isSoundFx, "isSoundFx", 0},
        {"Settings.isMusicFx", &Settings::isMusicFx, "isMusicFx", 0},
        {"Settings.isCCPA_GDPR", &Settings::isCCPA_GDPR, "CCPA", 1},
        {"PlayerData.NoAds", &PlayerData::NoAds, "NoAds", 1},
        {"PlayerData.isSoundOn", &PlayerData::isSoundOn, "isSoundOn", 1},
        {"PlayerData.isHapticsOn", &PlayerData::isHapticsOn, "isHapticsOn", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(true);
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.storedForTrue);
        c.write(false);
        // For isSoundFx, true stores 0 and false stores 1 - 0 = 1; for NoAds, true stores 1 and
        // false stores 1 - 1 = 0.
        EXPECT_EQ(prefs().GetInt(c.key, -1), 1 - c.storedForTrue);
    }
}

// The settings panel and the menu's vibrate button both flip the one key between 0 and 1.
TEST_F(PlayerDataTest, HapticsKeyHasTwoReadings) {
    // Settings stores 1 for off, and PlayerData reads that same 1 as true. The two getters
    // therefore disagree whenever the key holds 0 or 1.
    Settings::isHapticsOn(false);  // the settings panel switches vibration off
    EXPECT_EQ(prefs().GetInt("isHapticsOn", -1), 1);
    EXPECT_FALSE(Settings::isHapticsOn());
    EXPECT_TRUE(PlayerData::isHapticsOn());

    Settings::isHapticsOn(true);  // and on again
    EXPECT_EQ(prefs().GetInt("isHapticsOn", -1), 0);
    EXPECT_TRUE(Settings::isHapticsOn());
    EXPECT_FALSE(PlayerData::isHapticsOn());

    // The menu button writes through PlayerData: its "false" switches vibration on.
    PlayerData::isHapticsOn(!PlayerData::isHapticsOn());
    // The key held 0, so PlayerData read false, the negation passed true, and 1 was stored.
    // Settings reads that 1 as off.
    EXPECT_EQ(prefs().GetInt("isHapticsOn", -1), 1);
    EXPECT_FALSE(Settings::isHapticsOn());
}

// Zero is the edge case: a muted volume must be kept as a real value and not be replaced by the
// default of 1.0.
TEST_F(PlayerDataTest, VolumesAreFloats) {
    Settings::soundVolume(0.25f);
    Settings::musicVolume(0.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("soundVolume", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("musicVolume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Settings::soundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 0.0f);
}

// PlayerData and PlayerInfo share one store, so a value written through either class is readable
// through the other under the same key. A key chosen in one can therefore collide with a key used
// in the other.
TEST_F(PlayerDataTest, PassThroughAccessorsReachTheStore) {
    PlayerData::SetInt("level", 3);
    PlayerData::SetString("toy", "Piano");
    PlayerInfo::SetInt("stars", 2);
    PlayerInfo::SetString("title", "Pop");
    PlayerInfo::SetFloat("speed", 1.5f);
    EXPECT_EQ(prefs().GetInt("level", 0), 3);
    EXPECT_EQ(prefs().GetString("toy", ""), "Piano");
    EXPECT_EQ(PlayerInfo::GetInt("level", 0), 3);
    EXPECT_EQ(PlayerData::GetInt("stars", 0), 2);
    EXPECT_EQ(PlayerInfo::GetString("toy", ""), "Piano");
    EXPECT_EQ(PlayerData::GetString("title", ""), "Pop");
    EXPECT_FLOAT_EQ(PlayerInfo::GetFloat("speed", 0.0f), 1.5f);

    // For a missing key the caller's fallback comes back unchanged.
    EXPECT_EQ(PlayerData::GetInt("missing", 9), 9);
    EXPECT_EQ(PlayerInfo::GetString("missing", "none"), "none");
    EXPECT_FLOAT_EQ(PlayerInfo::GetFloat("missing", 0.5f), 0.5f);
}

TEST_F(PlayerDataTest, TimeIsSixKeysUnderTheBaseKey) {
    for (const std::string& base :
         {GameConstants::spinTimeKey, GameConstants::DailyRewardTimeKey}) {
        SCOPED_TRACE(base);
        // All six fields hold different numbers, so two swapped keys or constructor arguments
        // would show up.
        PlayerData::SetTime(base, CustomTime(2021, 3, 7, 9, 5, 33));
        EXPECT_EQ(prefs().GetInt(base + "_year", 0), 2021);
        EXPECT_EQ(prefs().GetInt(base + "_month", 0), 3);
        EXPECT_EQ(prefs().GetInt(base + "_date", 0), 7);
        EXPECT_EQ(prefs().GetInt(base + "_hour", 0), 9);
        EXPECT_EQ(prefs().GetInt(base + "_min", 0), 5);
        EXPECT_EQ(prefs().GetInt(base + "_seconds", 0), 33);
        EXPECT_EQ(PlayerData::GetTime(base), CustomTime(2021, 3, 7, 9, 5, 33));
    }
    // The base names are part of the saved keys: the year of the spin timer, for instance, lives
    // under SpinTime_year.
    EXPECT_EQ(GameConstants::spinTimeKey, "SpinTime");
    EXPECT_EQ(GameConstants::DailyRewardTimeKey, "DailyRewardTime");

    // A base that was never stored reads as the all-zero record, which is how callers recognise an
    // unset time.
    EXPECT_EQ(PlayerData::GetTime("NeverStored"), CustomTime());
    // One stored field only: the other five read 0.
    prefs().SetInt("Partial_hour", 8);
    // GetTime does not validate what it reads: month 0 and date 0 are handed back as they are,
    // leaving the caller to treat such a record as unset.
    EXPECT_EQ(PlayerData::GetTime("Partial"), CustomTime(0, 0, 0, 8, 0, 0));
}

// Field order matters because all six arguments are ints and the compiler would accept them in any
// order.
TEST(CustomTimeTest, ConstructorTakesYearFirstAndDefaultIsZero) {
    const CustomTime t(2021, 3, 7, 9, 5, 33);
    EXPECT_EQ(t.year, 2021);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.date, 7);
    EXPECT_EQ(t.hour, 9);
    EXPECT_EQ(t.min, 5);
    EXPECT_EQ(t.seconds, 33);

    const CustomTime zero;
    EXPECT_EQ(zero, CustomTime(0, 0, 0, 0, 0, 0));
    // Guards against an equality operator that is true for everything, which would make the other
    // record comparisons meaningless.
    EXPECT_FALSE(t == zero);
}
