#include "toys/OnMouseClickObject.h"

#include "platform/engine/Input.h"

void OnMouseClickObject::Press() {
    if (canMakeDifranceOnPressedNonPressed) {
        if (!CanPress) return;
        CanPress = false;
    }
    Event.Invoke();
}

void OnMouseClickObject::OnPointerEnter(PointerEvent&) {
    // A finger sliding on while held. The frame in which the button goes down is the tap,
    // which OnPointerDown reports, so that a tap is not counted twice.
    if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) Press();
}

void OnMouseClickObject::OnPointerDown(PointerEvent&) {
    Press();
}
