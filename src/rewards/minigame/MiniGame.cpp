/*
 * Holds the prizes in play and draws from them by weight. ApplyLayout rebuilds mRewards from the
 * hierarchy, GetRandomReward takes the drawn prize out, and SetRewardPriority adds or removes one
 * by its weight. TryPlayingRound goes through the controller when there is one, which calls back
 * into StakeRound and StartRound.
 */
#include "rewards/minigame/MiniGame.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"

void MiniGame::OnEnable() {
    if (_SetupGameOnEnable) Invoke(&MiniGame::SetupGame, "SetupGame", 0.0f);
}

void MiniGame::SetupGame() {
    ApplyLayout();
    _OnStart.Invoke();
}

std::vector<MiniGame_Reward*> MiniGame::AllRewards() const {
    std::vector<MiniGame_Reward*> all;
    if (!_Rewards) return all;
    for (Transform* child : _Rewards->children())
        for (MiniGame_Reward* r :
             child->gameObject()->GetComponentsInChildren<MiniGame_Reward>(true))
            all.push_back(r);
    return all;
}

void MiniGame::ApplyLayout() {
    mRewards = AllRewards();
    FilterRewards();
    // Hiding comes before the weight filter, so prizes without weight are hidden too.
    for (MiniGame_Reward* r : mRewards) r->Hide();
    std::erase_if(mRewards, [](MiniGame_Reward* r) { return r->Probability <= 0; });
}

int MiniGame::LargestPrize() const {
    int most = 0;
    for (const MiniGame_Reward* r : mRewards) most = std::max(most, r->CoinRewardAmount);
    return most;
}

MiniGame_Reward* MiniGame::GetRandomReward() {
    if (mRewards.empty()) return nullptr;
    // Each choice beyond the prizes in play adds a weight of 1. With 9 choices and two prizes of
    // weights 1 and 2, empty is 7 and total is 10: a draw of 0.5 wins the first, 2.5 wins the
    // second, and 8 leaves 5 and returns null.
    const int empty = std::max(0, NumChoices() - static_cast<int>(mRewards.size()));
    float total = static_cast<float>(empty);
    for (MiniGame_Reward* r : mRewards) total += r->Probability;
    float left = Random::Range(0.0f, total);
    for (auto it = mRewards.begin(); it != mRewards.end(); ++it) {
        left -= (*it)->Probability;
        if ((*it)->Probability > 0 && left <= 0) {
            MiniGame_Reward* drawn = *it;
            mRewards.erase(it);
            return drawn;
        }
    }
    // The draw fell into the share of the empty choices.
    return nullptr;
}

void MiniGame::TryPlayingRound() {
    if (_Controller)
        _Controller->ValidateRound();
    else
        StartRound();
}

void MiniGame::SetRewardPriority(const std::string& RewardName, float Probability) {
    auto named = [&](MiniGame_Reward* r) { return r->gameObject()->name() == RewardName; };
    auto inPlay = std::find_if(mRewards.begin(), mRewards.end(), named);
    MiniGame_Reward* reward = inPlay != mRewards.end() ? *inPlay : nullptr;
    // Prizes already won or without weight are not in mRewards, so the whole hierarchy is
    // searched. A won prize given a weight above 0 can be won again.
    if (!reward) {
        const std::vector<MiniGame_Reward*> all = AllRewards();
        auto found = std::find_if(all.begin(), all.end(), named);
        if (found == all.end()) return;
        reward = *found;
    }
    reward->Probability = Probability;
    if (Probability > 0 && inPlay == mRewards.end()) mRewards.push_back(reward);
    if (Probability <= 0 && inPlay != mRewards.end()) mRewards.erase(inPlay);
}

void MiniGame::EnableGameObject(GameObject* object) {
    if (object) object->SetActive(true);
}

void MiniGame::DeactivateGameObject(GameObject* object) {
    if (object) object->SetActive(false);
}
