/*
 * Thins out repeated failure messages by counting them per source and error text. The first
 * failure is logged at once, later ones only as totals when the count reaches a power of ten, when
 * the source works again or when a summary is asked for.
 */
#include "platform/services/WebFailureLog.h"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace {

struct Kind {
    LogLevel level = LogLevel::Info;
    long long count = 0;   // failures of this kind since it was first logged
    long long logged = 0;  // the count the last summary showed
};

// Keyed by source, then error text.
using Kinds = std::map<std::string, std::map<std::string, Kind>>;

Kinds& State() {
    static Kinds kinds;
    return kinds;
}

bool PowerOfTen(long long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

std::string Line(const std::string& source, const std::string& error) {
    return error.empty() ? source : source + ": " + error;
}

void LogCount(const std::string& source, const std::string& error, Kind& k, const char* when) {
    // Skips totals already shown, and a single failure, which Failed has logged itself.
    if (k.count == k.logged || k.count < 2) return;
    Debug::Write(k.level, fmt::format("{} ({} times{})", Line(source, error), k.count, when));
    k.logged = k.count;
}

}  // namespace

void WebFailureLog::Failed(const std::string& source, const std::string& error, LogLevel level) {
    Kind& k = State()[source][error];
    k.level = level;
    if (++k.count == 1) {
        Debug::Write(level, Line(source, error));
        k.logged = 1;
    } else if (PowerOfTen(k.count)) {
        LogCount(source, error, k, " so far");
    }
}

void WebFailureLog::Worked(const std::string& source) {
    auto it = State().find(source);
    if (it == State().end()) return;
    for (auto& [error, k] : it->second) LogCount(source, error, k, " before it worked again");
    // Forgetting the source makes its next failure count as a first one, logged at once.
    State().erase(it);
}

void WebFailureLog::Summarize() {
    // Counts are kept, so a second call writes only kinds that failed again since.
    for (auto& [source, errors] : State())
        for (auto& [error, k] : errors) LogCount(source, error, k, " in all");
}

void WebFailureLog::ResetForTests() {
    State().clear();
}
