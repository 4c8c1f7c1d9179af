// A world-time service's answer as the seven-day calendar's start-up reads it
// (CloudClockBuilder::ReadAnswer with the calendar's layout of the date-time). A read answer is
// a real local moment in 0001..9999 that survives the calendar's stored form unchanged; an
// answer that cannot be read says why.
#include "fuzz/FuzzSupport.h"
#include "rewards/CalendarTime.h"
#include "rewards/CloudClock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const CloudClock clock;  // the layout every calendar is authored with
    std::string why;
    const auto date = CloudClockBuilder::ReadAnswer(text, clock, &why);
    if (!date) {
        FUZZ_CHECK(!why.empty(), "an unread answer gives no reason");
        return 0;
    }
    const CalendarTime::Fields f = CalendarTime::Split(*date);
    FUZZ_CHECK(f.year >= 1 && f.year <= 9999, "the web clock's year is " + std::to_string(f.year));
    FUZZ_CHECK(CalendarTime::Join(f) == date, "the web clock's moment is no real date-time");
    const int offset = CalendarTime::LocalOffsetMinutes();
    FUZZ_CHECK(
        CalendarTime::ParseRoundTrip(CalendarTime::ToRoundTrip(*date, offset), offset) == date,
        "the web clock's moment does not survive the stored form");
    return 0;
}
