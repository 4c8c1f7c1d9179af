#pragma once
#include "platform/engine/Component.h"

// Pops its object in each time it is shown: from `from` of its size to full size, with a
// little overshoot.
class PopIn : public Component {
public:
    float from = 0.5f;
    float duration = 0.3f;

    void OnEnable() override;
};
