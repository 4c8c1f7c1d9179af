// A stored CustomTime (six ints under one base key, as the spin and daily-gift timers keep
// their start) read by the reward timers (TimeManager) with the device clock anywhere within
// 68 years of today and any period. Whatever is stored, the timers count no negative number
// of periods, answer "" exactly when a period has passed or a countdown text otherwise, and
// leave a real moment stored behind them.
#include "fuzz/FuzzSupport.h"
#include "state/PlayerData.h"
#include "state/TimeManager.h"

namespace {
const LocalDateTime kToday{2026, 12, 24, 9, 30, 0};
const char* kKey = "SpinTime";

// "[-][d.]hh:mm:ss" with hours below 24 and minutes and seconds below 60.
bool IsCountdown(const std::string& text) {
    size_t from = text.rfind('-', 0) == 0 ? 1 : 0;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        if (dot == from || text.find_first_not_of("0123456789", from) != dot) return false;
        from = dot + 1;
    }
    const std::string clock = text.substr(from);
    if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':') return false;
    for (size_t i : {0, 1, 3, 4, 6, 7})
        if (clock[i] < '0' || clock[i] > '9') return false;
    return clock.substr(0, 2) < "24" && clock[3] < '6' && clock[6] < '6';
}

bool IsReal(const CustomTime& t) {
    return IsValidDateTime({t.year, t.month, t.date, t.hour, t.min, t.seconds});
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Platform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes bytes(data, size);
    const int32_t clockOffset = bytes.Take<int32_t>();
    // The authored periods are 5 and 240 minutes; any other int is tried too.
    const uint8_t choice = bytes.Take<uint8_t>();
    const int32_t anyPeriod = bytes.Take<int32_t>();
    const int period = choice % 4 == 0 ? 5 : choice % 4 == 1 ? 240 : anyPeriod;
    CustomTime stored;
    stored.year = bytes.Take<int32_t>();
    stored.month = bytes.Take<int32_t>();
    stored.date = bytes.Take<int32_t>();
    stored.hour = bytes.Take<int32_t>();
    stored.min = bytes.Take<int32_t>();
    stored.seconds = bytes.Take<int32_t>();
    const int32_t waitSeconds = bytes.Take<int32_t>();

    Services::SetPrefs(MakeMemoryPrefStore());
    ManualClock& clock = *Services::manualClock();
    clock.Set(kToday);
    clock.Advance(clockOffset);
    PrefStore& prefs = Services::prefs();
    prefs.SetInt(std::string(kKey) + "_year", stored.year);
    prefs.SetInt(std::string(kKey) + "_month", stored.month);
    prefs.SetInt(std::string(kKey) + "_date", stored.date);
    prefs.SetInt(std::string(kKey) + "_hour", stored.hour);
    prefs.SetInt(std::string(kKey) + "_min", stored.min);
    prefs.SetInt(std::string(kKey) + "_seconds", stored.seconds);
    const CustomTime read = PlayerData::GetTime(kKey);
    FUZZ_CHECK(read == stored, "the record does not read back as stored");

    // The key form, as the spin wheel and the daily gift ask it once a second.
    bool ready = false;
    int periods = 0;
    std::string text = TimeManager::GetTimeDifrance(ready, periods, kKey, period);
    FUZZ_CHECK(periods >= 0, "counted " + std::to_string(periods) + " periods");
    FUZZ_CHECK(ready == text.empty(), "ready and the countdown '" + text + "' disagree");
    FUZZ_CHECK(ready || IsCountdown(text), "'" + text + "' is no countdown");
    // Beyond 68 years the count stops at the int range, so only the authored periods count
    // at least one period whenever they are ready.
    if (ready && period <= 240) FUZZ_CHECK(periods >= 1, "ready without a whole period");
    if (period > 0)
        FUZZ_CHECK(IsReal(PlayerData::GetTime(kKey)), "the timer left no real moment stored");

    // The record forms.
    ready = false;
    periods = 0;
    text = TimeManager::GetTimeDifrance(ready, periods, read, period);
    FUZZ_CHECK(periods >= 0, "the record form counted " + std::to_string(periods));
    FUZZ_CHECK(ready == text.empty() && (ready || IsCountdown(text)),
               "the record form answered '" + text + "'");
    CustomTime next = read;
    ready = false;
    periods = 0;
    text = TimeManager::GetTimeDifrance(ready, periods, next, read, period);
    FUZZ_CHECK(periods >= 0 && ready == text.empty() && (ready || IsCountdown(text)),
               "the restarting form answered '" + text + "'");
    if (ready) FUZZ_CHECK(IsReal(next), "the restarting form handed back no real moment");

    const TimeManager::TimeSpan passed = TimeManager::TimePassed(read);
    if (!IsReal(read) || read.date == 0) FUZZ_CHECK(passed.count() == 0, "an unset record aged");
    TimeManager::TimeRemaining(read, waitSeconds);
    FUZZ_CHECK(IsCountdown(TimeManager::GetTimeSpanDifranceInString(passed)),
               "the span text of " + std::to_string(passed.count()) + " s");
    TimeManager::ToString(read);
    return 0;
}
