/*
 * Supplies the parts the toy boards are put together from, in two groups. For the flat interface,
 * MakeChrome extends MakeTopBar with the hidden complete panel, its confetti and the unlock
 * moment, and returns pointers in a Chrome; the buttons do nothing until WireChrome binds them to
 * a board. For boards in 3D there are the camera, a canvas that lets the scene show through, and
 * push buttons made of a cap and a hollow. The camera and PixelsPerUnit share the same distance
 * and field of view, so sizes on the canvas and in the world stay in step.
 */
#include "scenes/ToyProps.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "effects/Confetti.h"
#include "feedback/SoundController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "rewards/UnlockMoment.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"
#include "toys/OnMouseClickObject.h"

using namespace Ui;

namespace ToyProps {

namespace {
// Both the camera and PixelsPerUnit are derived from these two values. Changing the camera
// anywhere else would leave the conversion wrong.
constexpr float kCameraDistance = 10.0f;
constexpr float kFieldOfView = 60.0f;
}  // namespace

// Fills only the four top bar members; the panel, its buttons and the unlock moment stay null.
// WireChrome uses the replay and panel home buttons without a null check, so it needs a Chrome
// from MakeChrome.
Chrome MakeTopBar(GameObject* canvas, const std::string& title) {
    Chrome c;
    c.home = MakeIconButton(canvas, "Home", "icon_home", Anchor::TopLeft, {58, -64}, 80);
    c.back = MakeIconButton(canvas, "Back", "icon_back", Anchor::TopLeft, {150, -64}, 80);
    c.coins = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    c.title = MakeTitle(canvas, "Title", title, Anchor::Top, {0, -138}, 52);
    return c;
}

namespace {
// Bursts of the palette's bright colours over the complete card, thrown as it opens.
void MakeConfetti(GameObject* panel) {
    auto* confetti = panel->AddComponent<Confetti>();
    const glm::vec2 at[] = {{-170, 250}, {170, 250}, {-90, 330}, {90, 330}, {0, 220}};
    // Indices into Palette::kAccents, paired by position with the places above. Both arrays and
    // the loop's bound are five and have to change together.
    const int colour[] = {9, 5, 2, 6, 3};
    for (int i = 0; i < 5; ++i) {
        GameObject* o =
            MakeObject(panel, "Confetti" + std::to_string(i), Anchor::Center, at[i], {10, 10});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->startColor(C(Palette::kAccents[colour[i]]));
        ps->duration(1.6f);
        ps->burstCount(28);
        confetti->bursts.push_back(ps);
    }
}
}  // namespace

Chrome MakeChrome(GameObject* canvas, const std::string& title, const std::string& doneTitle,
                  const std::string& doneText) {
    Chrome c = MakeTopBar(canvas, title);

    // The complete panel dims the board and takes every touch while it is open.
    auto* shade = MakeImage(canvas, "CompletePanel", "", Anchor::Center, {0, 0}, {540, 960},
                            Color(0.10f, 0.05f, 0.20f, 0.55f));
    // Stretches the shade over its parent in place of the fixed 540 by 960, so no edge of the
    // board is left uncovered on a screen of another shape.
    shade->transform().Stretch();
    c.completePanel = shade->gameObject();
    auto* card = MakePanel(c.completePanel, "Card", Anchor::Center, {0, 10}, {440, 380});
    MakeImage(card->gameObject(), "Star", "star", Anchor::Top, {0, -8}, {120, 120})
        ->raycastTarget(false);
    auto* heading = MakeLabel(card->gameObject(), "Heading", doneTitle, 44, Anchor::Top, {0, -118},
                              {400, 60}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    heading->outlineColor(Colors::clear);
    MakeLabel(card->gameObject(), "Message", doneText, 26, Anchor::Top, {0, -180}, {380, 70},
              C(Palette::WithAlpha(Palette::kTextDark, 200)));
    c.replay = MakeButton(card->gameObject(), "PlayAgain", "Play again", Anchor::Bottom, {-46, 82},
                          {260, 88}, ButtonStyle::Success, 32);
    c.panelHome = MakeIconButton(card->gameObject(), "Home", "icon_home", Anchor::Bottom, {136, 82},
                                 88, ButtonStyle::Secondary);
    MakeConfetti(c.completePanel);
    // Hidden only after the card and the confetti are in place. WireChrome gives this object to
    // the board as its CompletePanel, for the board to open.
    c.completePanel->SetActive(false);
    // Comes after the complete panel so that it lies above it. It has only the toy's title so far;
    // SetUnlockedToy adds the purchase id when WireChrome runs.
    c.unlocked = ShopParts::MakeUnlockMoment(canvas, title);
    return c;
}

// An ordinary function rather than a line in WireChrome: the header only forward-declares
// UnlockMoment, and setting a member needs the full type, which is included here.
void SetUnlockedToy(UnlockMoment& moment, const std::string& purchaseId) {
    moment.purchaseId = purchaseId;
}

SoundController* MakePopSounds() {
    auto* o = GameObject::Create("Sounds");
    auto* sc = o->AddComponent<SoundController>();
    sc->AudioSource = o->AddComponent<AudioSource>();
    // Loads pop_0 to pop_5 in order. The controller plays through the audio source on its own
    // object.
    for (int i = 0; i < 6; ++i) sc->Sound1.push_back(GetClip("pop_" + std::to_string(i), 0.15f));
    return sc;
}

GameObject* MakeOverlayCanvas() {
    GameObject* canvas = MakeScreen("Canvas", false);
    // The background picture would hide the 3D scene under the canvas. The lookup is tested, so a
    // canvas without that child is left as it is.
    if (Transform* bg = canvas->transform().Find("Background")) bg->gameObject()->SetActive(false);
    return canvas;
}

GameObject* MakeToyCamera() {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag("MainCamera");
    // Stands on the negative z side, which is why parts nearer the viewer have a smaller z, as in
    // MakePopButton.
    cam->transform().position({0, 0, -kCameraDistance});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView(kFieldOfView);
    camera->backgroundColor(C(Palette::kBackgroundTop));
    auto* light = GameObject::Create("Light")->AddComponent<Light>();
    light->direction = {-0.35f, -0.8f, 0.9f};
    light->ambient = 0.55f;

    auto sky = std::make_shared<Material>();
    sky->SetColor("_SkyTint", C(Palette::kBackgroundTop));
    sky->SetColor("_GroundColor", C(Palette::kBackgroundBottom));
    RenderSettings::skybox(sky);
    return cam;
}

float PixelsPerUnit() {
    // Half the height the camera sees at the origin's depth: 10 * tan(30 degrees) = 5.77 units.
    // Half of the 960 high canvas is 480, which gives about 83.1 screen units per world unit.
    // Nearer or farther objects do not match this scale.
    const float halfHeight = kCameraDistance * std::tan(glm::radians(kFieldOfView * 0.5f));
    return 480.0f / halfHeight;
}

PopButton MakePopButton(GameObject* parent, const std::string& name, glm::vec3 position,
                        float diameter, Color cap, Color hollow) {
    PopButton b;
    b.object = GameObject::Create(name, parent);
    b.object->transform().localPosition(position);
    auto* press = b.object->AddComponent<OnMouseClickObject>();
    press->canMakeDifranceOnPressedNonPressed = true;
    // Sits on the button's root beside the press component, not on the cap, so the whole button is
    // one target. For a diameter of 2.2 the sphere reaches 1.1 from the centre, a little beyond
    // the cap's front.
    auto* collider = b.object->AddComponent<Collider>();
    collider->shape(Collider::Shape::Sphere);
    collider->size(glm::vec3(diameter));

    // The cap sits wholly in front of the button's plane (local -z faces the camera).
    const float depth = diameter * 0.42f;
    // Moved forward by half its depth so that its back touches the plane. With a diameter of 2.2
    // the depth is 0.924, and the cap spans z from -0.924 to 0; mirroring the depth sends it
    // behind the plane.
    auto* capObj = GameObject::Create("Cap", b.object);
    capObj->transform().localPosition({0, 0, -depth * 0.5f});
    capObj->transform().localScale({diameter, diameter, depth});
    b.cap = capObj->AddComponent<MeshRenderer>();
    b.cap->mesh(MeshKind::Sphere);
    b.cap->material().color(cap);

    // The hollow, a painted dent, lies just behind the plane, so the base hides it until the
    // depth flips.
    auto* hollowObj = GameObject::Create("Hollow", b.object);
    // The small offset keeps the dent off the plane itself: 0.02 behind it at rest, and 0.02 in
    // front once the depth is mirrored.
    hollowObj->transform().localPosition({0, 0, 0.02f});
    b.hollow = hollowObj->AddComponent<SpriteRenderer>();
    b.hollow->sprite(GetSprite("pop_dent"));
    b.hollow->size(glm::vec2(diameter * 0.96f));
    b.hollow->color(hollow);
    return b;
}

}  // namespace ToyProps
