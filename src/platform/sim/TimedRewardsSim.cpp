/*
 * Serves prizes from a fixed four-entry table and raises onClaimPrize for a claim;
 * TimedRewards::Instance gives callers this simulation as the one shared timer.
 */
#include "platform/sim/TimedRewardsSim.h"

TimedRewardsSim::TimedRewardsSim()
    : prizes_{{"coins", 50}, {"coins", 100}, {"spins", 1}, {"coins", 250}} {}

TimedRewardPrize TimedRewardsSim::GetPrize(int index) const {
    // An index outside 0 to 3 gives a default prize.
    if (index < 0 || index >= prizeCount()) return {};
    return prizes_[static_cast<size_t>(index)];
}

bool TimedRewardsSim::Claim(int index) {
    if (index < 0 || index >= prizeCount()) return false;
    onClaimPrize.Invoke(index);
    return true;
}

TimedRewards& TimedRewards::Instance() {
    static TimedRewardsSim timer;
    return timer;
}
