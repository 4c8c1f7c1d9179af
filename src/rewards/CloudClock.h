#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "rewards/CalendarTime.h"

// The web clock the seven-day calendar asks at start-up: a world-time service answering
// JSON. Its answer only decides whether start-up reports success; the calendar itself always
// runs on the device clock.

// One web clock to try.
struct CloudClock {
    std::string name;
    std::string url;
    // The layout of the answer's date-time (see CalendarTime::ParseExact).
    std::string timeFormat = "yyyy-MM-dd'T'HH:mm:ss.ffffffzzz";
};

// The answer of a world-time service; members missing from the JSON read empty or zero.
struct CloudClockResult {
    std::string datetime;
    std::string currentDateTime;
    std::string utcOffset;
    std::string dayOfTheWeek;
    std::string timeZoneName;
    double currentFileTime = 0.0;
    std::string ordinalDate;
    std::string serviceResponse;

    // nullopt, with the reason in error, for text that is not a JSON object.
    static std::optional<CloudClockResult> FromJson(const std::string& text, std::string* error);
};

// The web clock of this process: asked once, its outcome kept for every calendar.
class CloudClockBuilder {
public:
    enum State { NotInitialized = 0, Initializing = 1, Initialized = 2, FailedToInitialize = 3 };

    static inline std::string errorMessage;
    static inline CalendarTime::DateTime cloudClockDate{};
    static inline State currentState = NotInitialized;
    static inline int connectionRetries = 0;
    static inline int serverClockIndex = 0;
    // Per attempt: connection and whole-answer time limits, and the largest answer read.
    static inline long connectTimeoutMs = 5000;
    static inline long totalTimeoutMs = 10000;
    static inline size_t maxAnswerBytes = 64 * 1024;

    // Tries the clocks in order, each up to maxRetries times on request errors; an answer
    // that is empty or unreadable moves on to the next clock. Ends Initialized with
    // cloudClockDate set, or FailedToInitialize with errorMessage set.
    static Routine InitializeDate(std::vector<CloudClock> clocks, int maxRetries);
    // The local date-time of an answer, or nullopt with the reason.
    static std::optional<CalendarTime::DateTime> ReadAnswer(const std::string& text,
                                                            const CloudClock& clock,
                                                            std::string* error);
    // Back to NotInitialized (tests).
    static void ResetForTests();
};
