/*
 * Checks the timers that turn elapsed wall-clock time into rewards, and the text shown for them.
 * GetTimeDifrance comes in three forms: one keeps its start time in the store under a key, one
 * takes the start as a record, and one also hands back a new start. They report through the
 * caller's ready flag and reward count, and return either the time left or an empty string once a
 * period has passed. The manual clock moves only when a test moves it, so results are exact to the
 * second. Bad input, damaged records and a failing clock are covered too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Log.h"
#include "state/GameConstants.h"
#include "state/PlayerData.h"
#include "state/TimeManager.h"
#include "unit/state_test_fixture.h"

namespace {

using std::chrono::seconds;

// The flag and the count are the in-out arguments of GetTimeDifrance. The framework builds a new
// fixture for each test, so they begin as false and 0.
class TimeManagerTest : public StateTest {
protected:
    const std::string key = GameConstants::spinTimeKey;
    bool canGiveReward = false;
    int totalReward = 0;

    // Writes the six keys as they are, as a damaged store could hold them.
    void StoreRaw(const std::string& base, const CustomTime& t) {
        // Bypasses PlayerData::SetTime, which leaves the store unchanged when it is given an
        // invalid record.
        prefs().SetInt(base + "_year", t.year);
        prefs().SetInt(base + "_month", t.month);
        prefs().SetInt(base + "_date", t.date);
        prefs().SetInt(base + "_hour", t.hour);
        prefs().SetInt(base + "_min", t.min);
        prefs().SetInt(base + "_seconds", t.seconds);
    }
};

// Key form: each case stores a moment some seconds before now (negative: ahead of now) or
// nothing at all.
struct KeyCase {
    const char* name;
    // Empty means that nothing is stored under the key, which differs from 0, a start stored at
    // this very moment.
    std::optional<int64_t> storedAgo;
    int periodMin;
    int rewardBefore;
    bool ready;
    // The count after the call, with rewardBefore included, since the key form adds to what the
    // caller passes in.
    int rewardAfter;
    // The time left as text, or empty when a reward is ready.
    const char* text;
};

class TimeManagerKeyFormTest : public TimeManagerTest,
                               public ::testing::WithParamInterface<KeyCase> {};

// The key form writes the store in two cases: it restarts the timer when a reward is ready, and it
// seeds a key that was never set. While a period is still running it must leave the start alone,
// or the countdown would never end.
TEST_P(TimeManagerKeyFormTest, CountsPeriodsAndRestartsWhenReady) {
    const KeyCase& c = GetParam();
    const CustomTime stored = c.storedAgo ? Ago(*c.storedAgo) : CustomTime();
    if (c.storedAgo) PlayerData::SetTime(key, stored);
    totalReward = c.rewardBefore;

    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, c.periodMin), c.text);
    EXPECT_EQ(canGiveReward, c.ready);
    EXPECT_EQ(totalReward, c.rewardAfter);
    if (c.ready || !c.storedAgo) {  // restarted, or seeded
        // The clock has not moved since the call, so the current time equals the start the call
        // stored.
        EXPECT_EQ(PlayerData::GetTime(key), TimeManager::GetCurrentTime());
    } else {
        EXPECT_EQ(PlayerData::GetTime(key), stored);
    }
}

// With a 5 minute period, 720 s gives 720 / 300 = 2 rewards, and the odd 120 s are lost because
// the timer restarts from now. 299 s leaves 1 s. A start 30 hours ahead with a 240 minute period
// leaves 4 h + 30 h = 34 h, shown as 1.10:00:00.
const KeyCase kKeyCases[] = {
    {"FourFiftyNine", 299, 5, 0, false, 0, "00:00:01"},
    {"ExactlyOnePeriod", 300, 5, 0, true, 1, ""},
    {"TwelveMinutesDropsTheRest", 720, 5, 0, true, 2, ""},
    {"ExactlyTwoPeriods", 600, 5, 0, true, 2, ""},
    {"AddsToTheCallersCount", 720, 5, 3, true, 5, ""},
    {"DailyOneMinuteIn", 60, 240, 0, false, 0, "03:59:00"},
    {"NeverStoredIsSeeded", std::nullopt, 5, 0, false, 0, "00:05:00"},
    {"NeverStoredDailyIsSeeded", std::nullopt, 240, 2, false, 2, "04:00:00"},
    {"StoredNow", 0, 5, 0, false, 0, "00:05:00"},
    {"ThirtyHoursAhead", -30 * 3600, 240, 0, false, 0, "1.10:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimeManagerKeyFormTest, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// The two record forms measure the same way but count an exact multiple differently: the
// plain record form counts the multiples strictly below the elapsed time, the form that
// hands back the new start counts like the key form.
struct RecordCase {
    const char* name;
    std::optional<int64_t> lastAgo;
    int periodMin;
    bool ready;
    // Periods strictly below the elapsed time: for 600 s and a 300 s period only the first counts,
    // so 1.
    int strictCount;
    // Periods reached, with an exact multiple included: 600 / 300 = 2.
    int reachedCount;
    const char* text;
};

class TimeManagerRecordFormTest : public TimeManagerTest,
                                  public ::testing::WithParamInterface<RecordCase> {};

// Runs both record forms on one start. They must agree on readiness and text and may differ only
// in the count; saving a new start is left to the caller.
TEST_P(TimeManagerRecordFormTest, CountsAndStoresNothing) {
    const RecordCase& c = GetParam();
    const CustomTime last = c.lastAgo ? Ago(*c.lastAgo) : CustomTime();

    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, last, c.periodMin), c.text);
    EXPECT_EQ(canGiveReward, c.ready);
    EXPECT_EQ(totalReward, c.strictCount);

    bool ready2 = false;
    int reward2 = 0;
    // A valid date that is neither the start nor the current time, so any write to current would
    // show. The form sets it only when a reward is ready.
    const CustomTime untouched(2000, 1, 1, 0, 0, 0);
    CustomTime current = untouched;
    EXPECT_EQ(TimeManager::GetTimeDifrance(ready2, reward2, current, last, c.periodMin), c.text);
    EXPECT_EQ(ready2, c.ready);
    EXPECT_EQ(reward2, c.reachedCount);
    EXPECT_EQ(current, c.ready ? TimeManager::GetCurrentTime() : untouched);

    EXPECT_TRUE(prefs().All().empty());
}

// At exactly 300 s the plain form is ready with a count of 0, so ready does not imply a positive
// count there. An unset record gives 00:00:00 here, while the key form seeds it and shows the full
// period.
const RecordCase kRecordCases[] = {
    {"ExactlyTenMinutes", 600, 5, true, 1, 2, ""},
    {"TwelveMinutes", 720, 5, true, 2, 2, ""},
    {"ExactlyOnePeriod", 300, 5, true, 0, 1, ""},
    {"OneSecondPastOnePeriod", 301, 5, true, 1, 1, ""},
    {"FourFiftyNine", 299, 5, false, 0, 0, "00:00:01"},
    {"NeverStored", std::nullopt, 5, false, 0, 0, "00:00:00"},
    {"ThirtyHoursAhead", -30 * 3600, 240, false, 0, 0, "1.10:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimeManagerRecordFormTest, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return std::string(info.param.name);
                         });

// The span is 983955900 s, so the count is 983955900 / 300 = 3279853, still within the int range.
TEST_F(TimeManagerTest, FarPastMomentIsCountedByDivision) {
    const CustomTime past(1990, 1, 1, 0, 0, 0);
    const int64_t elapsed = CivilSeconds(*clock().NowLocal()) - CivilSeconds({1990, 1, 1, 0, 0, 0});
    PlayerData::SetTime(key, past);

    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "");
    EXPECT_TRUE(canGiveReward);
    EXPECT_EQ(totalReward, static_cast<int>(elapsed / 300));
    EXPECT_EQ(PlayerData::GetTime(key), TimeManager::GetCurrentTime());
}

// Beyond the int range the elapsed seconds count as the largest int, in either direction;
// readiness still follows the real span.
TEST_F(TimeManagerTest, ElapsedBeyondIntRangeIsCappedForCounting) {
    // The limit of 2147483647 s gives 7158278 periods. The strict count below, (2147483647 - 1) /
    // 300, comes to the same number because the limit is not a multiple of 300.
    const int capped = 2147483647 / 300;

    PlayerData::SetTime(key, CustomTime(1900, 1, 1, 0, 0, 0));
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "");
    EXPECT_TRUE(canGiveReward);
    EXPECT_EQ(totalReward, capped);

    bool ready = false;
    int reward = 0;
    EXPECT_EQ(TimeManager::GetTimeDifrance(ready, reward, CustomTime(1900, 1, 1, 0, 0, 0), 5), "");
    EXPECT_EQ(reward, (2147483647 - 1) / 300);

    canGiveReward = false;
    totalReward = 0;
    // More than 2147483647 s ahead of the fixture's clock, so the size of the span is capped
    // although its sign is negative.
    const CustomTime ahead(2100, 1, 1, 0, 0, 0);
    PlayerData::SetTime(key, ahead);
    const std::string text = TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5);
    EXPECT_FALSE(canGiveReward);
    // The count is filled in even though the flag stays false, so it has to be read together with
    // canGiveReward.
    EXPECT_EQ(totalReward, capped);
    // The text comes from the real remaining span and not from the capped one.
    EXPECT_EQ(text,
              TimeManager::GetTimeSpanDifranceInString(TimeManager::TimeRemaining(ahead, 300)));
    EXPECT_EQ(PlayerData::GetTime(key), ahead);
}

// After a reward the next period runs from the moment of the call, not from the moment the reward
// fell due.
TEST_F(TimeManagerTest, ConsumedPeriodRestartsFromTheCall) {
    PlayerData::SetTime(key, TimeManager::GetCurrentTime());
    // 299.5 s counts as 299 whole seconds, so 1 s is still shown as left.
    clock().Advance(299.5);  // the fraction of the current second does not count
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "00:00:01");
    EXPECT_FALSE(canGiveReward);

    clock().Advance(0.5);
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "");
    EXPECT_TRUE(canGiveReward);
    EXPECT_EQ(totalReward, 1);

    // Reset by hand because the key form adds to the count it is given.
    canGiveReward = false;
    totalReward = 0;
    clock().Advance(60);
    // 60 s into the restarted 300 s period leaves 240 s.
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "00:04:00");
    EXPECT_FALSE(canGiveReward);
    EXPECT_EQ(totalReward, 0);
}

// With a period of zero or less, each of the three forms logs one error, returns 00:00:00 and
// leaves the flag, the count, the record and the store as they were.
TEST_F(TimeManagerTest, PeriodThatIsNotPositiveIsRefused) {
    const CustomTime stored = Ago(720);
    PlayerData::SetTime(key, stored);
    for (int period : {0, -5}) {
        SCOPED_TRACE(period);
        // Created inside the loop, so each period starts its own count of errors.
        LogCapture log;
        totalReward = 4;
        CustomTime current = stored;
        EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, period),
                  "00:00:00");
        EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, stored, period),
                  "00:00:00");
        EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, current, stored, period),
                  "00:00:00");
        EXPECT_FALSE(canGiveReward);
        EXPECT_EQ(totalReward, 4);
        EXPECT_EQ(current, stored);
        EXPECT_EQ(PlayerData::GetTime(key), stored);
        EXPECT_EQ(log.Errors(), 3);
    }
}

// A record that reads as unset, as a damaged store or an older version left it, is seeded
// by the next check; SetTime never writes one.
TEST_F(TimeManagerTest, InvalidStoredRecordCountsAsUnsetAndIsSeededAgain) {
    // Apart from the all-zero record, each entry has one field out of range: a day, a month, an
    // hour, a minute or a second.
    const CustomTime invalid[] = {
        CustomTime(),                       // a failed clock reading
        CustomTime(2021, 2, 29, 10, 0, 0),  // not a leap year
        CustomTime(2021, 13, 1, 10, 0, 0),
        CustomTime(2021, 3, 1, 24, 0, 0),
        CustomTime(2021, 3, 1, 10, 60, 0),
        CustomTime(2021, 3, 1, 10, 0, -1),
    };
    for (const CustomTime& record : invalid) {
        SCOPED_TRACE(TimeManager::ToString(record));
        LogCapture log;
        canGiveReward = false;
        totalReward = 0;
        EXPECT_EQ(TimeManager::TimePassed(record), seconds(0));
        EXPECT_EQ(TimeManager::TimeRemaining(record, 300), seconds(0));
        // A valid start is stored first, so that a refused write can be seen: the old start must
        // still be there afterwards.
        const CustomTime before = Ago(100);
        PlayerData::SetTime(key, before);
        PlayerData::SetTime(key, record);
        EXPECT_EQ(PlayerData::GetTime(key), before);

        // SetTime would refuse the record, so it is written key by key to reach the reading side.
        StoreRaw(key, record);
        // Treated like a key that was never set: the start becomes now, the full 300 s are shown
        // and no reward is given.
        EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "00:05:00");
        EXPECT_FALSE(canGiveReward);
        EXPECT_EQ(totalReward, 0);
        EXPECT_EQ(PlayerData::GetTime(key), TimeManager::GetCurrentTime());
        int warnings = 0;
        for (const LogCapture::Line& line : log.Lines())
            warnings += line.level == LogLevel::Warning;
        // At least one warning is required but not an exact number, so how often the record is
        // reported may change. A damaged record must not count as an error.
        EXPECT_GT(warnings, 0);
        EXPECT_EQ(log.Errors(), 0);
    }
}

TEST_F(TimeManagerTest, ClockFailureGivesTheZeroRecordAndNothingIsReady) {
    // Taken before the clock fails, since Ago dereferences the clock's reading.
    const CustomTime stored = Ago(720);
    PlayerData::SetTime(key, stored);
    clock().Fail(true);

    EXPECT_EQ(TimeManager::GetCurrentTime(), CustomTime());
    EXPECT_EQ(TimeManager::GetCurrentTimeInString(), "00:00");
    EXPECT_EQ(TimeManager::TimePassed(stored), seconds(0));
    // The stored start is 720 s old and would be worth two rewards, but without a current time
    // nothing is granted and the start is kept.
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "00:00:00");
    CustomTime current = stored;
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, current, stored, 5),
              "00:00:00");
    EXPECT_EQ(current, stored);
    EXPECT_FALSE(canGiveReward);
    EXPECT_EQ(totalReward, 0);
    EXPECT_EQ(PlayerData::GetTime(key), stored);
    // Nor is a key seeded while the clock is out.
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward,
                                           GameConstants::DailyRewardTimeKey, 240),
              "00:00:00");
    // The fallback of -1 coming back proves that the key is still absent. A zero record would have
    // stored a date of 0.
    EXPECT_EQ(prefs().GetInt(GameConstants::DailyRewardTimeKey + "_date", -1), -1);

    clock().Fail(false);
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward, key, 5), "");
    EXPECT_TRUE(canGiveReward);
    // The start survived the outage, so the whole 720 s count: 720 / 300 = 2.
    EXPECT_EQ(totalReward, 2);
}

// Seeding under a failed reading stores nothing; the timer still runs once the clock is back.
TEST_F(TimeManagerTest, ATimerSeededWhileTheClockFailedRunsOnceItIsBack) {
    clock().Fail(true);
    // GetCurrentTime returns the all-zero record while the clock fails, and SetTime does not store
    // it.
    PlayerData::SetTime(GameConstants::DailyRewardTimeKey, TimeManager::GetCurrentTime());
    EXPECT_EQ(prefs().GetInt(GameConstants::DailyRewardTimeKey + "_date", -1), -1);

    clock().Fail(false);
    // The first check with a working clock finds no start and seeds one, so the 240 minutes run
    // from here and not from the failed attempt.
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward,
                                           GameConstants::DailyRewardTimeKey, 240),
              "04:00:00");
    EXPECT_FALSE(canGiveReward);
    clock().Advance(240 * 60);
    EXPECT_EQ(TimeManager::GetTimeDifrance(canGiveReward, totalReward,
                                           GameConstants::DailyRewardTimeKey, 240),
              "");
    EXPECT_TRUE(canGiveReward);
    EXPECT_EQ(totalReward, 1);
}

TEST_F(TimeManagerTest, TimePassedAndRemaining) {
    EXPECT_EQ(TimeManager::TimePassed(Ago(36 * 3600)), seconds(36 * 3600));
    EXPECT_DOUBLE_EQ(TimeManager::TimePassedInSeconds(Ago(36 * 3600)), 129600.0);
    EXPECT_DOUBLE_EQ(TimeManager::TimePassedInDays(Ago(36 * 3600)), 1.5);
    // A start ahead of the clock gives a negative span; it is not cut off at zero.
    EXPECT_EQ(TimeManager::TimePassed(Ago(-90)), seconds(-90));
    EXPECT_DOUBLE_EQ(TimeManager::TimePassedInDays(Ago(-43200)), -0.5);
    EXPECT_EQ(TimeManager::TimePassed(CustomTime()), seconds(0));
    // Across a month and a year end.
    clock().Set({2022, 1, 1, 0, 0, 10});
    // From 23:59:50 to 00:00:10 on the next day is 20 s, so the difference is taken over whole
    // dates and not field by field.
    EXPECT_EQ(TimeManager::TimePassed(CustomTime(2021, 12, 31, 23, 59, 50)), seconds(20));

    EXPECT_EQ(TimeManager::TimeRemaining(Ago(60), 300), seconds(240));
    // An overdue period goes negative, 300 - 400 = -100, which tells the caller by how much it is
    // late.
    EXPECT_EQ(TimeManager::TimeRemaining(Ago(400), 300), seconds(-100));
    // An unset record gives 0 and not the full 300, so a result of 0 alone does not prove that a
    // period has just ended.
    EXPECT_EQ(TimeManager::TimeRemaining(CustomTime(), 300), seconds(0));
}

// The text uses the 24-hour clock, pads both parts to two digits and drops the seconds without
// rounding: 23:59:59 reads 23:59.
TEST_F(TimeManagerTest, CurrentTimeReadsTheLocalClock) {
    struct Case {
        LocalDateTime now;
        CustomTime expected;
        const char* text;
    };
    const Case cases[] = {
        {{2021, 3, 7, 9, 5, 33}, CustomTime(2021, 3, 7, 9, 5, 33), "09:05"},
        {{2026, 1, 1, 0, 7, 0}, CustomTime(2026, 1, 1, 0, 7, 0), "00:07"},
        {{2024, 12, 31, 23, 59, 59}, CustomTime(2024, 12, 31, 23, 59, 59), "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clock().Set(c.now);
        EXPECT_EQ(TimeManager::GetCurrentTime(), c.expected);
        EXPECT_EQ(TimeManager::GetCurrentTimeInString(), c.text);
    }
}

// Days appear, followed by a dot, only when the span holds at least one full day, and the sign
// goes in front of the whole text. 34 hours reads 1.10:00:00, and 86401 s below zero reads
// -1.00:00:01.
TEST(TimeManagerTextTest, SpanText) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"},
        {1, "00:00:01"},
        {299, "00:04:59"},
        {3 * 3600 + 59 * 60, "03:59:00"},
        {86399, "23:59:59"},
        {86400, "1.00:00:00"},
        {86400 + 2 * 3600 + 3 * 60 + 4, "1.02:03:04"},
        {34 * 3600, "1.10:00:00"},
        {400 * 86400 + 5, "400.00:00:05"},
        {-5, "-00:00:05"},
        {-(86400 + 1), "-1.00:00:01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::GetTimeSpanDifranceInString(seconds(c.seconds)), c.text)
            << c.seconds;
    }
}

// Day, month and year come first, then four spaces, a dash and the time. The dash is a separator
// and not a sign, nothing is padded with zeros, and the seconds are left out, so two records that
// differ only in seconds give the same text.
TEST(TimeManagerTextTest, RecordText) {
    EXPECT_EQ(TimeManager::ToString(CustomTime(2021, 3, 7, 9, 5, 0)), "7/3/2021    -9:5");
    EXPECT_EQ(TimeManager::ToString(CustomTime(2026, 12, 23, 15, 40, 59)), "23/12/2026    -15:40");
    EXPECT_EQ(TimeManager::ToString(CustomTime()), "0/0/0    -0:0");
}

}  // namespace
