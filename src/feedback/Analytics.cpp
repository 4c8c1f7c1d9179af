/*
 * Both public calls settle the name and end in one sender, which drops the event while the
 * handler's flag is down and keeps exceptions from the caller.
 */
#include "feedback/Analytics.h"

#include "feedback/FireBaseSignInHandler.h"
#include "platform/sdk/AnalyticsSdk.h"

namespace {
std::string Trim(const std::string& s) {
    constexpr const char* kSpace = " \t\n\r\f\v";
    const size_t first = s.find_first_not_of(kSpace);
    // Blank or empty text ends here; otherwise substr would be given npos and throw.
    if (first == std::string::npos) return {};
    const size_t last = s.find_last_not_of(kSpace);
    // For " tap " first is 1 and last is 3, so 3 characters are kept.
    return s.substr(first, last - first + 1);
}

void Send(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    if (!FireBaseSignInHandler::isInitialize) return;
    try {
        AnalyticsSdk::LogEvent(name, params);
    } catch (...) {
        // The game carries on without the event.
    }
}
}  // namespace

void LogAnalyticsEvent(const std::string& name, bool trim) {
    Send(trim ? Trim(name) : name, {});
}

void LogAnalyticsEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
    Send(Trim(name), params);
}
