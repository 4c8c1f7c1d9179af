#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// A press-and-release squash: the element shrinks to minScale while the pointer holds it
// and returns to maxScale when the pointer leaves it or lets go. It wires itself to the
// pointer through an event trigger of its own as soon as it wakes (a press may come in the
// element's first frame, before Start), and stays out of the way of an element that already
// has a trigger.
class PressEffect : public Component {
public:
    glm::vec2 minScale{0.9f, 0.9f};
    glm::vec2 maxScale{1.0f, 1.0f};

    void PlayPressEffect();
    void PlayUnPressEffect();

    void Awake() override;
};
