#pragma once
#include <limits>

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

// Bobs an arrow up and down without end: its anchored y goes to yPosition and back, 0.5 s
// each way, from the first frame when autoPlayEffect is set, else from PlayEffect.
class DownArrowEffect : public Component {
public:
    bool autoPlayEffect = false;
    float yPosition = 0.0f;

    void Start() override;
    // Starts one more bob each call, unless the automatic one runs.
    void PlayEffect();
    void PauseTween();
    void ResumeTween();
    TweenId tweenId() const { return tweenId_; }

private:
    void Bob();
    // No tween has been started while it holds this value.
    static constexpr TweenId kNone = std::numeric_limits<int>::max();
    TweenId tweenId_ = kNone;
};
