#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The analytics service as the game sees it: a dependency check that completes on a worker
// thread, a data-collection switch and event logging by name with optional parameters.
// This stand-in appends one JSON line per event to analytics.jsonl in the data directory
// and keeps the latest events in memory. Every call is safe from any thread.

// What the dependency check reports.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

// One event parameter: an integer, a floating-point number or a string.
struct AnalyticsParameter {
    using Value = std::variant<int64_t, double, std::string>;
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> params;
    double time = 0.0;  // wall-clock seconds since the Unix epoch
};

// The service's default application, which owns the collection switch.
struct AnalyticsApp {
    std::string name;
};

class AnalyticsSdk {
public:
    AnalyticsSdk() = delete;

    // Predefined event and parameter names.
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventJoinGroup = "join_group";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterGroupId = "group_id";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterCharacter = "character";

    // Checks (and where it can, fixes) the service's dependencies and calls `completion`
    // with the outcome on a worker thread. Returns at once.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion);
    // Waits until every started check has completed (releasing held checks first). Called at
    // shutdown and by tests; never blocks on the main thread's work.
    static void WaitForPendingForTests();

    static const AnalyticsApp& DefaultInstance();

    // Events logged while collection is off are dropped. On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();

    // Throws std::runtime_error while the service is failing (see FailEvents).
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, int value);
    static void LogEvent(const std::string& name, const std::string& parameterName, double value);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& value);
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params);

    // The latest events collected, oldest first (at most kRecentEvents).
    static constexpr size_t kRecentEvents = 256;
    static std::vector<AnalyticsEvent> RecentEvents();

    // Test controls.
    // The outcome that later checks report (Available unless set).
    static void SetDependencyOutcome(DependencyStatus status);
    // While held, started checks do not complete until released (or WaitForPendingForTests).
    static void HoldChecks(bool hold);
    // While failing, LogEvent throws.
    static void FailEvents(bool fail);
    // Waits for pending checks, forgets the events and restores every control and switch.
    static void ResetForTests();
};
