#pragma once
#include <vector>

#include "platform/sdk/TimedRewards.h"

// The timed-reward stand-in: a fixed prize table; claiming a prize raises the prize-claim
// event with its index, as the framework's timer does when its wait is over.
class TimedRewardsSim : public TimedRewards {
public:
    TimedRewardsSim();
    TimedRewardPrize GetPrize(int index) const override;
    int prizeCount() const override { return static_cast<int>(prizes_.size()); }
    // The player claims prize `index`; false (nothing raised) for an index outside the table.
    bool Claim(int index);

private:
    std::vector<TimedRewardPrize> prizes_;
};
