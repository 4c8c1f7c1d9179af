#include "app/DataErasureSteps.h"

#include <filesystem>
#include <system_error>

#include "platform/sdk/LocalNotifications.h"
#include "platform/sim/NotificationToast.h"
#include "state/DataErasure.h"

namespace fs = std::filesystem;

namespace {
// "" when the path is gone (or never was), else why it stays.
std::string Remove(const std::string& path, bool tree) {
    std::error_code ec;
    if (tree)
        fs::remove_all(path, ec);
    else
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
                         [dataDir] { return Remove(dataDir + "/analytics.jsonl", false); });
    if (!cacheDir.empty())
        DataErasure::AddStep("the art cache", [cacheDir] { return Remove(cacheDir, true); });
}
