#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"

class GameObject;
class Haptics;
class OnMouseClickObject;
class SoundController;
class Text;

// The bubble board: counts the pops of the bubbles under its object, opens the complete
// panel a second after the last one and resets the sheet on a replay. ReFreshAll,
// HomeButtonPress and BackButtonCLick are the board's buttons.
class Bubble : public Component {
public:
    // Press components found when the board was enabled.
    int totalBubbles = 0;
    // Pops since the board was enabled or last replayed.
    int pressedCount = 0;
    // Pressed looks, one picked at random per pop; at least one.
    std::vector<SpritePtr> pressedImage;
    // The unpressed look the replay restores.
    SpritePtr nonPressedImage;
    SoundController* sc = nullptr;
    // Shows score.
    Text* CountText = nullptr;
    // The bubbles, in hierarchy order.
    std::vector<OnMouseClickObject*> objs;
    GameObject* CompletePanel = nullptr;
    // Pops since the scene was loaded; a replay keeps it.
    int score = 0;
    Haptics* haptics = nullptr;
    // The coin display.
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
