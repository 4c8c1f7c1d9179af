#pragma once
#include "platform/engine/Component.h"

class GameObject;
class Text;

// The pop-up the chest game shows when the spins cannot pay for a chest: why, a rewarded
// video for a spin (shown only while one is ready), the way to the spin wheel and a close
// button (the scene wires the buttons).
class ChestGameBuyPopUp : public Component {
public:
    Text* text = nullptr;
    GameObject* WatchVideoButton = nullptr;

    void OnEnable() override;
    // The close button's binding.
    void Close();
};
