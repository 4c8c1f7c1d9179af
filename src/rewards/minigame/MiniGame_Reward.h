#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class MiniGame;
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

    // Before the first frame: a random amount of 100 to 990 coins, a moment later.
    void Start() override;

private:
    Routine PickAmount();
};
