#include "effects/ArrowEffect.h"

#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

void ArrowEffect::Start() {
    const glm::vec3 target{1.0f, transform().position().y, 0.0f};
    Tweens::Scale(transform(), target, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::PingPong);
}
