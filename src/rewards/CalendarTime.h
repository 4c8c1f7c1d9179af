#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Local date-times for the seven-day calendar and the web clock, to the tenth of a
// microsecond, with the text forms they are stored and received in. Moments are counted on
// the civil calendar from 0001-01-01 00:00 local time (every day 86400 s), as the other
// reward timers do.
namespace CalendarTime {

// 100 ns ticks.
using Span = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
inline constexpr int64_t kTicksPerSecond = 10'000'000;

struct DateTime {
    Span sinceStart{0};  // since 0001-01-01 00:00:00 local
    auto operator<=>(const DateTime&) const = default;
    DateTime operator+(Span s) const { return {sinceStart + s}; }
    Span operator-(const DateTime& o) const { return sinceStart - o.sinceStart; }
};
// The smallest date-time: 0001-01-01 00:00:00.
inline constexpr DateTime kMinValue{};
// The largest: 9999-12-31 23:59:59.9999999.
inline constexpr DateTime kMaxValue{Span(3'155'378'975'999'999'999)};

// The wall clock's local time with the fraction of its second; nullopt when it cannot be read.
std::optional<DateTime> Now();
// The local offset from UTC the wall clock keeps, in minutes (0 for the manual clock).
int LocalOffsetMinutes();

// The round-trip text of a local moment with the local offset, seven fraction digits:
// 2021-03-07T09:05:00.0000000+05:00.
std::string ToRoundTrip(DateTime local, int offsetMinutes);
// Reads the round-trip text back: date, 'T', time, an optional fraction of 1 to 7 digits,
// then an offset (+hh:mm, -hh:mm, Z) or nothing (taken as local time). A moment given with
// an offset becomes the same instant in local time at `localOffsetMinutes`. nullopt for
// anything else (other layouts, impossible dates, trailing text, a moment that the offset
// moves out of kMinValue..kMaxValue).
std::optional<DateTime> ParseRoundTrip(const std::string& text, int localOffsetMinutes);
// Reads text laid out by a custom pattern: yyyy MM dd HH mm ss, f to fffffff (that many
// fraction digits), zzz (+hh:mm), K (+hh:mm, Z or nothing), 'quoted' and \-escaped literals;
// every other character stands for itself. Offsets convert to local time as above.
std::optional<DateTime> ParseExact(const std::string& text, const std::string& pattern,
                                   int localOffsetMinutes);

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t ticks = 0;  // below the second
};
Fields Split(DateTime t);
std::optional<DateTime> Join(const Fields& f);

// "HH:MM:SS" with the total hours, so two days read 48:00:00; a minus sign when negative.
std::string TotalHoursText(Span s);

}  // namespace CalendarTime
