#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Sweeps a shine across an element without end: after `delay` seconds its anchored x runs
// to endPos.x in `time` seconds, then jumps back and runs again.
class WhipeEffect : public Component {
public:
    glm::vec2 endPos{0.0f};  // only x is used
    float time = 1.0f;
    float delay = 2.0f;

    void Start() override;
};
