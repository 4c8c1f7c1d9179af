#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/services/Clock.h"

namespace {

TEST(CivilTimeTest, KnownInstantsAndRoundTrips) {
    struct Case {
        LocalDateTime t;
        int64_t seconds;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0}, 0},
        {{1, 1, 2, 0, 0, 1}, 86401},
        {{1970, 1, 1, 0, 0, 0}, 62135596800},
        {{2000, 2, 29, 23, 59, 59}, 63087465599},
        {{2026, 12, 23, 15, 4, 5}, 63933635045},
        {{9999, 12, 31, 23, 59, 59}, 315537897599},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatIsoLocal(c.t));
        EXPECT_EQ(CivilSeconds(c.t), c.seconds);
        EXPECT_EQ(FromCivilSeconds(c.seconds), c.t);
    }
}

TEST(CivilTimeTest, ConsecutiveDaysAcrossCenturiesAndLeapYears) {
    // Walks day by day from 1599 to 2401 and checks each date follows the previous one.
    LocalDateTime prev = FromCivilSeconds(CivilSeconds({1599, 12, 31, 6, 30, 15}));
    const int64_t end = CivilSeconds({2401, 1, 1, 6, 30, 15});
    int feb29 = 0;
    for (int64_t s = CivilSeconds(prev) + 86400; s <= end; s += 86400) {
        LocalDateTime t = FromCivilSeconds(s);
        ASSERT_TRUE(IsValidDateTime(t)) << FormatIsoLocal(t);
        ASSERT_EQ(CivilSeconds(t), s);
        ASSERT_EQ((t.hour * 60 + t.minute) * 60 + t.second, (6 * 60 + 30) * 60 + 15);
        const bool nextDay = t.year == prev.year && t.month == prev.month && t.day == prev.day + 1;
        const bool nextMonth = t.year == prev.year && t.month == prev.month + 1 && t.day == 1;
        const bool nextYear = t.year == prev.year + 1 && t.month == 1 && t.day == 1 &&
                              prev.month == 12 && prev.day == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear)
            << FormatIsoLocal(prev) << " -> " << FormatIsoLocal(t);
        if (t.month == 2 && t.day == 29) ++feb29;
        prev = t;
    }
    // 1600..2400: 201 multiples of 4, minus 1700, 1800, 1900, 2100, 2200 and 2300.
    EXPECT_EQ(feb29, 195);
    EXPECT_EQ(prev, (LocalDateTime{2401, 1, 1, 6, 30, 15}));
}

TEST(CivilTimeTest, Validity) {
    struct Case {
        LocalDateTime t;
        bool valid;
    };
    const Case cases[] = {
        {{2024, 2, 29, 0, 0, 0}, true},  {{2023, 2, 29, 0, 0, 0}, false},
        {{2000, 2, 29, 0, 0, 0}, true},  {{1900, 2, 29, 0, 0, 0}, false},
        {{2026, 4, 31, 0, 0, 0}, false}, {{2026, 12, 31, 23, 59, 59}, true},
        {{2026, 13, 1, 0, 0, 0}, false}, {{2026, 0, 1, 0, 0, 0}, false},
        {{2026, 1, 0, 0, 0, 0}, false},  {{2026, 1, 1, 24, 0, 0}, false},
        {{2026, 1, 1, 0, 60, 0}, false}, {{2026, 1, 1, 0, 0, 60}, false},
        {{2026, 1, 1, -1, 0, 0}, false}, {{0, 1, 1, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0, 0}, true},      {{10000, 1, 1, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidDateTime(c.t), c.valid) << FormatIsoLocal(c.t);
    }
}

TEST(CivilTimeTest, ParseIsoLocal) {
    struct Good {
        const char* text;
        LocalDateTime t;
    };
    const Good good[] = {
        {"2026-12-23T15:04:05", {2026, 12, 23, 15, 4, 5}},
        {"2026-12-23 15:04:05", {2026, 12, 23, 15, 4, 5}},
        {"2026-12-23T15:04", {2026, 12, 23, 15, 4, 0}},
        {"2024-02-29T00:00:00", {2024, 2, 29, 0, 0, 0}},
        {"0001-01-01T00:00:00", {1, 1, 1, 0, 0, 0}},
    };
    for (const Good& g : good) {
        EXPECT_EQ(ParseIsoLocal(g.text), std::optional<LocalDateTime>(g.t)) << g.text;
    }
    const char* bad[] = {
        "",
        "2026-12-23",
        "2026-12-23T",
        "2026-12-23T15",
        "2026-12-23T15:04:",
        "2026-12-23T15:04:5",
        "2026-12-23T15:04:05Z",
        "2026-12-23T15:04:05.5",
        " 2026-12-23T15:04:05",
        "2026-12-23x15:04:05",
        "2026-1-23T15:04:05",
        "20261223T150405",
        "2026-13-01T00:00:00",
        "2023-02-29T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T23:60:00",
        "2026-12-+3T15:04:05",
        "abcd-ef-ghTij:kl:mn",
    };
    for (const char* text : bad) EXPECT_EQ(ParseIsoLocal(text), std::nullopt) << text;
}

TEST(CivilTimeTest, FormatPadsAndParsesBack) {
    LocalDateTime t{7, 2, 3, 4, 5, 6};
    EXPECT_EQ(FormatIsoLocal(t), "0007-02-03T04:05:06");
    EXPECT_EQ(ParseIsoLocal(FormatIsoLocal(t)), std::optional<LocalDateTime>(t));
}

TEST(ManualClockTest, AdvancesByFractionsAndAcrossDays) {
    ManualClock clock({2026, 12, 31, 23, 59, 59});
    clock.Advance(0.6);
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
    clock.Advance(0.6);  // 1.2 s in total
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
    clock.Advance(-0.3);  // back to 0.9 s
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
    clock.Advance(3 * 86400.0);
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2027, 1, 3, 23, 59, 59}));
    const double expected = static_cast<double>(CivilSeconds({2027, 1, 3, 23, 59, 59}) -
                                                CivilSeconds({1970, 1, 1, 0, 0, 0}));
    EXPECT_NEAR(clock.UnixSeconds(), expected + 0.9, 1e-6);
}

