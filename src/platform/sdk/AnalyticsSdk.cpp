/*
 * Holds the installed service as an atomic pointer, so Install and calls from other threads need
 * no lock. The forwarding calls of AnalyticsSdk reach it through Service(), so Install must come
 * first. The pointer is not owned here.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <stdexcept>

namespace {
std::atomic<AnalyticsService*>& Installed() {
    static std::atomic<AnalyticsService*> service{nullptr};
    return service;
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "UnavailableOther";
}

const AnalyticsApp& AnalyticsSdk::DefaultInstance() {
    static const AnalyticsApp app{"[DEFAULT]"};
    return app;
}

void AnalyticsSdk::Install(AnalyticsService* service) {
    Installed().store(service);
}

AnalyticsService& AnalyticsSdk::Service() {
    // Loaded once, so the check and the returned reference concern the same service even if
    // Install runs in between.
    AnalyticsService* service = Installed().load();
    if (!service)
        throw std::logic_error("No analytics service installed. Did the app call WirePlatform()?");
    return *service;
}
