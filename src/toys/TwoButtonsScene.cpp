/*
 * Ties the push buttons to the shared press board. Enabling wires the press components found in
 * the scene and takes the vibration component, which the replay cues need. A press pushes one
 * button down; a replay brings them all back up.
 */
#include "toys/TwoButtonsScene.h"

#include "platform/engine/World.h"
#include "toys/OnMouseClickObject.h"

// The back button requests its interstitial before the click; home clicks first.
TwoButtonsScene::TwoButtonsScene()
    : PressBoardBase({
          .home = {Cue::Selection, Cue::Click, Cue::Interstitial},
          .back = {Cue::Failure, Cue::Interstitial, Cue::Click},
          .complete = {Cue::Success},
          .replay = {Cue::Click, Cue::Interstitial, Cue::Success},
      }) {}

void TwoButtonsScene::OnEnable() {
    Wire(FindObjectsOfType<OnMouseClickObject>(false));
    GetHapticsObject();
}

void TwoButtonsScene::OnBubbleClick(GameObject* clicked) {
    PushDown(clicked);
}

void TwoButtonsScene::ReFreshAll() {
    Give(feedback().replay);
    PushAllBackUp();
}