TEST(ManualClockTest, StopsAtTheCalendarsBoundsInsteadOfOverflowing) {
    const LocalDateTime kLast{9999, 12, 31, 23, 59, 59}, kFirst{1, 1, 1, 0, 0, 0};
    const struct {
        LocalDateTime start;
        double step;
        bool moved;
        LocalDateTime end;
    } cases[] = {
        {{9999, 12, 31, 23, 59, 58}, 1.5, true, kLast},
        {{9999, 12, 31, 23, 59, 59}, 1.0, false, kLast},
        {{2026, 1, 1, 12, 0, 0}, 1e308, false, kLast},
        {{2026, 1, 1, 12, 0, 0}, 9.3e18, false, kLast},
        {{2026, 1, 1, 12, 0, 0}, std::numeric_limits<double>::infinity(), false, kLast},
        {{2026, 1, 1, 12, 0, 0}, -1e308, false, kFirst},
        {{1, 1, 1, 0, 0, 1}, -1.0, true, kFirst},
        {{2026, 1, 1, 12, 0, 0}, std::nan(""), false, {2026, 1, 1, 12, 0, 0}},
    };
    for (const auto& c : cases) {
        ManualClock clock(c.start);
        EXPECT_EQ(clock.Advance(c.step), c.moved) << c.step;
        EXPECT_EQ(clock.NowLocal(), std::optional<LocalDateTime>(c.end)) << c.step;
    }
}

TEST(ManualClockTest, UnixSecondsCountLocalTimeAsUtc) {
    ManualClock clock({1970, 1, 1, 0, 0, 0});
    EXPECT_DOUBLE_EQ(clock.UnixSeconds(), 0.0);
    clock.Set({2026, 1, 1, 12, 0, 0});
    EXPECT_DOUBLE_EQ(clock.UnixSeconds(), 1767268800.0);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(clock.UnixSeconds(), 1767268800.25);
    clock.Set({2026, 1, 1, 12, 0, 0});  // setting drops the fraction
    EXPECT_DOUBLE_EQ(clock.UnixSeconds(), 1767268800.0);
}

TEST(ManualClockTest, FailingClockCannotBeRead) {
    ManualClock clock;
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2026, 1, 1, 12, 0, 0}));
    clock.Fail(true);
    EXPECT_EQ(clock.NowLocal(), std::nullopt);
    clock.Fail(false);
    EXPECT_EQ(clock.NowLocal(), (LocalDateTime{2026, 1, 1, 12, 0, 0}));
}

TEST(SystemClockTest, ReadsACalendarDate) {
    SystemClock clock;
    auto now = clock.NowLocal();
    ASSERT_TRUE(now.has_value());
    EXPECT_TRUE(IsValidDateTime(*now)) << FormatIsoLocal(*now);
    EXPECT_GE(now->year, 2024);
    EXPECT_GT(clock.UnixSeconds(), 1.7e9);
}

}  // namespace
