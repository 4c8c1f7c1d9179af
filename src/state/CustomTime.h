#pragma once

// A local wall-clock moment as it is kept in the preference store. All zero (date 0 in
// particular) means no time was stored or the clock could not be read.
struct CustomTime {
    int date = 0;  // day of the month, 1-31
    int hour = 0;  // 0-23
    int min = 0;   // 0-59
    int year = 0;
    int month = 0;    // 1-12
    int seconds = 0;  // 0-59

    CustomTime() = default;
    CustomTime(int year, int month, int date, int hour, int min, int seconds)
        : date(date), hour(hour), min(min), year(year), month(month), seconds(seconds) {}

    bool operator==(const CustomTime&) const = default;
};
