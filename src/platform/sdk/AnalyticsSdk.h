#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// The analytics service as the game sees it: a dependency check that completes on a worker
// thread, a data-collection switch and event logging by name with optional parameters.
// Every call is safe from any thread. The game calls AnalyticsSdk; a service implements
// AnalyticsService and the app installs it (platform/sim holds the stand-in).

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

// What an analytics service implements; every call may come from any thread.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual bool analyticsCollectionEnabled() = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& params) = 0;
};

// The game's calls to the installed analytics service.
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

    // The app installs the service before the first frame; it must outlive every call.
    static void Install(AnalyticsService* service);

    // Checks (and where it can, fixes) the service's dependencies and calls `completion`
    // with the outcome on a worker thread. Returns at once.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion) {
        Service().CheckAndFixDependenciesAsync(std::move(completion));
    }

    static const AnalyticsApp& DefaultInstance();

    // Events logged while collection is off are dropped. On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled) {
        Service().SetAnalyticsCollectionEnabled(enabled);
    }
    static bool analyticsCollectionEnabled() { return Service().analyticsCollectionEnabled(); }

    // Throws std::runtime_error while the service is failing.
    static void LogEvent(const std::string& name) { LogEvent(name, {}); }
    static void LogEvent(const std::string& name, const std::string& parameterName, int value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
    static void LogEvent(const std::string& name, const std::string& parameterName, double value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
        Service().LogEvent(name, params);
    }

private:
    // Throws std::logic_error while none is installed.
    static AnalyticsService& Service();
};
