#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

// A bounce on click: the object shrinks to downScale and comes back to NormalScale, each
// half taking timeToAnimate seconds.
class ScaleOnClick : public Component {
public:
    float timeToAnimate = 0.1f;
    glm::vec3 downScale{0.9f, 0.9f, 1.0f};
    glm::vec3 NormalScale{1.0f};
    Ease first = Ease::Linear;   // the shrink
    Ease secons = Ease::Linear;  // the return

    void OnClick();

private:
    Routine OnClickRoutine();
};
