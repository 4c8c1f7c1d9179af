#include "rewards/minigame/TreasureHunt.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/services/Random.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"
#include "rewards/minigame/TreasureHunt_Slot.h"

void TreasureHunt::Start() {
    StartCoroutine(PickAmounts());
}

Routine TreasureHunt::PickAmounts() {
    if (!_Rewards) co_return;
    // The children as they are now: a prize moved or destroyed meanwhile is skipped.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : _Rewards->children()) children.emplace_back(child->gameObject());
    for (const Ref<GameObject>& child : children) {
        if (!child) continue;
        MiniGame_Reward* prize = child->GetComponent<MiniGame_Reward>();
        if (!prize) continue;
        if (!prize->staked()) prize->CoinRewardAmount = 10 * Random::Range(10, 150);
        co_await Wait::Seconds(0.1f);
    }
}

std::vector<TreasureHunt_Slot*> TreasureHunt::AllSlots() const {
    std::vector<TreasureHunt_Slot*> all;
    if (_Slots)
        for (Transform* child : _Slots->children())
            for (TreasureHunt_Slot* s :
                 child->gameObject()->GetComponentsInChildren<TreasureHunt_Slot>(true))
                all.push_back(s);
    return all;
}

bool TreasureHunt::AnyOpening() const {
    for (TreasureHunt_Slot* s : AllSlots())
        if (s->opening()) return true;
    return false;
}

void TreasureHunt::ApplyLayout() {
    const std::vector<TreasureHunt_Slot*> all = AllSlots();
    // A chest still opening hands out its prize before the chests are laid out again: the
    // player sees it and is paid before the new round, not at the next visit.
    for (TreasureHunt_Slot* s : all) s->FinishOpening();
    MiniGame::ApplyLayout();
    mSlots = all;
    const int count = static_cast<int>(all.size());
    FilterSlots(_InitialSlots < 0 ? count : std::min(_InitialSlots, count));
    for (TreasureHunt_Slot* s : all) {
        const bool inPlay = IsClosed(s);
        s->gameObject()->SetActive(inPlay);
        if (inPlay) s->Reset();
    }
    mCurrentSlot = nullptr;
}

void TreasureHunt::FilterSlots(int numSlots) {
    if (numSlots < static_cast<int>(mSlots.size())) mSlots.resize(std::max(numSlots, 0));
}

void TreasureHunt::FilterRewards() {
    if (_MaxRewardsPerGame >= 0 && static_cast<int>(mRewards.size()) > _MaxRewardsPerGame)
        mRewards.resize(_MaxRewardsPerGame);
}

int TreasureHunt::NumChoices() {
    return static_cast<int>(mSlots.size());
}

bool TreasureHunt::CanPlayAnotherRound() {
    return !mSlots.empty();
}

bool TreasureHunt::CanOpen(const TreasureHunt_Slot* slot) const {
    return slot && IsClosed(slot) && !AnyOpening() && (!_Controller || _Controller->mIsPlaying);
}

bool TreasureHunt::IsClosed(const TreasureHunt_Slot* slot) const {
    return std::find(mSlots.begin(), mSlots.end(), slot) != mSlots.end();
}

void TreasureHunt::OnSlotSelected(TreasureHunt_Slot* slot) {
    // An open chest (or one not in this game) has nothing left to play for: no round, no
    // spins spent, no second prize.
    if (!slot || !IsClosed(slot)) return;
    // One round at a time: a tap while a chest opens does nothing, so a round is staked only
    // once the one before it has handed out its prize.
    if (AnyOpening()) return;
    mCurrentSlot = slot;
    TryPlayingRound();
}

void TreasureHunt::StakeRound(PrefBatch& batch) {
    if (!mCurrentSlot || !IsClosed(mCurrentSlot)) return;
    // Drawn while the chest still counts among the closed ones: with three prizes in five
    // chests, two of the five are empty, so the first chest holds a prize three times in five.
    mRewardsBeforeStake = mRewards;
    mStakedPrize = GetRandomReward();
    mStaked = true;
    if (mStakedPrize) mStakedPrize->Stake(batch);
}

void TreasureHunt::CancelRound() {
    if (mStaked && mStakedPrize) {
        mStakedPrize->ReleaseStake();
        mRewards = mRewardsBeforeStake;
    }
    mStaked = false;
    mStakedPrize = nullptr;
    mCurrentSlot = nullptr;
}

void TreasureHunt::StartRound() {
    TreasureHunt_Slot* slot = mCurrentSlot;
    MiniGame_Reward* prize = mStaked ? mStakedPrize : nullptr;
    const bool staked = mStaked;
    mStaked = false;
    mStakedPrize = nullptr;
    if (!slot || !IsClosed(slot)) return;
    if (!staked) prize = GetRandomReward();
    std::erase(mSlots, slot);
    slot->Open(_Controller, prize);
    mCurrentSlot = nullptr;
}
