#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

class GameObject;

// Pops a panel in and out by scaling it: ScaleUp grows it to maxScaleUp (with the "grows"
// effect sound), ScaleDown shrinks it to minScaleDown, PlayOnClick does one then the other.
// With isScaleUpAndDownOnToggle the panel pops in from nothing whenever it is shown and
// shrinks when it is hidden. Each call starts a new tween; running ones are left alone.
class CoustomScaleEffect : public Component {
public:
    bool isScaleUpAndDownOnToggle = false;
    Ease easeType = Ease::Linear;
    glm::vec3 maxScaleUp{1.0f};
    glm::vec3 minScaleDown{0.0f};
    float upTime = 1.5f;
    // Also the pause between the two halves of PlayOnClick.
    float downTime = 0.5f;
    // What is scaled; the component's own object when none is set.
    GameObject* target = nullptr;
    bool canPlaySound = true;

    void ScaleUp();
    void ScaleDown();
    void PlayOnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    GameObject* Target();
    Routine PlayOnClickRoutine();
};
