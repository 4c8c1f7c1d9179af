#pragma once
#include <vector>

#include "toys/ToyBoardBase.h"

class GameObject;
class OnMouseClickObject;
class SoundController;

// A toy board that counts presses of its press components and completes a second after
// the last one. The push-button boards also share how a button shows it was pressed (its
// depth mirrored, its press component switched off) and how a replay flips it back.
class PressBoardBase : public ToyBoardBase {
public:
    // Press components found when the board was enabled.
    int totalBubbles = 0;
    // Presses since the board was enabled or last replayed.
    int pressedCount = 0;
    // The scene's random sound player.
    SoundController* sc = nullptr;
    // The press components the board listens to.
    std::vector<OnMouseClickObject*> objs;

    // One press of the object carrying one of objs.
    virtual void OnBubbleClick(GameObject* clicked) = 0;

protected:
    using ToyBoardBase::ToyBoardBase;

    // Takes `found` as objs, finds the sound player, listens to every press, counts the
    // total and fills the coin display.
    void Wire(std::vector<OnMouseClickObject*> found);
    // One more press, with a random pop sound.
    void CountPress();
    // Once every press component has reported, the completion follows a second later.
    void CompleteWhenAllPressed();

    // A push button's press: selection vibration, its pressed side shown, its press
    // component switched off, then counted.
    void PushDown(GameObject* clicked);
    // After the replay's feedback: every button flipped back, re-armed and switched on
    // again, the count cleared, "Shapes_replay_<shape>" logged and the ads refreshed.
    void PushAllBackUp();
};
