/*
 * Runs the dependency check at the start and takes its answer on another thread. The callback
 * holds a shared link instead of the handler, so it can finish after the handler is gone. A
 * successful check raises a static flag, which belongs to no single handler and stays up when one
 * is destroyed. The example events go straight to the service without testing that flag.
 */
#include "feedback/FireBaseSignInHandler.h"

#include <mutex>

#include "platform/services/Log.h"

// Shared by the handler and its pending callbacks. Once a callback can hold it, owner is touched
// only under the mutex; null means the handler is gone.
struct FireBaseSignInHandler::Link {
    std::mutex mutex;
    FireBaseSignInHandler* owner = nullptr;
};

FireBaseSignInHandler::FireBaseSignInHandler() : link_(std::make_shared<Link>()) {
    link_->owner = this;
}

FireBaseSignInHandler::~FireBaseSignInHandler() {
    // Waits for a callback that is just writing the status, so the handler cannot vanish under it;
    // later callbacks find null.
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->owner = nullptr;
}

void FireBaseSignInHandler::Start() {
    InitializeAnalytics();
}

void FireBaseSignInHandler::InitializeAnalytics() {
    // Lowered before the check begins, so events are dropped until this check succeeds, even if an
    // earlier one had raised the flag.
    isInitialize = false;
    // A local copy lets the lambda capture the link and not `this`.
    std::shared_ptr<Link> link = link_;
    AnalyticsSdk::CheckAndFixDependenciesAsync(
        [link](DependencyStatus status) { OnDependenciesChecked(link, status); });
}

void FireBaseSignInHandler::OnDependenciesChecked(const std::shared_ptr<Link>& link,
                                                  DependencyStatus status) {
    {
        // The lock covers only the status write. The service calls below run without it, and also
        // when the handler is gone.
        std::lock_guard<std::mutex> lock(link->mutex);
        if (link->owner) link->owner->dependencyStatus = status;
    }
    if (status == DependencyStatus::Available) {
        Debug::Log("Enabling data collection.");
        // The default application owns the collection switch; no user properties are set.
        AnalyticsSdk::DefaultInstance();
        AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
        // Raised after collection is switched on, so a sender on another thread that reads true
        // does not come too early.
        isInitialize = true;
        Debug::Log("Set user properties.");
    } else {
        Debug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                        ToString(status));
    }
}

void FireBaseSignInHandler::DebugLog(const std::string& s) {
    Debug::Log(s);
}

void FireBaseSignInHandler::AnalyticsLogin() {
    DebugLog("Logging a login event.");
    AnalyticsSdk::LogEvent(AnalyticsSdk::kEventLogin);
}

void FireBaseSignInHandler::AnalyticsProgress() {
    DebugLog("Logging a progress event.");
    // Widening keeps the float's rounding: about 0.400000006 is sent, not 0.4.
    AnalyticsSdk::LogEvent("progress", "percent", static_cast<double>(0.4f));
}

void FireBaseSignInHandler::AnalyticsScore() {
    DebugLog("Logging a post-score event.");
    AnalyticsSdk::LogEvent(AnalyticsSdk::kEventPostScore, AnalyticsSdk::kParameterScore, 42);
}

void FireBaseSignInHandler::AnalyticsGroupJoin() {
    DebugLog("Logging a group join event.");
    AnalyticsSdk::LogEvent(AnalyticsSdk::kEventJoinGroup, AnalyticsSdk::kParameterGroupId,
                           std::string("spoon_welders"));
}

void FireBaseSignInHandler::AnalyticsLevelUp() {
    DebugLog("Logging a level up event.");
    AnalyticsSdk::LogEvent(AnalyticsSdk::kEventLevelUp,
                           {
                               AnalyticsParameter(AnalyticsSdk::kParameterLevel, 5),
                               AnalyticsParameter(AnalyticsSdk::kParameterCharacter, "mrspoon"),
                               AnalyticsParameter("hit_accuracy", static_cast<double>(3.14f)),
                           });
}
