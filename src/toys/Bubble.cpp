/*
 * Runs a board where a press swaps a bubble's picture. OnEnable hooks the press components found
 * under the object to OnBubbleClick, which counts each pop towards completion; ReFreshAll puts the
 * plain pictures back and arms the components for another round.
 */
#include "toys/Bubble.h"

#include <string>

#include "feedback/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/Random.h"
#include "toys/OnMouseClickObject.h"

namespace {
// A bubble is a UI image or a world sprite.
void SetLook(GameObject* bubble, const SpritePtr& sprite) {
    if (auto* image = bubble->GetComponent<Image>())
        image->sprite(sprite);
    else if (auto* renderer = bubble->GetComponent<SpriteRenderer>())
        renderer->sprite(sprite);
}
}  // namespace

// The bubble board clicks on completion and on the back button before its vibration.
Bubble::Bubble()
    : PressBoardBase({
          .home = {Cue::Selection, Cue::Click, Cue::Interstitial},
          .back = {Cue::Click, Cue::Failure, Cue::Interstitial},
          .complete = {Cue::Success, Cue::Click},
          .replay = {Cue::Click, Cue::Interstitial, Cue::Success},
      }) {}

void Bubble::OnEnable() {
    Wire(gameObject()->GetComponentsInChildren<OnMouseClickObject>(true));
    GetHapticsObject();
}

void Bubble::OnBubbleClick(GameObject* clicked) {
    haptics->SelectionButton();
    const int r = Random::Range(0, 500);
    // The modulo turns the draw into an index, so the list may have any length from one up: with 3
    // sprites a draw of 7 picks 7 % 3 = 1.
    SetLook(clicked, pressedImage[static_cast<size_t>(r) % pressedImage.size()]);
    score += 1;
    CountPress();
    CountText->text(std::to_string(score));
    CompleteWhenAllPressed();
}

void Bubble::ReFreshAll() {
    Give(feedback().replay);
    for (OnMouseClickObject* obj : objs) {
        SetLook(obj->gameObject(), nonPressedImage);
        obj->CanPress = true;
    }
    // Without this the first pop after a replay would already meet the total and schedule the
    // completion.
    pressedCount = 0;
    AfterReplay("Bubbles_Replay");
}
