#pragma once
#include <string>

#include "platform/engine/CallbackList.h"

// The timed-reward framework as the game reaches it: one shared timer whose prizes the
// player claims, a prize-claim event with the prize's index, and the prize table.
struct TimedRewardPrize {
    std::string unit;  // what the prize is counted in ("coins", "spins", ...)
    int amount = 0;
};

class TimedRewards {
public:
    virtual ~TimedRewards() = default;
    // Raised with the index of the prize the player claimed.
    CallbackList<int> onClaimPrize;
    // The prize at `index`; an empty prize (no unit, 0) for an index outside the table.
    virtual TimedRewardPrize GetPrize(int index) const = 0;
    virtual int prizeCount() const = 0;

    // The shared timer instance.
    static TimedRewards& Instance();
};
