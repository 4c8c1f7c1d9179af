#pragma once
#include <vector>

#include "platform/engine/Sprite.h"
#include "toys/PressBoardBase.h"

class Text;

// The bubble board: counts the pops of the bubbles under its object, opens the complete
// panel a second after the last one and resets the sheet on a replay. ReFreshAll,
// HomeButtonPress and BackButtonCLick are the board's buttons. The complete panel, coin
// display, vibration, toy id and press counting come from the board bases.
class Bubble : public PressBoardBase {
public:
    // Pressed looks, one picked at random per pop; at least one.
    std::vector<SpritePtr> pressedImage;
    // The unpressed look the replay restores.
    SpritePtr nonPressedImage;
    // Shows score.
    Text* CountText = nullptr;
    // Pops since the scene was loaded; a replay keeps it.
    int score = 0;

    Bubble();

    void OnEnable() override;

    void OnBubbleClick(GameObject* clicked) override;
    void ReFreshAll();
};
