/*
 * Asks a list of web clocks for the date-time and keeps the outcome in static fields.
 * InitializeDate is a coroutine that requests one address after another; ReadAnswer turns a body
 * into a date by way of CloudClockResult::FromJson. The state, counters and error text are shared
 * by the whole process, so only one run should be under way at a time.
 */
#include "rewards/CloudClock.h"

#include <fmt/format.h>

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/WebAddress.h"
#include "platform/services/WebRequest.h"
#include "state/Settings.h"

std::optional<CloudClockResult> CloudClockResult::FromJson(const std::string& text,
                                                           std::string* error) {
    auto json = ParseJson(text, error);
    if (!json) return std::nullopt;
    // An array or a bare number is valid JSON too, but has no members to read.
    if (!json->is_object()) {
        if (error) *error = "the answer is not a JSON object";
        return std::nullopt;
    }
    CloudClockResult r;
    r.datetime = JsonString(*json, "datetime");
    r.currentDateTime = JsonString(*json, "currentDateTime");
    r.utcOffset = JsonString(*json, "utcOffset");
    r.dayOfTheWeek = JsonString(*json, "dayOfTheWeek");
    r.timeZoneName = JsonString(*json, "timeZoneName");
    r.currentFileTime = JsonDouble(*json, "currentFileTime");
    r.ordinalDate = JsonString(*json, "ordinalDate");
    r.serviceResponse = JsonString(*json, "serviceResponse");
    return r;
}

// Here error must point to a string, as the failure paths below write to it unchecked; FromJson
// also accepts null.
std::optional<CalendarTime::DateTime> CloudClockBuilder::ReadAnswer(const std::string& text,
                                                                    const CloudClock& clock,
                                                                    std::string* error) {
    auto result = CloudClockResult::FromJson(text, error);
    if (!result) return std::nullopt;
    // When the answer carries both members, currentDateTime wins.
    const std::string& stamp =
        result->currentDateTime.empty() ? result->datetime : result->currentDateTime;
    auto date =
        CalendarTime::ParseExact(stamp, clock.timeFormat, CalendarTime::LocalOffsetMinutes());
    if (!date) {
        // The answer may be any file a setting points at: say what is wrong, not what it holds.
        *error = stamp.empty() ? std::string("the answer has no time")
                               : fmt::format(
                                     "the time in the answer ({} characters) is not "
                                     "laid out as {}",
                                     stamp.size(), clock.timeFormat);
        return std::nullopt;
    }
    // The service's time plus the device clock's current second, as the calendar has always
    // kept it.
    const auto now = Services::clock().NowLocal();
    // An answer of 10:15:20 read at device second 42 becomes 10:16:02. Nothing is added when the
    // device clock gives no time.
    const CalendarTime::DateTime answer = *date + std::chrono::seconds(now ? now->second : 0);
    // Checked after the addition, since up to a minute more can carry a date that parsed past the
    // limit.
    if (answer > CalendarTime::kMaxValue) {
        *error = "the time in the answer is at the end of the calendar";
        return std::nullopt;
    }
    return answer;
}

namespace {

// Built anew for each attempt, so a changed limit applies from the next request on.
WebRequestOptions AnswerOptions() {
    WebRequestOptions o;
    o.connectTimeoutMs = CloudClockBuilder::connectTimeoutMs;
    o.totalTimeoutMs = CloudClockBuilder::totalTimeoutMs;
    o.maxBytes = CloudClockBuilder::maxAnswerBytes;
    return o;
}

void LogClockDate(CalendarTime::DateTime date) {
    const auto f = CalendarTime::Split(date);
    Debug::Log(fmt::format("Time Cloud Clock: {:04}/{:02}/{:02} {:02}:{:02}:{:02}", f.year, f.month,
                           f.day, f.hour, f.minute, f.second));
}

}  // namespace

// The list is taken by value so that it lives in the coroutine's frame across every wait.
Routine CloudClockBuilder::InitializeDate(std::vector<CloudClock> clocks, int maxRetries) {
    // The state stays Initializing for as long as consent is awaited. An empty list skips that
    // wait and ends as failed.
    currentState = Initializing;
    errorMessage.clear();
    // No web clock is asked before the player's consent.
    while (!clocks.empty() && !Settings::mayUseNetwork()) co_await Wait::Seconds(0.5f);
    for (serverClockIndex = 0; serverClockIndex < static_cast<int>(clocks.size());
         ++serverClockIndex) {
        const CloudClock clock = clocks[serverClockIndex];
        connectionRetries = 0;
        // maxRetries counts all attempts, the first included: 3 allows three failed requests
        // before the next clock, and 0 sends none.
        while (connectionRetries < maxRetries) {
            auto request = WebClient::Get(clock.url, AnswerOptions());
            co_await Wait::Request(request);
            if (request->result() != WebResult::Success) {
                ++connectionRetries;
                errorMessage = request->error();
                Debug::LogWarning(
                    fmt::format("Error Loading Cloud Clock {}. Retrying connection {}",
                                AddressForLog(clock.url), connectionRetries));
                continue;
            }
            // Preset because an empty body never reaches ReadAnswer, which otherwise supplies the
            // reason.
            std::string why = "the answer is empty";
            auto date =
                request->text().empty() ? std::nullopt : ReadAnswer(request->text(), clock, &why);
            if (!date) {
                errorMessage = why;
                Debug::LogError(fmt::format("Error Loading Cloud Clock: {} Error:{}",
                                            AddressForLog(clock.url), why));
                break;
            }
            cloudClockDate = *date;
            LogClockDate(cloudClockDate);
            // Set after the date, so whoever sees Initialized also finds cloudClockDate filled.
            currentState = Initialized;
            co_return;
        }
    }
    // An earlier failure's reason is kept; with several failures it is the last one's.
    if (errorMessage.empty()) errorMessage = "no web clock is set";
    currentState = FailedToInitialize;
}

// The time and size limits are not reset, so a test that changes them has to restore them itself.
void CloudClockBuilder::ResetForTests() {
    errorMessage.clear();
    cloudClockDate = {};
    currentState = NotInitialized;
    connectionRetries = 0;
    serverClockIndex = 0;
}
