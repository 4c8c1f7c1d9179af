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
class Transform;

// The colour pop board: one fidget shape, picked by "SelectedShape", covered with pop
// buttons that flip to their pressed side, and a row of 20 swatches that tint the shape.
// ReFreshAll, HomeButtonPress and BackButtonCLick are the board's buttons.
class Fidget_Controller : public Component {
public:
    // Parent of the shapes; its child number SelectedShape is the one in play.
    Transform* figitsParent = nullptr;
    int totalBubbles = 0;
    int pressedCount = 0;
    SoundController* sc = nullptr;
    // Every press component on an active object when the board was enabled.
    std::vector<OnMouseClickObject*> objs;
    // Parent of the swatches; child i is swatch i (an image with a button).
    Transform* ColorParent = nullptr;
    // Swatch colours; the first 20 are used.
    std::vector<Color> color;
    GameObject* CompletePanel = nullptr;
    Text* Coins = nullptr;
    Haptics* haptics = nullptr;
    // The toy's id on the toy list; a completion counts one play of it.
    std::string PurchaseId;

    static constexpr int kSwatches = 20;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void oncoinChange(int t);
    void GetHapticsObject();
    // Colours the swatches one per frame and makes each one tint the shape.
    Routine PlaceColors();
    void OnColorClick(Color c);
    void OnBubbleClick(GameObject* clicked);
    void Complete();
    void ReFreshAll();
    void HomeButtonPress();
    void BackButtonCLick();
    Routine callRv();
};
