/*
 * Sets a prize's coin amount, records it as owed when a round draws the prize, and shows the prize
 * when it is won. From Stake until ReleaseStake, staked_ keeps a late random pick from changing an
 * amount already added to the debt.
 */
#include "rewards/minigame/MiniGame_Reward.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "rewards/minigame/MiniGame.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/UiPlacement.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

void MiniGame_Reward::Start() {
    StartCoroutine(PickAmount());
}

Routine MiniGame_Reward::PickAmount() {
    co_await Wait::Seconds(Random::Range(0.01f, 1.0f));
    // The integer draw leaves out its upper bound: 10 gives 100 coins, 99 gives 990.
    const int amount = 10 * Random::Range(10, 100);
    if (!staked_) CoinRewardAmount = amount;
}

void MiniGame_Reward::Stake(PrefBatch& batch) {
    staked_ = true;
    // Adds to any earlier debt instead of replacing it: 200 owed and a prize of 150 make 350.
    batch.SetInt(kPrizeOwedKey,
                 SaturatingAdd(PlayerData::GetInt(kPrizeOwedKey, 0), CoinRewardAmount));
}

bool MiniGame_Reward::ReleaseStake() {
    const bool was = staked_;
    staked_ = false;
    return was;
}

void MiniGame_Reward::Execute(MiniGame* game, Transform* parent) {
    Show(parent);
    if (_EndGame && game && game->_Controller) game->_Controller->StopGame();
    _OnRewarded.Invoke(this);
}

void MiniGame_Reward::Show(Transform* parent) {
    gameObject()->SetActive(true);
    if (_AttachToCaller && parent) MoveOnto(transform(), *parent);
}

void MiniGame_Reward::Hide() {
    gameObject()->SetActive(false);
}
