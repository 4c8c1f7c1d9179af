/*
 * Checks the conversion of calendar moments to and from text, with the shift between time zones,
 * and then the reading of the live clock. The text tests pass the offset in explicitly, so the
 * machine's own zone has no effect on them. The clock tests go through the clock service: one
 * moves a manual clock, the other installs the system clock and changes TZ. Offsets are minutes
 * east of UTC.
 */
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "rewards/CalendarTime.h"
#include "state_test_fixture.h"

using namespace CalendarTime;

namespace {

// Join's result is dereferenced at once, so the arguments must form a real date. Ticks are
// ten-millionths of a second: 5000000 is half a second.
DateTime At(int y, int mo, int d, int h, int mi, int s, int64_t ticks = 0) {
    return *Join({y, mo, d, h, mi, s, ticks});
}

}  // namespace

TEST(CalendarTimeTest, RoundTripTextCarriesSevenFractionDigitsAndTheOffset) {
    EXPECT_EQ(ToRoundTrip(At(2021, 3, 7, 9, 5, 0), 300), "2021-03-07T09:05:00.0000000+05:00");
    // The sign covers the whole offset: -210 minutes is 3 hours 30 behind, written -03:30.
    EXPECT_EQ(ToRoundTrip(At(2026, 12, 31, 23, 59, 59, 1234567), -210),
              "2026-12-31T23:59:59.1234567-03:30");
    EXPECT_EQ(ToRoundTrip(At(1, 1, 1, 0, 0, 0), 0), "0001-01-01T00:00:00.0000000+00:00");
}

TEST(CalendarTimeTest, ParsingTheRoundTripTextGivesTheSameInstantInLocalTime) {
    struct Case {
        std::string text;
        // The reader's offset. 09:05 at +05:00 is 04:05 UTC, which a reader at 60 sees as 05:05.
        // Text without an offset is taken as local already and is not shifted.
        int localOffset;
        // Empty when the text must be refused. A short fraction is filled up on the right, so .12
        // means 1200000 ticks.
        std::optional<DateTime> expected;
    } cases[] = {
        {"2021-03-07T09:05:00.0000000+05:00", 300, At(2021, 3, 7, 9, 5, 0)},
        // Written elsewhere: the same instant, moved to this device's offset.
        {"2021-03-07T09:05:00.0000000+05:00", 60, At(2021, 3, 7, 5, 5, 0)},
        {"2021-03-07T01:30:00.5000000-02:00", 0, At(2021, 3, 7, 3, 30, 0, 5000000)},
        {"2021-03-07T09:05:00Z", 120, At(2021, 3, 7, 11, 5, 0)},
        {"2021-03-07T09:05:00.1234567", 300, At(2021, 3, 7, 9, 5, 0, 1234567)},
        {"2021-03-07T09:05:00.12", 0, At(2021, 3, 7, 9, 5, 0, 1200000)},
        {"2020-02-29T23:59:59.9999999+00:00", -60, At(2020, 2, 29, 22, 59, 59, 9999999)},
        // Not the round-trip form.
        {"", 0, std::nullopt},
        {"07/03/2021 09:05:00", 0, std::nullopt},
        {"2021-03-07 09:05:00", 0, std::nullopt},
        {"2021-03-07T09:05", 0, std::nullopt},
        {"2021-03-07T09:05:00.", 0, std::nullopt},
        {"2021-03-07T09:05:00.12345678+00:00", 0, std::nullopt},
        {"2021-03-07T09:05:00.0000000+05", 0, std::nullopt},
        {"2021-02-30T09:05:00.0000000+00:00", 0, std::nullopt},
        {"2021-03-07T09:05:00.0000000+00:00 ", 0, std::nullopt},
        {"2021-03-07T09:05:00.000000", 0, At(2021, 3, 7, 9, 5, 0)},
        // The offset may not carry a moment off either end of the calendar.
        {"0001-01-01T00:00:00.0000000+14:00", 0, std::nullopt},
        {"0001-01-01T00:00:00.0000000-01:00", 0, At(1, 1, 1, 1, 0, 0)},
        {"9999-12-31T23:59:59.9999999-00:01", 0, std::nullopt},
        {"9999-12-31T23:59:59.9999999+00:00", 0, kMaxValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRoundTrip(c.text, c.localOffset), c.expected);
    }
}

TEST(CalendarTimeTest, TheLargestMomentIsTheLastTickOfTheYear9999) {
    EXPECT_EQ(kMaxValue, At(9999, 12, 31, 23, 59, 59, 9999999));
}

