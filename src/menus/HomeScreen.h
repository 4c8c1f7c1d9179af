#pragma once
#include "platform/engine/Component.h"

// The scene some screens return to by the name "HomeScreen": it goes straight on to the
// main menu, so no button ends on nothing.
class HomeScreen : public Component {
public:
    void Start() override;
};
