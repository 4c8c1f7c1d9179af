/*
 * Shows the selected shape and lets the player tint it and push its buttons. OnEnable wires the
 * presses at once but leaves the swatches to a coroutine, so they become usable one after another.
 * Presses and replays go through the shared push-button steps of the base, while a swatch tap
 * changes only the shape's material.
 */
#include "toys/Fidget_Controller.h"

#include "feedback/Haptics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "toys/OnMouseClickObject.h"
#include "toys/ToyBoard.h"

// The colour pop board never clicks, and its replay closes the complete panel itself.
Fidget_Controller::Fidget_Controller()
    : PressBoardBase({
          .home = {Cue::Selection, Cue::Interstitial},
          .back = {Cue::Failure, Cue::Interstitial},
          .complete = {Cue::Success},
          .replay = {Cue::Success, Cue::Interstitial},
      }) {}

void Fidget_Controller::OnEnable() {
    // Taken before input can reach the pops: a press in the board's first frame comes before
    // its Start.
    GetHapticsObject();
    if (Transform* shape = figitsParent->GetChild(ToyBoard::SelectedShape()))
        shape->gameObject()->SetActive(true);
    StartCoroutine(PlaceColors());
    Wire(FindObjectsOfType<OnMouseClickObject>(false));
}

Routine Fidget_Controller::PlaceColors() {
    for (int i = 0; i < kSwatches; ++i) {
        // Nothing checks the sizes: color and the children of ColorParent must both reach
        // kSwatches, or this loop reads past their end.
        const Color c = color[static_cast<size_t>(i)];
        GameObject* swatch = ColorParent->GetChild(i)->gameObject();
        swatch->GetComponent<Image>()->color(c);
        // The colour is captured by value because c ends with each pass, long before a tap.
        swatch->GetComponent<Button>()->onClick.AddListener([this, c] { OnColorClick(c); });
        co_await Wait::NextFrame();
    }
}

void Fidget_Controller::OnColorClick(Color c) {
    haptics->SelectionButton();
    Transform* shape = figitsParent->GetChild(ToyBoard::SelectedShape());
    if (!shape) return;
    // Only the shape's own renderer is tinted; ShapeTint reads "_Color" back from such a renderer
    // and spreads it to the other pieces.
    if (auto* renderer = shape->gameObject()->GetComponent<MeshRenderer>())
        renderer->material().SetColor("_Color", c);
}

void Fidget_Controller::OnBubbleClick(GameObject* clicked) {
    PushDown(clicked);
}

void Fidget_Controller::ReFreshAll() {
    Give(feedback().replay);
    CompletePanel->SetActive(false);
    PushAllBackUp();
}
