#pragma once
#include "platform/engine/Component.h"

class Button;

// Escape (the back control of a phone) presses the screen's back button, when that button
// is showing and can be pressed.
class BackOnEscape : public Component {
public:
    Button* backButton = nullptr;
    void Update() override;
    // Adds one to the button's own object.
    static BackOnEscape* For(Button* button);
};
