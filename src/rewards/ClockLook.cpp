/*
 * Both looks set the same four things, the plate's sprite and colour and the label's colour and
 * outline, so switching either way leaves no trace of the other; a null label is skipped.
 */
#include "rewards/ClockLook.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UI.h"

void ShowButtonAsClock(Button* button, Text* label, bool clock) {
    if (!button) return;
    if (auto* plate = button->gameObject()->GetComponent<Image>()) {
        plate->sprite(GetSprite(clock ? "pill" : "button_success"));
        plate->color(clock ? Color(1.0f, 0.886f, 0.784f, 1.0f) : Colors::white);
    }
    if (label) {
        label->color(clock ? Color(0.25f, 0.17f, 0.39f, 1.0f) : Colors::white);
        label->outlineColor(clock ? Colors::clear : Color(0, 0, 0, 0.25f));
    }
}
