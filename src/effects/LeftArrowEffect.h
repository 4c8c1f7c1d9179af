#pragma once
#include "platform/engine/Component.h"

// Swings an arrow sideways without end: from `delayTime` after the scene opens, its anchored
// x goes to Xpos and back, 0.5 s each way.
class LeftArrowEffect : public Component {
public:
    float delayTime = 0.25f;
    float Xpos = 0.2f;

    void Start() override;
    void PlayOnDelay();
};
