#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class GameObject;
class MiniGame_Controller;
class MiniGame_Reward;

// One chest of the treasure hunt, with its three looks: closed, open and empty, open with a
// prize. Opening it shows the look and, _TimeCollectReward later, hands out its prize; then,
// _TimeNewRound later, the controller prompts the next round. A negative time skips its step.
//
// The waits are delayed calls, which go on while the chest panel is hidden: a chest paid for
// and then left by closing the panel still pays its prize.
class TreasureHunt_Slot : public Component {
public:
    GameObject* _ClosedState = nullptr;
    GameObject* _OpenState_Empty = nullptr;
    GameObject* _OpenState_Full = nullptr;
    Event<> _OnReset;
    Event<> _OnOpenEmpty;
    Event<> _OnOpenFull;
    float _TimeCollectReward = 0;
    float _TimeNewRound = 0;
    // The prize it holds until it is handed out.
    MiniGame_Reward* mReward = nullptr;

    // Closed again, holding nothing.
    virtual void Reset();
    // Opened with `reward` (null: empty).
    virtual void Open(MiniGame_Controller* controller, MiniGame_Reward* reward);
    // Hands out the prize it holds, if any.
    virtual void OpenReward(MiniGame_Controller* controller);
    // From Open until its prize is handed out and the next round prompted (or those steps
    // skipped): one chest opens at a time.
    bool opening() const { return opening_; }
    // Ends an opening at once: the prize it still holds is handed out now, and no next round
    // is prompted (the game is being laid out again).
    void FinishOpening();

private:
    void Collect();
    void NewRound();
    MiniGame_Controller* controller_ = nullptr;
    bool opening_ = false;
};