TEST(CalendarTimeTest, RoundTripTextReadsBackExactly) {
    const DateTime t = At(2026, 7, 14, 18, 42, 7, 3000004);
    // Writing and reading with the same offset must cancel out, including half hours (330), west
    // of UTC (-480) and +14:00 (840).
    for (int offset : {0, 330, -480, 840}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(ParseRoundTrip(ToRoundTrip(t, offset), offset), t);
    }
}

TEST(CalendarTimeTest, CustomLayoutsReadTheWebClockAnswers) {
    // Six f letters require exactly six fraction digits, so .123456 becomes 1234560 ticks.
    const std::string clock = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
    EXPECT_EQ(ParseExact("2026-12-23T10:00:05.123456+01:00", clock, 60),
              At(2026, 12, 23, 10, 0, 5, 1234560));
    EXPECT_EQ(ParseExact("2026-12-23T10:00:05.123456+01:00", clock, 0),
              At(2026, 12, 23, 9, 0, 5, 1234560));
    EXPECT_EQ(ParseExact("23/12/2026 10:00", "dd/MM/yyyy HH:mm", 0), At(2026, 12, 23, 10, 0, 0));
    EXPECT_EQ(ParseExact("2026-12-23T10:00:05Z", "yyyy-MM-ddTHH:mm:ssK", 60),
              At(2026, 12, 23, 11, 0, 5));
    // In turn: no fraction, a space for the T, another layout, empty text, month 13 and text left
    // over at the end.
    for (const char* bad : {"2026-12-23T10:00:05+01:00", "2026-12-23 10:00:05.123456+01:00",
                            "Wed, 23 Dec 2026 10:00:05 GMT", "", "2026-13-23T10:00:05.123456+01:00",
                            "2026-12-23T10:00:05.123456+01:00trailing"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseExact(bad, clock, 0), std::nullopt);
    }
}

TEST(CalendarTimeTest, CountdownShowsTheTotalHours) {
    using std::chrono::duration_cast;
    using namespace std::chrono_literals;
    struct Case {
        // Hours are not carried into days, so 250 hours stays 250. The fraction is dropped, not
        // rounded: 47:59:59 plus 9999999 ticks still reads 47:59:59. A negative span gets one
        // leading minus.
        Span span;
        const char* text;
    } cases[] = {
        {duration_cast<Span>(48h), "48:00:00"},
        {duration_cast<Span>(30h), "30:00:00"},
        {duration_cast<Span>(1h + 2min + 3s), "01:02:03"},
        {duration_cast<Span>(47h + 59min + 59s) + Span(9999999), "47:59:59"},
        {duration_cast<Span>(250h), "250:00:00"},
        {Span(0), "00:00:00"},
        {-duration_cast<Span>(5s), "-00:00:05"},
    };
    for (const Case& c : cases) EXPECT_EQ(TotalHoursText(c.span), c.text);
}

class CalendarClockTest : public StateTest {};

TEST_F(CalendarClockTest, NowFollowsTheWallClockWithItsFraction) {
    EXPECT_EQ(Now(), At(2021, 3, 7, 9, 5, 0));
    // A quarter of a second must arrive as 2500000 ticks, not be lost to whole seconds.
    clock().Advance(1.25);
    EXPECT_EQ(Now(), At(2021, 3, 7, 9, 5, 1, 2500000));
    EXPECT_EQ(LocalOffsetMinutes(), 0);
    // A failing clock gives no time at all, so callers have to handle an empty result.
    clock().Fail(true);
    EXPECT_EQ(Now(), std::nullopt);
}

TEST(CalendarTimeSystemClockTest, TheOffsetIsTheDevicesTimeZone) {
    const char* old = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer; afterwards old is only
    // tested for null.
    const std::string saved = old ? old : "";
    Services::SetClock(std::make_unique<SystemClock>());
    // TZ strings count the other way round: UTC-5 means five hours ahead of UTC, hence +300.
    for (auto [zone, minutes] : {std::pair{"UTC-5", 300}, {"UTC+3:30", -210}, {"UTC0", 0}}) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        ::tzset();
        EXPECT_EQ(LocalOffsetMinutes(), minutes);
        // Date, time and seven fraction digits take 27 characters, so what remains is the offset.
        EXPECT_EQ(ToRoundTrip(At(2021, 3, 7, 9, 5, 0), LocalOffsetMinutes()).substr(27),
                  minutes == 300 ? "+05:00" : (minutes == 0 ? "+00:00" : "-03:30"));
    }
    // An unset TZ is removed again rather than set to empty text, because the two can mean
    // different zones.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    // Puts a manual clock back so that later tests do not read the real time.
    Services::SetClock(std::make_unique<ManualClock>());
}
