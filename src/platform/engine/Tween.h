#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class Transform;
class Graphic;
class GameObject;
class SpriteRenderer;
class MeshRenderer;

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
// Eased progress for t in [0, 1] (t is clamped); 0 at t = 0 and 1 at t = 1 for every ease.
// Back eases overshoot by 1.70158, elastic eases swing with a period of 0.3 (0.45 for the
// in-out form), bounce eases bounce four times.
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, PingPong };
using TweenId = uint64_t;

// A running tween; the setters chain:
//     Tweens::Scale(t, {1.2f, 1.2f, 1}, 0.3f)
//         .SetEase(Ease::OutBack)
//         .SetLoops(-1, LoopType::PingPong);
// A tween whose target object is destroyed ends quietly. Tweens advance in the frame step after
// routines, on game time unless SetIgnoreTimeScale(true).
// The start value is read from the target when the tween starts playing (its first step after
// the delay), so a tween started later or after a delay begins from where the target is then.
// The reference stays valid while the tween lives; a finished or killed tween's id is inactive.
class Tween {
  public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    TweenId id() const { return id_; }
    Tween& SetEase(Ease e);
    // count: how many times the tween plays (1 = once); -1 = endless.
    // Restart jumps back to the start value for each play; PingPong plays back and forth.
    // 0 counts as 1.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds before the tween starts; nothing changes meanwhile. Set it before the first step.
    Tween& SetDelay(float seconds);
    Tween& SetIgnoreTimeScale(bool ignore);
    // Every step, after the value is set: the eased progress 0..1 applied to the target
    // (running back towards 0 on the return leg of a ping-pong).
    Tween& OnUpdate(std::function<void(float)> f);
    // Once, when the last loop ends (never for endless loops) or on Kill(id, true).
    Tween& OnComplete(std::function<void()> f);

  private:
    friend struct TweenAccess;
    TweenId id_ = 0;
    float duration_ = 0.0f;
    float delay_ = 0.0f;
    float elapsed_ = 0.0f;  // time into the current play
    int loops_ = 1;         // -1: endless
    int played_ = 0;        // plays finished so far
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Linear;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    // Liveness of what the tween drives: the object (identity for KillAll) and, for colour
    // tweens, the component.
    Ref<GameObject> target_;
    bool hasTarget_ = false;
    std::weak_ptr<char> component_;
    bool hasComponent_ = false;
    std::function<void()> begin_;       // reads the start value
    std::function<void(float)> apply_;  // sets the value for an eased progress
    std::function<void(float)> onUpdate_;
    std::function<void()> onComplete_;
};

namespace Tweens {
// World position; one axis or all (an axis tween leaves the other axes free to change).
Tween& Move(Transform& t, glm::vec3 to, float duration);
Tween& MoveX(Transform& t, float to, float duration);
Tween& MoveY(Transform& t, float to, float duration);
Tween& MoveZ(Transform& t, float to, float duration);
Tween& MoveLocal(Transform& t, glm::vec3 to, float duration);
// UI anchored position.
Tween& MoveAnchored(Transform& t, glm::vec2 to, float duration);
Tween& MoveAnchoredX(Transform& t, float to, float duration);
Tween& MoveAnchoredY(Transform& t, float to, float duration);
Tween& Scale(Transform& t, glm::vec3 to, float duration);
// Local Euler angles in degrees, interpolated per axis (so 0 -> 360 turns once).
Tween& Rotate(Transform& t, glm::vec3 toDegrees, float duration);
Tween& RotateZ(Transform& t, float toDegrees, float duration);  // z only
Tween& ColorTo(Graphic& g, Color to, float duration);
Tween& Alpha(Graphic& g, float to, float duration);
Tween& ColorTo(SpriteRenderer& r, Color to, float duration);
Tween& Alpha(SpriteRenderer& r, float to, float duration);
// A plain value; `set` receives the interpolated value each step. `owner` (optional) ends
// the tween when it is destroyed.
Tween& Value(float from, float to, float duration, std::function<void(float)> set,
             GameObject* owner = nullptr);

// With `complete` the target jumps to the tween's end value and OnComplete fires.
void Kill(TweenId id, bool complete = false);
void KillAll(GameObject* target);  // every tween on this object
void Pause(TweenId id);
void Resume(TweenId id);
// Live (playing, delayed or paused) and not yet finished or killed.
bool IsActive(TweenId id);
// Whether a live tween (paused ones included) drives this object.
bool IsTweening(GameObject* target);
int ActiveCount();
// The engine's frame step.
void Update();
// Ends every tween (scene reset in tests).
void Clear();
}  // namespace Tweens
