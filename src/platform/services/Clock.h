#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A local wall-clock moment (Gregorian, 24-hour clock).
struct LocalDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// Seconds between a local date-time and 0001-01-01 00:00:00 on the proleptic Gregorian
// calendar, counting every day as 86400 s (civil arithmetic, no time zones).
int64_t CivilSeconds(const LocalDateTime& t);
LocalDateTime FromCivilSeconds(int64_t seconds);
bool IsValidDateTime(const LocalDateTime& t);
// "2026-12-23T15:04:05" (a space instead of T is accepted too); nullopt when malformed.
std::optional<LocalDateTime> ParseIsoLocal(const std::string& text);
std::string FormatIsoLocal(const LocalDateTime& t);

// The wall clock. The system clock reads local time; the manual clock is set by tests and
// scripts.
class WallClock {
public:
    virtual ~WallClock() = default;
    // nullopt when the clock cannot be read.
    virtual std::optional<LocalDateTime> NowLocal() = 0;
    // Seconds since the Unix epoch, for analytics time stamps.
    virtual double UnixSeconds() = 0;
};

class SystemClock : public WallClock {
public:
    std::optional<LocalDateTime> NowLocal() override;
    double UnixSeconds() override;
};

class ManualClock : public WallClock {
public:
    explicit ManualClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0});
    std::optional<LocalDateTime> NowLocal() override;
    double UnixSeconds() override;
    void Set(const LocalDateTime& t);
    // Moves forward (or back, for a negative step) and returns true, or stops at the
    // calendar's bounds (0001-01-01T00:00:00 and 9999-12-31T23:59:59) and returns false when
    // the step would pass one; a step that is not a number moves nothing.
    bool Advance(double seconds);
    // Makes NowLocal fail (to test clock failures).
    void Fail(bool failing) { failing_ = failing; }

private:
    int64_t civil_ = 0;
    double fraction_ = 0.0;
    bool failing_ = false;
};
