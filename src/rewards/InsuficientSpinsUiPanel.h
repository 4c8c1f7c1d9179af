#pragma once
#include "platform/engine/Component.h"

class Button;
class Text;

// The panel the spin screen opens when the stock is empty: why, a close button and, while a
// rewarded video is ready, the button that watches one for a spin (its click wiring is the
// scene's).
class InsuficientSpinsUiPanel : public Component {
public:
    Text* text = nullptr;
    Button* closeButton = nullptr;
    Button* watchVideoButton = nullptr;

    // The close button's binding.
    void Close();
};
