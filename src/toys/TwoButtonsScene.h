#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GameObject;
class Haptics;
class OnMouseClickObject;
class SoundController;
class Text;

// The two-button board: big push buttons that flip to their pressed side; when all are
// pressed the complete panel opens a second later. ReFreshAll, HomeButtonPress and
// BackButtonCLick are the board's buttons.
class TwoButtonsScene : public Component {
public:
    int totalBubbles = 0;
    int pressedCount = 0;
    SoundController* sc = nullptr;
    // Every press component on an active object when the board was enabled.
    std::vector<OnMouseClickObject*> objs;
    GameObject* CompletePanel = nullptr;
    Haptics* haptics = nullptr;
    Text* Coins = nullptr;
    // The toy's id on the toy list; a completion counts one play of it.
    std::string PurchaseId;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void oncoinChange(int t);
    void GetHapticsObject();
    void OnBubbleClick(GameObject* clicked);
    void Complete();
    void ReFreshAll();
    void HomeButtonPress();
    void BackButtonCLick();
    Routine callRv();
};
