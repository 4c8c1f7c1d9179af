/*
 * Takes a chest from Open through Collect to NewRound, either by delayed calls or, when a wait is
 * zero or negative, directly within the same call. opening_ spans the whole path and controller_
 * is held for its last step. FinishOpening cuts the path short, and Reset clears it for a new
 * game.
 */
#include "rewards/minigame/TreasureHunt_Slot.h"

#include "platform/engine/GameObject.h"
#include "rewards/minigame/MiniGame_Controller.h"
#include "rewards/minigame/MiniGame_Reward.h"

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void TreasureHunt_Slot::Reset() {
    CancelInvoke();
    controller_ = nullptr;
    opening_ = false;
    mReward = nullptr;
    Show(_ClosedState, true);
    Show(_OpenState_Empty, false);
    Show(_OpenState_Full, false);
    _OnReset.Invoke();
}

void TreasureHunt_Slot::Open(MiniGame_Controller* controller, MiniGame_Reward* reward) {
    mReward = reward;
    Show(_ClosedState, false);
    Show(_OpenState_Full, reward != nullptr);
    Show(_OpenState_Empty, reward == nullptr);
    if (reward && _OnOpenFull.count() > 0) _OnOpenFull.Invoke();
    if (!reward && _OnOpenEmpty.count() > 0) _OnOpenEmpty.Invoke();
    controller_ = controller;
    opening_ = true;
    if (_TimeCollectReward > 0)
        Invoke(&TreasureHunt_Slot::Collect, "Collect", _TimeCollectReward);
    else
        Collect();
}

void TreasureHunt_Slot::Collect() {
    // A negative wait also gets here at once but pays nothing, so mReward stays set until Reset.
    if (_TimeCollectReward >= 0) OpenReward(controller_);
    if (_TimeNewRound > 0)
        Invoke(&TreasureHunt_Slot::NewRound, "NewRound", _TimeNewRound);
    else
        NewRound();
}

void TreasureHunt_Slot::NewRound() {
    MiniGame_Controller* controller = controller_;
    controller_ = nullptr;
    // Cleared before the controller is called, so whatever that call triggers finds this chest no
    // longer opening.
    opening_ = false;
    if (_TimeNewRound >= 0 && controller) controller->OnReadyForNextRound();
}

void TreasureHunt_Slot::FinishOpening() {
    if (!opening_) return;
    // Drops the pending Collect or NewRound; if Collect has already run, mReward is null and
    // nothing is paid twice.
    CancelInvoke();
    MiniGame_Controller* controller = controller_;
    controller_ = nullptr;
    opening_ = false;
    if (_TimeCollectReward >= 0) OpenReward(controller);
}

void TreasureHunt_Slot::OpenReward(MiniGame_Controller* controller) {
    if (!mReward) return;
    MiniGame_Reward* reward = mReward;
    // Cleared before Execute, so a listener that leads back here cannot hand the prize out again.
    mReward = nullptr;
    reward->Execute(controller ? controller->_Game : nullptr, &transform());
}
