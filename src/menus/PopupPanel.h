#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// A panel of a screen that a button opens over it and its close button hides again (the
// seven-day calendar on the main menu). The component sits on the panel's own object.
class PopupPanel : public Component {
public:
    // Raised once the panel has hidden (the hub refreshes its badges there).
    Event<> onClosed;

    // Click sound, then the panel shows on top of its siblings.
    void Open();
    // Click sound, then the panel hides.
    void Close();
};
