#include "app/DataErasureSteps.h"

#include <filesystem>
#include <system_error>

#include "platform/desktop/ArtCache.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sim/NotificationToast.h"
#include "state/DataErasure.h"

namespace fs = std::filesystem;

namespace {
// "" when the path is gone (or never was), else why it stays.
std::string Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return ec ? ec.message() : "";
}
}  // namespace

void WireDataErasure(const std::string& dataDir, const std::string& cacheDir) {
    DataErasure::ClearSteps();
    DataErasure::AddStep("the reminders", [] {
        auto& service = LocalNotifications::service();
        service.CancelAllScheduledNotifications();
        service.CancelAllDisplayedNotifications();
        NotificationToast::Reset();
        return std::string();
    });
    DataErasure::AddStep("the analytics queue",
                         [dataDir] { return Remove(dataDir + "/analytics.jsonl"); });
    if (!cacheDir.empty())
        // Only the art cache's own entries: the directory may hold other things of ours.
        DataErasure::AddStep("the art cache", [cacheDir] { return ArtCache(cacheDir).Clear(); });
}
