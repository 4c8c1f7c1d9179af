#pragma once
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

// The stand-in of the analytics service: it appends one JSON line per event to
// analytics.jsonl in the data directory and keeps the latest events in memory. Its controls
// are for the app and tests; the game only sees AnalyticsSdk.
class AnalyticsStandIn {
public:
    AnalyticsStandIn() = delete;

    // The service to install into AnalyticsSdk.
    static AnalyticsService& service();

    // Waits until every started check has completed (releasing held checks first). Called at
    // shutdown and by tests; never blocks on the main thread's work.
    static void WaitForPendingForTests();

    // The latest events collected, oldest first (at most kRecentEvents).
    static constexpr size_t kRecentEvents = 256;
    static std::vector<AnalyticsEvent> RecentEvents();

    // The outcome that later checks report (Available unless set).
    static void SetDependencyOutcome(DependencyStatus status);
    // While held, started checks do not complete until released (or WaitForPendingForTests).
    static void HoldChecks(bool hold);
    // While failing, LogEvent throws.
    static void FailEvents(bool fail);
    // Waits for pending checks, forgets the events and restores every control and switch.
    static void ResetForTests();
};
