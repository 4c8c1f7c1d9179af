#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class MiniGame;
class PrefBatch;
class Transform;

// One prize of a mini-game: its weight in the draw, the coins it pays in the chest game, and
// the event that reports it won. Winning it shows its object (over the chest that held it).
class MiniGame_Reward : public Component {
public:
    // Relative weight in the draw; 0 or less keeps it out of play.
    float Probability = 1.0f;
    int CoinRewardAmount = 100;
    // Show it where the chest that held it is.
    bool _AttachToCaller = true;
    // Winning it ends the game.
    bool _EndGame = false;
    Event<MiniGame_Reward*> _OnRewarded;

    // Won: shown, the game ended when it ends games, then _OnRewarded.
    virtual void Execute(MiniGame* game, Transform* parent);
    virtual void Show(Transform* parent);
    virtual void Hide();

    // Before the first frame: a random amount of 100 to 990 coins, a moment later (unless
    // the prize was staked by then).
    void Start() override;

    // The coins owed for prizes drawn in a round that was paid for and not handed out yet
    // (the chest opens a moment after its round is paid). The round's price and its prize
    // are stored together, and handing the prize out clears it with the coins; a game
    // stopped in between pays it on the next start (ChestGame::PayOwedPrize).
    static constexpr const char* kPrizeOwedKey = "ChestPrizeOwed";
    // Drawn in a round: adds its amount to what is owed, in the round's batch, and keeps the
    // amount from changing until it is handed out.
    void Stake(PrefBatch& batch);
    // Whether it was staked; it is not any more.
    bool ReleaseStake();
    bool staked() const { return staked_; }

private:
    Routine PickAmount();
    bool staked_ = false;
};
