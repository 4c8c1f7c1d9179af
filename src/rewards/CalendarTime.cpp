/*
 * Converts between tick counts, calendar fields and text. Split and Join are the two directions
 * between a moment and its fields; Join refuses impossible values, so the parsers check only the
 * layout. Both parsers walk the text with a Cursor, gather fields and perhaps an offset, and hand
 * them to ToLocal, which joins them and shifts the result to local time. Offsets are minutes,
 * positive east of UTC, and failures come back as nullopt.
 */
#include "rewards/CalendarTime.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/services/Clock.h"
#include "platform/services/Services.h"

namespace CalendarTime {

namespace {

// Seconds from the calendar's start to 1970, worked out once, to set civil seconds against Unix
// seconds.
int64_t UnixEpochCivil() {
    static const int64_t epoch = CivilSeconds(LocalDateTime{1970, 1, 1, 0, 0, 0});
    return epoch;
}

// Reads text from left to right; every reader fails without moving on a mismatch.
struct Cursor {
    // Held by reference: the text must outlive the cursor.
    const std::string& s;
    size_t pos = 0;

    bool Digits(size_t width, int64_t& out) {
        if (pos + width > s.size()) return false;
        int64_t v = 0;
        for (size_t i = 0; i < width; ++i) {
            const char c = s[pos + i];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        // Position and output change only after every digit has been read, so a failed read leaves
        // both as they were.
        pos += width;
        out = v;
        return true;
    }
    bool Int(size_t width, int& out) {
        int64_t v = 0;
        if (!Digits(width, v)) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Char(char c) {
        if (pos >= s.size() || s[pos] != c) return false;
        ++pos;
        return true;
    }
    bool AtEnd() const { return pos == s.size(); }
    // 1 to 7 digits after the point, as ticks.
    bool Fraction(size_t width, int64_t& ticks) {
        int64_t v = 0;
        if (width < 1 || width > 7 || !Digits(width, v)) return false;
        // Scales to seven places: ".5" reads 5, then six multiplications give 5,000,000 ticks,
        // half a second.
        for (size_t i = width; i < 7; ++i) v *= 10;
        ticks = v;
        return true;
    }
    size_t DigitRun() const {
        size_t n = 0;
        while (pos + n < s.size() && s[pos + n] >= '0' && s[pos + n] <= '9') ++n;
        return n;
    }
    // +hh:mm or -hh:mm, in minutes.
    bool Offset(int& minutes) {
        if (pos >= s.size() || (s[pos] != '+' && s[pos] != '-')) return false;
        const int sign = s[pos] == '-' ? -1 : 1;
        const size_t start = pos++;
        int h = 0, m = 0;
        if (!Int(2, h) || !Char(':') || !Int(2, m) || h > 14 || m > 59) {
            // The sign and perhaps the hours were already consumed; stepping back lets the caller
            // try something else here.
            pos = start;
            return false;
        }
        // The sign covers the minutes too: -03:30 gives -210.
        minutes = sign * (h * 60 + m);
        return true;
    }
};

// The local moment of fields that were written at `offset` (nullopt: already local).
std::optional<DateTime> ToLocal(const Fields& f, std::optional<int> offset, int localOffset) {
    auto t = Join(f);
    if (!t || !offset) return t;
    // 12:00 written at +02:00 and read at +05:00 moves by 300 - 120 = 180 minutes, to 15:00.
    const DateTime local =
        *t + std::chrono::duration_cast<Span>(std::chrono::minutes(localOffset - *offset));
    // 0001-01-01 00:00 written east of here, say, is no moment of the calendar.
    if (local < kMinValue || local > kMaxValue) return std::nullopt;
    return local;
}

}  // namespace

std::optional<DateTime> Now() {
    WallClock& clock = Services::clock();
    const auto local = clock.NowLocal();
    if (!local) return std::nullopt;
    const double unixSeconds = clock.UnixSeconds();
    auto fraction = static_cast<int64_t>(
        std::llround((unixSeconds - std::floor(unixSeconds)) * kTicksPerSecond));
    // Rounding must not yield a whole second, which would spill into the next one.
    if (fraction >= kTicksPerSecond) fraction = kTicksPerSecond - 1;
    return DateTime{Span(CivilSeconds(*local) * kTicksPerSecond + fraction)};
}

int LocalOffsetMinutes() {
    WallClock& clock = Services::clock();
    const auto local = clock.NowLocal();
    if (!local) return 0;
    const double unixSeconds = std::floor(clock.UnixSeconds());
    const double offset =
        static_cast<double>(CivilSeconds(*local) - UnixEpochCivil()) - unixSeconds;
    // Rounding to whole minutes absorbs a small difference between the two clock readings. Local
    // 05:00 at 00:00 UTC gives 18000 / 60 = 300.
    return static_cast<int>(std::lround(offset / 60.0));
}

Fields Split(DateTime t) {
    const int64_t ticks = t.sinceStart.count();
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t rest = ticks % kTicksPerSecond;
    // Division truncates towards zero, so a moment before the start needs a borrow: -1 tick
    // becomes second -1 with 9,999,999 ticks.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --seconds;
    }
    const LocalDateTime d = FromCivilSeconds(seconds);
    return {d.year, d.month, d.day, d.hour, d.minute, d.second, rest};
}

std::optional<DateTime> Join(const Fields& f) {
    const LocalDateTime d{f.year, f.month, f.day, f.hour, f.minute, f.second};
    if (!IsValidDateTime(d) || f.ticks < 0 || f.ticks >= kTicksPerSecond) return std::nullopt;
    return DateTime{Span(CivilSeconds(d) * kTicksPerSecond + f.ticks)};
}

std::string ToRoundTrip(DateTime local, int offsetMinutes) {
    const Fields f = Split(local);
    // The sign is printed separately; otherwise -210 would split into -3 and -30 instead of
    // -03:30.
    const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", f.year, f.month,
                       f.day, f.hour, f.minute, f.second, f.ticks, offsetMinutes < 0 ? '-' : '+',
                       off / 60, off % 60);
}

std::optional<DateTime> ParseRoundTrip(const std::string& text, int localOffsetMinutes) {
    Cursor c{text};
    Fields f;
    if (!c.Int(4, f.year) || !c.Char('-') || !c.Int(2, f.month) || !c.Char('-') ||
        !c.Int(2, f.day) || !c.Char('T') || !c.Int(2, f.hour) || !c.Char(':') ||
        !c.Int(2, f.minute) || !c.Char(':') || !c.Int(2, f.second)) {
        return std::nullopt;
    }
    // Char steps past the point before DigitRun counts. A point with no digits, or with more than
    // seven, fails; without a point the fraction stays 0.
    if (c.Char('.') && !c.Fraction(c.DigitRun(), f.ticks)) return std::nullopt;
    std::optional<int> offset;
    int minutes = 0;
    if (c.Char('Z'))
        offset = 0;
    else if (c.Offset(minutes))
        offset = minutes;
    // An unreadable offset leaves the cursor in place and is caught here as trailing text.
    if (!c.AtEnd()) return std::nullopt;
    return ToLocal(f, offset, localOffsetMinutes);
}

std::optional<DateTime> ParseExact(const std::string& text, const std::string& pattern,
                                   int localOffsetMinutes) {
    Cursor c{text};
    // Fields the pattern does not name stay 0 and still face Join's check.
    Fields f;
    std::optional<int> offset;
    for (size_t i = 0; i < pattern.size();) {
        const char p = pattern[i];
        // Counts the repeats of one character, as the length decides the meaning: yyyy is a run of
        // 4.
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == p) ++run;
        bool ok = true;
        if (p == '\'') {
            const size_t close = pattern.find('\'', i + 1);
            if (close == std::string::npos) return std::nullopt;
            for (size_t k = i + 1; k < close && ok; ++k) ok = c.Char(pattern[k]);
            // Covers both quotes, replacing the counted run: 'at' advances the pattern by 4.
            run = close - i + 1;
        } else if (p == '\\') {
            if (i + 1 >= pattern.size()) return std::nullopt;
            ok = c.Char(pattern[i + 1]);
            run = 2;
        } else if (p == 'y') {
            ok = run == 4 && c.Int(4, f.year);
        } else if (p == 'M' || p == 'd' || p == 'H' || p == 'm' || p == 's') {
            int* field = p == 'M'   ? &f.month
                         : p == 'd' ? &f.day
                         : p == 'H' ? &f.hour
                         : p == 'm' ? &f.minute
                                    : &f.second;
            ok = run == 2 && c.Int(2, *field);
        } else if (p == 'f') {
            ok = c.Fraction(run, f.ticks);
        } else if (p == 'z') {
            int minutes = 0;
            ok = run == 3 && c.Offset(minutes);
            // Set even after a failed read, which the check below turns into nullopt before it is
            // used.
            offset = minutes;
        } else if (p == 'K') {
            int minutes = 0;
            if (c.Char('Z'))
                offset = 0;
            else if (c.Offset(minutes))
                offset = minutes;
            // Each K is a token of its own, and finding no offset is not a failure.
            run = 1;
        } else {
            for (size_t k = 0; k < run && ok; ++k) ok = c.Char(p);
        }
        if (!ok) return std::nullopt;
        i += run;
    }
    if (!c.AtEnd()) return std::nullopt;
    return ToLocal(f, offset, localOffsetMinutes);
}

std::string TotalHoursText(Span s) {
    const bool negative = s.count() < 0;
    // Works on the positive length and drops the fraction: -90.5 s reads -00:01:30.
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(negative ? -s : s).count();
    return fmt::format("{}{:02}:{:02}:{:02}", negative ? "-" : "", seconds / 3600,
                       seconds / 60 % 60, seconds % 60);
}

}  // namespace CalendarTime
