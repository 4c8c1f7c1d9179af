/*
 * Converts between calendar fields and seconds counted from 0001-01-01, reads and writes ISO-style
 * text, and implements the system and manual clocks. The day conversions count from 1970-01-01,
 * and kDaysToEpoch shifts them to year 1. The manual clock stores whole civil seconds with a
 * separate fraction and turns the seconds back into fields when read. CivilSeconds does not check
 * ranges; ParseIsoLocal does, through IsValidDateTime.
 */
#include "platform/services/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr int64_t kDay = 86400;

// Days from 1970-01-01 to y-m-d on the proleptic Gregorian calendar (negative before).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years run from March here, so January and February belong to the year before and the leap
    // day falls last. 1970-01-01 becomes y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                    // [0, 399]
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365: the last day of an era, 146096, gives 145999
    // / 365 = 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

const int64_t kDaysToEpoch = -DaysFromCivil(1, 1, 1);  // 0001-01-01 to 1970-01-01

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, which leaves
// FromCivilSeconds 86399 s, or 23:59:59 of the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at `pos`.
bool Digits(const std::string& s, size_t& pos, size_t width, int& out) {
    if (pos + width > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Reached only when every digit was valid, so a failed read leaves pos and out alone.
    pos += width;
    out = v;
    return true;
}

bool Expect(const std::string& s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

int64_t CivilSeconds(const LocalDateTime& t) {
    const int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDaysToEpoch;
    return days * kDay + int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second;
}

LocalDateTime FromCivilSeconds(int64_t seconds) {
    const int64_t days = FloorDiv(seconds, kDay);
    const int64_t rest = seconds - days * kDay;
    LocalDateTime t;
    CivilFromDays(days - kDaysToEpoch, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

bool IsValidDateTime(const LocalDateTime& t) {
    // The order matters: the month is tested before DaysInMonth uses it as a table index.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::optional<LocalDateTime> ParseIsoLocal(const std::string& text) {
    LocalDateTime t;
    size_t pos = 0;
    if (!Digits(text, pos, 4, t.year) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, t.month) || !Expect(text, pos, '-') || !Digits(text, pos, 2, t.day)) {
        return std::nullopt;
    }
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!Digits(text, pos, 2, t.hour) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, t.minute)) {
        return std::nullopt;
    }
    // Seconds are optional: text that ends after the minutes keeps second at 0, but a further
    // character must begin a full ":SS".
    if (pos < text.size() && (!Expect(text, pos, ':') || !Digits(text, pos, 2, t.second))) {
        return std::nullopt;
    }
    // Rejects trailing text such as a zone suffix, and dates like 2026-02-29 that have the right
    // shape but do not exist.
    if (pos != text.size() || !IsValidDateTime(t)) return std::nullopt;
    return t;
}

std::string FormatIsoLocal(const LocalDateTime& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour,
                       t.minute, t.second);
}

std::optional<LocalDateTime> SystemClock::NowLocal() {
    std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    std::tm tm{};
    if (!localtime_r(&now, &tm)) return std::nullopt;
    // A leap second reads as the last second of its minute.
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                         tm.tm_hour,        tm.tm_min,     tm.tm_sec > 59 ? 59 : tm.tm_sec};
}

double SystemClock::UnixSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(LocalDateTime start) : civil_(CivilSeconds(start)) {}

std::optional<LocalDateTime> ManualClock::NowLocal() {
    // Only local time fails; UnixSeconds still answers.
    if (failing_) return std::nullopt;
    return FromCivilSeconds(civil_);
}

double ManualClock::UnixSeconds() {
    // The manual clock has no time zone: its local time counts as UTC.
    return static_cast<double>(civil_ - kDaysToEpoch * kDay) + fraction_;
}

void ManualClock::Set(const LocalDateTime& t) {
    civil_ = CivilSeconds(t);
    fraction_ = 0.0;
}

bool ManualClock::Advance(double seconds) {
    static const int64_t kFirst = CivilSeconds({1, 1, 1, 0, 0, 0});
    static const int64_t kLast = CivilSeconds({9999, 12, 31, 23, 59, 59});
    // NaN compares false with both bounds below and would otherwise reach the integer cast.
    if (std::isnan(seconds)) return false;
    // The bounds are checked in doubles (both are within 2^49 s, so whole seconds are exact);
    // the step itself keeps the fraction apart so that 1/60 s frames add up exactly enough.
    const double total = fraction_ + seconds;
    const double target = static_cast<double>(civil_) + total;
    // The upper test adds 1.0 so that fractions within the last second still count as inside.
    // Infinite steps stop here too, before the cast.
    if (target < static_cast<double>(kFirst) || target >= static_cast<double>(kLast) + 1.0) {
        civil_ = target < static_cast<double>(kFirst) ? kFirst : kLast;
        fraction_ = 0.0;
        return false;
    }
    // Rounding down keeps the fraction from going negative on a backward step: fraction 0.25 and
    // step -0.5 give total -0.25, whole -1 and fraction 0.75.
    const double whole = std::floor(total);
    civil_ += static_cast<int64_t>(whole);
    fraction_ = total - whole;
    return true;
}
