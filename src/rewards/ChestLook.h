#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

class Image;
class ParticleSystem;
class Transform;

// How one chest of the chest game moves: a closed chest bobs gently to be tapped; opening
// pops the open look in with a wobble, and a full chest glows and bursts with sparks. The
// chest's events are bound to these.
class ChestLook : public Component {
public:
    // What is scaled and turned (the holder of the three looks).
    Transform* looks = nullptr;
    Image* glow = nullptr;
    ParticleSystem* burst = nullptr;
    // Delay of the bob, so the chests do not bob in step.
    float bobDelay = 0;

    void Idle();
    void OpenFull();
    void OpenEmpty();

    void OnEnable() override;

private:
    void Pop();
    void Stop();
    TweenId bob_ = 0;
    TweenId glowSpin_ = 0;
};
