#pragma once
#include <memory>

namespace houseAds {
struct parseJSON;  // the house-ads feed record
}

// Values handed from one scene to another for the life of the process; never persisted.
class StaticData {
  public:
    StaticData() = delete;

    // The house-ads feed once it was downloaded and parsed; null until then.
    static inline std::shared_ptr<houseAds::parseJSON> JsonData;
    // Coins of the coin-gift notification that opened the game; 0 when none did.
    static inline int currentReward = 0;
};
