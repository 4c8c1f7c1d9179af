#pragma once
#include "toys/PressBoardBase.h"

// The two-button board: big push buttons that flip to their pressed side; when all are
// pressed the complete panel opens a second later. ReFreshAll, HomeButtonPress and
// BackButtonCLick are the board's buttons. Its press components are every one on an
// active object when the board was enabled; the rest comes from the board bases.
class TwoButtonsScene : public PressBoardBase {
public:
    TwoButtonsScene();

    void OnEnable() override;

    void OnBubbleClick(GameObject* clicked) override;
    void ReFreshAll();
};
