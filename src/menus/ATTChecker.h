#pragma once
#include "platform/engine/Component.h"

// The tracking-permission launch step: gives the system's permission prompt time to be
// answered, then opens the main menu five seconds of game time after the scene starts.
class ATTChecker : public Component {
public:
    void Start() override;

private:
    Routine Launch();
};
