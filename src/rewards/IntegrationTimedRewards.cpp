/*
 * Listens for claimed prizes while enabled and adds each amount to a stored total. OnDisable
 * removes the same object and method pair that OnEnable added.
 */
#include "rewards/IntegrationTimedRewards.h"

#include "platform/sdk/TimedRewards.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

void IntegrationTimedRewards::OnEnable() {
    TimedRewards::Instance().onClaimPrize.Add(this,
                                              &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::OnDisable() {
    TimedRewards::Instance().onClaimPrize.Remove(
        this, &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    TimedRewardPrize prize = TimedRewards::Instance().GetPrize(index);
    Debug::Log(prize.unit);
    Debug::Log(std::to_string(prize.amount));
    // A total not stored yet counts as 0; 120 stored and a prize of 30 give 150.
    PlayerData::SetInt("MY_REWARD_KEY",
                       SaturatingAdd(PlayerData::GetInt("MY_REWARD_KEY", 0), prize.amount));
    Services::prefs().Save();
}
