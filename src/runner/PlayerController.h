#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Component.h"

class Camera;

namespace PanCake {

// Moves the player forward in a chain of short z tweens and steers it sideways towards the
// pointer's place across the screen (absolute: left edge, centre, right edge), clamped to
// the track; the camera follows at a fixed distance behind. A segment's length is fixed
// when it starts, from whether the pointer was held at the last update before it; while
// nothing is held the chain goes on with segments of length 0.
class PlayerController : public Component {
public:
    // The object moved: the player with its plate.
    Transform* playerParent = nullptr;
    // Forward distance per segment (element 0).
    std::vector<float> speedWalk;
    // Half a segment's duration; shrinks by 0.002 per segment to 0.15.
    float speedBounceInSeconds = 0.3f;
    Camera* camGame = nullptr;
    // Held during the last update.
    bool isPressed = false;
    // Only z is used: how far behind the player the camera stays.
    glm::vec3 CameraOfSet{0.0f};
    float LeftClampPosition = -2.5f;
    float RightClampPosition = 2.5f;

    template <class T>
    static void RegisterOnPressedChange(T* obj, void (T::*method)(bool)) {
        onPressedChange.Add(obj, method);
    }
    template <class T>
    static void DeFRegisterOnPressedChange(T* obj, void (T::*method)(bool)) {
        onPressedChange.Remove(obj, method);
    }
    template <class T>
    static void RegisterOnPressedChange(T* obj, void (T::*method)(bool, float)) {
        onPressedChangeSpeed.Add(obj, method);
    }
    template <class T>
    static void DeFRegisterOnPressedChange(T* obj, void (T::*method)(bool, float)) {
        onPressedChangeSpeed.Remove(obj, method);
    }
    static void ClearEventsForTests();

    // Starts the movement chain unless it runs already.
    void StartTheGame();
    // One segment: snap to where the last one was to end, then tween to the next target.
    void PlayerMove();
    // Input and steering, once per frame while a segment runs.
    void OnUpdate();
    // The lateral target for the pointer's place: -3.5 at the left edge, +3.5 at the right.
    float GetPositionTouchX() const;
    // -1, 0 or 1: the arrow keys held (left, none or up, right).
    static int SteeringKeys();
    static bool RunKeyHeld();
    void UpdateCamPosZ();

    void Awake() override;
    void Start() override;
    // While the run takes input, the arrow keys steer instead of moving the focus ring.
    void Update() override;
    void OnDisable() override;

    bool gameIsStarted() const { return gameIsStarted_; }
    float posZTarget() const { return posZTarget_; }
    float workingSpeed() const { return workingSpeed_; }

private:
    Routine WaitForFirstPress();

    float swipeSensibility_ = 7.0f;
    bool gameIsStarted_ = false;
    float posZTarget_ = 0.0f;
    float workingSpeed_ = 0.0f;
    bool lastPressedState_ = true;

    static inline CallbackList<bool> onPressedChange;
    static inline CallbackList<bool, float> onPressedChangeSpeed;
};

}  // namespace PanCake
