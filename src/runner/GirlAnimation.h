#pragma once
#include "platform/engine/Component.h"

class Animator;
class GameObject;

namespace PanCake {

// Plays the character's reactions for the triggers set on her animator: three ways of
// cheering ("Win_0".."Win_2": jump, twirl, wave) and three of sulking ("Lose_0".."Lose_2":
// head shake, slump, turn away), with her mouth switched from a smile to a frown on a loss.
// Until then she sways a little, waiting for her pancakes.
class GirlAnimation : public Component {
public:
    Animator* animator = nullptr;
    Transform* body = nullptr;  // everything above the feet
    Transform* head = nullptr;
    Transform* leftArm = nullptr;  // pivots at the shoulders; arms hang at angle 0
    Transform* rightArm = nullptr;
    GameObject* smile = nullptr;
    GameObject* frown = nullptr;

    void Start() override;
    void Update() override;
    // The reaction for one trigger name; unknown names do nothing.
    void Play(const std::string& trigger);

private:
    void Cheer(int way);
    void Sulk(int way);
    int seenTriggers_ = 0;
    bool reacted_ = false;
};

}  // namespace PanCake
