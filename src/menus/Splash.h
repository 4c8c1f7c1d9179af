#pragma once
#include "platform/engine/Component.h"

// The launch screen: shows the game's name for five seconds of game time, then opens the
// main menu.
class Splash : public Component {
public:
    void Start() override;

private:
    Routine Launch();
};
