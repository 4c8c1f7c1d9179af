/*
 * Builds the runner level: camera and light, level and ground managers, track, player with its
 * plate, and HUD. The parts are linked by pointers set here, so the order matters: the stack
 * pancakes need the plate, the controller needs the camera, and the HUD needs the controller. The
 * level manager and the plate point at each other, and the HUD's complete panel goes to the level
 * manager last.
 */
#include "ads/AdManagerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "runner/GameCompleteUIPanel.h"
#include "runner/GroundManager.h"
#include "runner/LevelManager.h"
#include "runner/Plate.h"
#include "runner/PlayerController.h"
#include "scenes/RunnerHud.h"
#include "scenes/RunnerProps.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using Ui::C;

namespace {

// Camera height and distance behind the plate, and its look down the track.
constexpr glm::vec3 kCameraOffset{0.0f, 6.4f, 6.6f};
constexpr float kCameraPitch = 36.0f;

std::shared_ptr<Material> Sky(Palette::Rgba top, Palette::Rgba bottom) {
    auto sky = std::make_shared<Material>();
    sky->SetColor("_SkyTint", C(top));
    sky->SetColor("_GroundColor", C(bottom));
    return sky;
}

// Four skies, one picked per level: morning, sunset, candy dusk and mint.
std::vector<std::shared_ptr<Material>> Skies() {
    return {Sky(Palette::kBackgroundTop, Palette::Rgba{255, 226, 236, 255}),
            Sky(Palette::Rgba{255, 150, 120, 255}, Palette::Rgba{255, 222, 150, 255}),
            Sky(Palette::Rgba{140, 110, 230, 255}, Palette::Rgba{255, 176, 214, 255}),
            Sky(Palette::Rgba{90, 210, 200, 255}, Palette::Rgba{214, 250, 206, 255})};
}

Camera* MakeCamera() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    // The offset keeps the distance behind the plate as a positive number, so z is negated here:
    // the camera starts at (0, 6.4, -6.6).
    cam->transform().position({0, kCameraOffset.y, -kCameraOffset.z});
    cam->transform().localEulerAngles({kCameraPitch, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView(66.0f);
    camera->backgroundColor(C(Palette::kBackgroundTop));
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->direction = {-0.45f, -1.0f, 0.55f};
    light->ambient = 0.52f;
    return camera;
}

}  // namespace

void Scenes::BuildGame() {
    AuthorAdManager();
    Camera* camera = MakeCamera();

    auto* managers = GameObject::Create("Managers");
    auto* levels = managers->AddComponent<PanCake::LevelManager>();
    levels->materials = Skies();

    auto* track = GameObject::Create("Track");
    RunnerProps::BuildLeadIn();
    auto* ground = managers->AddComponent<PanCake::GroundManager>();
    ground->PatchParent = &track->transform();
    for (int i = 0; i < RunnerProps::kPatchTemplates; ++i)
        ground->Patches.push_back(RunnerProps::PatchTemplate(i));
    ground->endPatch = RunnerProps::EndPatch();

    auto* player = GameObject::Create("Player");
    GameObject* plateObj = RunnerProps::MakePlate(player);
    auto* plate = plateObj->GetComponent<PanCake::Plate>();
    plate->levelManager = levels;
    // The level manager gets the plate's "Stack" child, not the plate itself. Find goes by name,
    // so renaming that child breaks the link.
    levels->plate = plateObj->transform().Find("Stack");
    // One pancake per look, added in order, so on a list that starts empty the index equals the
    // look number.
    for (int i = 0; i < RunnerProps::kLooks; ++i)
        levels->generatedObjects.push_back(RunnerProps::StackPancake(i, plate));

    auto* controller = player->AddComponent<PanCake::PlayerController>();
    controller->playerParent = &player->transform();
    controller->speedWalk = {2.6f};
    controller->speedBounceInSeconds = 0.3f;
    controller->camGame = camera;
    controller->CameraOfSet = kCameraOffset;
    // The whole plate stays in the camera's view at either edge of the track.
    controller->LeftClampPosition = -RunnerProps::kTrackHalfWidth + 1.0f;
    controller->RightClampPosition = RunnerProps::kTrackHalfWidth - 1.0f;

    RunnerHud::Hud hud = RunnerHud::MakeHud(controller);
    levels->uIPanel = hud.complete;
}
