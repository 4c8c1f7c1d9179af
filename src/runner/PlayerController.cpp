#include "runner/PlayerController.h"

#include <algorithm>

#include "platform/engine/Focus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "runner/GameManager.h"

namespace PanCake {

namespace {
constexpr float kShortestHalfSegment = 0.15f;
constexpr float kHalfSegmentStep = 0.002f;
constexpr float kScreenWidth = 540.0f;  // the reference screen, in canvas units
}  // namespace

void PlayerController::ClearEventsForTests() {
    onPressedChange.Clear();
    onPressedChangeSpeed.Clear();
}

void PlayerController::Awake() {
    // A steady physics step and a cap on long frames, so one slow frame never moves the
    // plate through a pancake. The tweens need no set-up of their own.
    Time::fixedDeltaTime(0.016666668f);
    Time::maximumDeltaTime(0.083333336f);
}

void PlayerController::Start() {
    StartCoroutine(WaitForFirstPress());
}

void PlayerController::Update() {
    Focus::HoldArrows(GameManager::isControllerOn);
}

void PlayerController::OnDisable() {
    Focus::HoldArrows(false);
}

bool PlayerController::RunKeyHeld() {
    return Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::RightArrow) ||
           Input::GetKey(KeyCode::UpArrow);
}

int PlayerController::SteeringKeys() {
    return (Input::GetKey(KeyCode::RightArrow) ? 1 : 0) -
           (Input::GetKey(KeyCode::LeftArrow) ? 1 : 0);
}

Routine PlayerController::WaitForFirstPress() {
    while (!Input::GetMouseButton(0) && !(GameManager::isControllerOn && RunKeyHeld()))
        co_await Wait::NextFrame();
    StartTheGame();
}

void PlayerController::StartTheGame() {
    if (gameIsStarted_) return;
    PlayerMove();
    gameIsStarted_ = true;
}

void PlayerController::PlayerMove() {
    if (!playerParent) return;
    speedBounceInSeconds = std::max(speedBounceInSeconds - kHalfSegmentStep, kShortestHalfSegment);
    glm::vec3 p = playerParent->position();
    playerParent->position({p.x, p.y, posZTarget_});
    posZTarget_ += workingSpeed_;
    Tweens::MoveZ(*playerParent, posZTarget_, 2.0f * speedBounceInSeconds)
        .SetEase(Ease::Linear)
        .OnUpdate([this](float) {
            OnUpdate();
            UpdateCamPosZ();
        })
        .OnComplete([this] { PlayerMove(); });
}

void PlayerController::OnUpdate() {
    if (isPressed != lastPressedState_) {
        onPressedChange.Invoke(isPressed);
        onPressedChangeSpeed.Invoke(isPressed, workingSpeed_);
    }
    lastPressedState_ = isPressed;
    const bool byPointer = Input::GetMouseButton(0);
    if (GameManager::isControllerOn && (byPointer || RunKeyHeld())) {
        isPressed = true;
        workingSpeed_ = speedWalk.empty() ? 0.0f : speedWalk[0];
        glm::vec3 p = playerParent->position();
        // The pointer sets where the plate goes; the keys move it across at a steady pace.
        constexpr float kKeySteer = 5.0f;  // track units a second
        float x = p.x + SteeringKeys() * kKeySteer * Time::deltaTime();
        if (byPointer) {
            float target = GetPositionTouchX();
            x = p.x + (target - p.x) * std::min(Time::deltaTime() * 10.0f, 1.0f);
        }
        x = std::clamp(x, LeftClampPosition, RightClampPosition);
        playerParent->position({x, p.y, p.z});
    } else {
        isPressed = false;
        workingSpeed_ = 0.0f;
    }
}

float PlayerController::GetPositionTouchX() const {
    // The mouse and the first touch share one pointer here, in canvas units.
    float u = Input::mousePosition().x / kScreenWidth - 0.5f;
    return swipeSensibility_ * std::clamp(u, -0.5f, 0.5f);
}

void PlayerController::UpdateCamPosZ() {
    if (!camGame || !playerParent) return;
    Transform& cam = camGame->transform();
    glm::vec3 c = cam.position();
    cam.position({c.x, c.y, playerParent->position().z - CameraOfSet.z});
}

}  // namespace PanCake
