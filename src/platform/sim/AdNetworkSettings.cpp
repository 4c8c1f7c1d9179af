#include "platform/sim/AdNetworkSettings.h"

#include <algorithm>

#include "platform/services/GameConfig.h"

AdNetworkSettings AdNetworkSettings::Read(const std::string& prefix) {
    const GameConfig& config = GameConfig::Get();
    AdNetworkSettings s;
    s.loadDelay = static_cast<float>(std::max(0.0, config.Number(prefix + "LoadDelay", 1.0)));
    s.fillRate = std::clamp(config.Number(prefix + "FillRate", 1.0), 0.0, 1.0);
    s.videoLength = static_cast<float>(std::max(0.0, config.Number(prefix + "VideoLength", 5.0)));
    return s;
}
