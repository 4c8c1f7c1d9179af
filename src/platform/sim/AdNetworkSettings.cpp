#include "platform/sim/AdNetworkSettings.h"

#include <algorithm>

#include "platform/services/GameConfig.h"

namespace {
// Seconds from 0 to an hour: a larger number (1e300 becomes an infinite float) would leave an
// ad loading, or a video playing, for ever.
float Seconds(const GameConfig& config, const std::string& key, double def) {
    return static_cast<float>(
        std::clamp(config.Number(key, def), 0.0, AdNetworkSettings::kMaxSeconds));
}
}  // namespace

AdNetworkSettings AdNetworkSettings::Read(const std::string& prefix) {
    const GameConfig& config = GameConfig::Get();
    AdNetworkSettings s;
    s.loadDelay = Seconds(config, prefix + "LoadDelay", 1.0);
    s.fillRate = std::clamp(config.Number(prefix + "FillRate", 1.0), 0.0, 1.0);
    s.videoLength = Seconds(config, prefix + "VideoLength", 5.0);
    return s;
}
