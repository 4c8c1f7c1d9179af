/*
 * Counts presses for the boards and schedules their completion. Wire must run first, since it sets
 * the total and the sound player that CountPress uses without a null check. The count does not
 * know which component reported, so each must report once per round.
 */
#include "toys/PressBoardBase.h"

#include <string>
#include <utility>

#include "feedback/Haptics.h"
#include "feedback/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

void PressBoardBase::Wire(std::vector<OnMouseClickObject*> found) {
    objs = std::move(found);
    sc = FindObjectOfType<SoundController>();
    for (OnMouseClickObject* obj : objs) {
        GameObject* carrier = obj->gameObject();
        obj->Event.AddListener([this, carrier] { OnBubbleClick(carrier); });
    }
    totalBubbles = static_cast<int>(objs.size());
    FollowCoins();
}

void PressBoardBase::CountPress() {
    pressedCount += 1;
    sc->playSoundRandom(sc->Sound1);
}

// With 12 components the 12th press starts the one-second delay.
void PressBoardBase::CompleteWhenAllPressed() {
    if (pressedCount >= totalBubbles) Invoke(&ToyBoardBase::Complete, "Complete", 1.0f);
}

void PressBoardBase::PushDown(GameObject* clicked) {
    haptics->SelectionButton();
    ToyBoard::MirrorDepth(clicked);
    // Switching the component off keeps a second tap from mirroring the button back and counting
    // it twice.
    clicked->GetComponent<OnMouseClickObject>()->enabled(false);
    CountPress();
    CompleteWhenAllPressed();
}

void PressBoardBase::PushAllBackUp() {
    for (OnMouseClickObject* obj : objs) {
        ToyBoard::MirrorDepth(obj->gameObject());
        obj->CanPress = true;
        // A switched-off component gets no pointer events, so the replay switches the
        // buttons back on; otherwise the board could never be completed again.
        obj->enabled(true);
    }
    pressedCount = 0;
    // The shape number is read at replay time; shape 3 gives "Shapes_replay_3".
    AfterReplay("Shapes_replay_" + std::to_string(ToyBoard::SelectedShape()));
}
