#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

// An endless breathing pulse for a button that calls for attention: from its first frame it
// grows by 0.1 and shrinks back, 0.5 s each way, after a short delay. Removing the effect
// puts the button back at the scale it had before.
class ScaleBtnEffect : public Component {
public:
    LoopType loop_Type = LoopType::PingPong;
    Ease ease_Type = Ease::Linear;
    float delay = 0.2f;

    void Start() override;
    void OnDestroy() override;

private:
    TweenId id = 0;
    glm::vec3 scale{1.0f};
    bool started_ = false;
};
