#pragma once
#include <vector>

#include "platform/engine/Routine.h"
#include "rewards/minigame/MiniGame.h"

class TreasureHunt_Slot;

// A mini-game whose choices are chests: the player taps a closed chest, the controller lets
// the round be played (free, paid in spins, or refused), and the chest opens on a prize drawn
// by weight, or empty. A chest that is open already starts no round, and no chest starts one
// while another opens. The game is over when no chest is closed.
class TreasureHunt : public MiniGame {
public:
    // Its descendants are the chests.
    Transform* _Slots = nullptr;
    // Chests in play per game; -1: all of them.
    int _InitialSlots = -1;
    // Prizes in play per game, the first ones in hierarchy order; -1: no limit.
    int _MaxRewardsPerGame = -1;
    // The chests still closed.
    std::vector<TreasureHunt_Slot*> mSlots;
    // The chest being opened.
    TreasureHunt_Slot* mCurrentSlot = nullptr;

    void ApplyLayout() override;
    void FilterRewards() override;
    bool CanPlayAnotherRound() override;
    // Draws the tapped chest's prize now, so the round's price and the prize it owes are
    // stored in one commit; StartRound opens the chest on it.
    void StakeRound(PrefBatch& batch) override;
    void StartRound() override;
    // A round refused after its prize was drawn puts the prize back in play.
    void CancelRound() override;
    int NumChoices() override;
    // Keeps the first numSlots chests.
    virtual void FilterSlots(int numSlots);

    // A chest was tapped.
    void OnSlotSelected(TreasureHunt_Slot* slot);

    // Before the first frame: each prize gets a random amount of 100 to 1,490 coins, one
    // every 0.1 s.
    void Start() override;

    // Whether a chest is opening now (a round is under way).
    bool AnyOpening() const;
    // Whether tapping `slot` would start a round: a game runs, it is closed, none opens.
    bool CanOpen(const TreasureHunt_Slot* slot) const;

private:
    std::vector<TreasureHunt_Slot*> AllSlots() const;
    Routine PickAmounts();
    MiniGame_Reward* mStakedPrize = nullptr;
    std::vector<MiniGame_Reward*> mRewardsBeforeStake;
    bool mStaked = false;
    bool IsClosed(const TreasureHunt_Slot* slot) const;
};
