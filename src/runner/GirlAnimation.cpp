/*
 * Turns animator triggers into tweened reactions. Update polls the trigger count and passes the
 * latest name to Play, which reads the way from its last digit and calls Cheer or Sulk. Both set
 * reacted_, which ends the idle sway for good, before they start tweens on the body, head and
 * arms. Parts left null are skipped.
 */
#include "runner/GirlAnimation.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace PanCake {

namespace {
// OutBack carries the arm slightly past its angle before it settles.
void Arm(Transform* arm, float degrees, float seconds) {
    if (arm) Tweens::RotateZ(*arm, degrees, seconds).SetEase(Ease::OutBack);
}
}  // namespace

void GirlAnimation::Start() {
    // Triggers set before this point count as seen, so they start no reaction.
    if (animator) seenTriggers_ = animator->triggerCount();
}

void GirlAnimation::Update() {
    // Comparing counts, not names, lets the same trigger play again. If several are set between
    // two updates, only the last one plays.
    if (animator && animator->triggerCount() != seenTriggers_) {
        seenTriggers_ = animator->triggerCount();
        Play(animator->lastTrigger());
    }
    if (!reacted_ && body) {
        // Waiting: a gentle sway from side to side.
        const float sway = 4.0f * static_cast<float>(std::sin(Time::time() * 2.0));
        // Swings four degrees each way, one full cycle in about 3.1 seconds.
        body->localEulerAngles({0, 0, sway});
    }
}

void GirlAnimation::Play(const std::string& trigger) {
    // Yields the digit after the prefix, or -1 unless the name is exactly the prefix plus 0, 1 or
    // 2: for "Win_", "Win_2" gives 2, while "Win_3" and "Win_10" give -1.
    const auto way = [&](const char* prefix) {
        const std::string p = prefix;
        if (trigger.size() != p.size() + 1 || trigger.compare(0, p.size(), p) != 0) return -1;
        const char d = trigger.back();
        return d >= '0' && d <= '2' ? d - '0' : -1;
    };
    if (int w = way("Win_"); w >= 0) Cheer(w);
    if (int w = way("Lose_"); w >= 0) Sulk(w);
}

void GirlAnimation::Cheer(int way) {
    reacted_ = true;
    // The sway may have stopped at an angle, and Update no longer corrects it once reacted_ is
    // set.
    if (body) body->localEulerAngles({0, 0, 0});
    if (smile) smile->SetActive(true);
    if (frown) frown->SetActive(false);
    Arm(leftArm, -150.0f, 0.3f);
    Arm(rightArm, 150.0f, 0.3f);
    // Without a body the reaction ends at the smile and raised arms; even the arm wave below is
    // skipped.
    if (!body) return;
    const glm::vec3 at = body->localPosition();
    if (way == 0) {
        Tweens::MoveLocal(*body, at + glm::vec3(0, 0.7f, 0), 0.3f)
            .SetEase(Ease::OutQuad)
            .SetLoops(8, LoopType::PingPong);
    } else if (way == 1) {
        Tweens::Rotate(*body, {0, 720, 0}, 1.4f).SetEase(Ease::InOutQuad);
        Tweens::MoveLocal(*body, at + glm::vec3(0, 0.3f, 0), 0.35f).SetLoops(4, LoopType::PingPong);
    } else {
        if (rightArm) Tweens::RotateZ(*rightArm, 110.0f, 0.25f).SetLoops(10, LoopType::PingPong);
        Tweens::MoveLocal(*body, at + glm::vec3(0, 0.25f, 0), 0.2f).SetLoops(6, LoopType::PingPong);
    }
}

void GirlAnimation::Sulk(int way) {
    reacted_ = true;
    if (body) body->localEulerAngles({0, 0, 0});
    if (smile) smile->SetActive(false);
    if (frown) frown->SetActive(true);
    if (way == 0) {
        Arm(leftArm, 15.0f, 0.3f);
        Arm(rightArm, -15.0f, 0.3f);
        if (head) Tweens::Rotate(*head, {0, 25, 0}, 0.18f).SetLoops(9, LoopType::PingPong);
    } else if (way == 1) {
        Arm(leftArm, 5.0f, 0.5f);
        Arm(rightArm, -5.0f, 0.5f);
        if (head) Tweens::Rotate(*head, {28, 0, 0}, 0.6f).SetEase(Ease::OutQuad);
        if (body) Tweens::Scale(*body, {1.05f, 0.9f, 1.05f}, 0.6f).SetEase(Ease::OutQuad);
    } else {
        // Hands on hips, then she turns her back.
        Arm(leftArm, -40.0f, 0.3f);
        Arm(rightArm, 40.0f, 0.3f);
        // The half-second delay outlasts the 0.3-second arm tweens, so the arms are in place
        // before the turn begins.
        if (body) Tweens::Rotate(*body, {0, 180, 0}, 0.8f).SetEase(Ease::InOutQuad).SetDelay(0.5f);
    }
}

}  // namespace PanCake
