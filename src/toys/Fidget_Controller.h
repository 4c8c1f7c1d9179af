#pragma once
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "toys/PressBoardBase.h"

class Transform;

// The colour pop board: one fidget shape, picked by "SelectedShape", covered with pop
// buttons that flip to their pressed side, and a row of 20 swatches that tint the shape.
// ReFreshAll, HomeButtonPress and BackButtonCLick are the board's buttons. Its press
// components are every one on an active object when the board was enabled; the rest comes
// from the board bases.
class Fidget_Controller : public PressBoardBase {
public:
    // Parent of the shapes; its child number SelectedShape is the one in play.
    Transform* figitsParent = nullptr;
    // Parent of the swatches; child i is swatch i (an image with a button).
    Transform* ColorParent = nullptr;
    // Swatch colours; the first 20 are used.
    std::vector<Color> color;

    static constexpr int kSwatches = 20;

    Fidget_Controller();

    // The vibration component, the selected shape shown, the swatches and the presses wired.
    void OnEnable() override;

    // Colours the swatches one per frame and makes each one tint the shape.
    Routine PlaceColors();
    void OnColorClick(Color c);
    void OnBubbleClick(GameObject* clicked) override;
    void ReFreshAll();
};
