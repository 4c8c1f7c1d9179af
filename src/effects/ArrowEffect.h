#pragma once
#include "platform/engine/Component.h"

// Pulses an arrow's scale without end, 0.4 s each way, towards x 1 and the y of its world
// position when it starts (z 0).
class ArrowEffect : public Component {
public:
    void Start() override;
};
