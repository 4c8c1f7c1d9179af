#pragma once
#include "platform/engine/Component.h"

// Credits each prize claimed from the timed-reward framework to the running total
// "MY_REWARD_KEY", while enabled.
class IntegrationTimedRewards : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnClaimPrizeTimedRewards(int index);
};
