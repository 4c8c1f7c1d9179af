#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Makes an object pressable: a tap on it, or a finger already held down sliding onto it,
// is one press. A press held on the object counts once; it counts again only after the
// pointer has left and come back, or after a new tap.
class OnMouseClickObject : public Component {
public:
    // When set, the object reports one press and then stays silent until CanPress is set
    // again (the boards' replay does that).
    bool canMakeDifranceOnPressedNonPressed = false;
    // Armed; only looked at when the field above is set.
    bool CanPress = true;
    // Called on every press that is reported.
    ::Event<> Event;

    // One press of the pointer on the object.
    void Press();

    unsigned pointerEvents() const override { return kPointerEnter | kPointerDown; }
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerDown(PointerEvent& e) override;
};
