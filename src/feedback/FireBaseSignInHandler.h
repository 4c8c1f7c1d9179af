#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/AnalyticsSdk.h"

// Starts the analytics service before its first frame: checks the service's dependencies
// and, when they are available, switches collection on and raises isInitialize. Every
// sender tests isInitialize; events sent while it is false are dropped.
class FireBaseSignInHandler : public Component {
public:
    FireBaseSignInHandler();
    ~FireBaseSignInHandler() override;

    // Set by the check's completion, which runs on a worker thread of the service.
    static inline std::atomic<bool> isInitialize{false};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

    void Start() override;
    void OnDestroy() override {}

    void DebugLog(const std::string& s);

    // Example events; nothing in the game sends them.
    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();

private:
    // Lets a late completion find out whether the handler is still there.
    struct Link;
    void InitializeAnalytics();
    static void OnDependenciesChecked(const std::shared_ptr<Link>& link, DependencyStatus status);

    std::shared_ptr<Link> link_;
};
