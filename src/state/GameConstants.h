#pragma once
#include <string>

// Preference keys shared by several screens, and the starting spin count.
class GameConstants {
  public:
    GameConstants() = delete;

    // Base key of the moment the spin refill period last restarted.
    static inline const std::string spinTimeKey = "SpinTime";
    // Base key of the moment the daily-gift period last restarted.
    static inline const std::string DailyRewardTimeKey = "DailyRewardTime";
    // Flag key: set to 1 once the starting spins were given.
    static inline const std::string spinFirstTime = "spinFirstTime";
    // The starting spin count and the cap of the spin refill.
    static constexpr int totalSpins = 5;
};
