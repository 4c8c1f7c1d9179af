/*
 * Builds the prize wheel scene and wires its two main components together: SpinScene on the
 * canvas, which takes the button presses, and SpinWheel on the wheel's picture, which holds the
 * prizes, the turning curves and the labels. BuildSpin creates the canvas pieces from back to
 * front, since later ones cover earlier ones. The helpers make the sector labels, the curves and
 * the panel for a player without spins. Both components are given the same spin button, and the
 * coin flight needs the coin counter to exist first.
 */
#include <cmath>

#include "ads/AdManagerObject.h"
#include "menus/BackOnEscape.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "rewards/InsuficientSpinsUiPanel.h"
#include "rewards/SpinScene.h"
#include "rewards/SpinWheel.h"
#include "scenes/Common.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {
constexpr float kWheelSize = 400.0f;
// The wheel sits a little below the middle: the title and the pointer above it, the spin
// button below, clear of each other with the top banner up too.
constexpr glm::vec2 kWheelAt{0, -16};
// Coins of the eight sectors, clockwise from the top.
const std::vector<int> kPrizes = {50, 25, 100, 75, 250, 40, 150, 500};

// The sector labels ride on the wheel: label i sits in sector i, reading outwards.
Transform* MakeSectorTexts(GameObject* wheel, size_t count) {
    // The labels hang under one object that is itself a child of the wheel, so they turn with it
    // and can be reached through a single transform, which becomes the wheel's textsParent.
    GameObject* texts =
        MakeObject(wheel, "Texts", Anchor::Center, {0, 0}, {kWheelSize, kWheelSize});
    // 400 * 0.31 = 124 from the centre. A label 52 high then covers 98 to 150 along the radius,
    // inside the wheel's edge at 200.
    const float radius = kWheelSize * 0.31f;
    for (size_t i = 0; i < count; ++i) {
        // Sine for x and cosine for y make angle zero point up and let the angle grow clockwise,
        // matching the order of kPrizes. With eight sectors, label 2 is at 90 degrees and lands at
        // {124, 0}, on the right.
        float a = glm::radians(360.0f / static_cast<float>(count) * static_cast<float>(i));
        glm::vec2 at{radius * std::sin(a), radius * std::cos(a)};
        GameObject* slot =
            MakeObject(texts, "Prize" + std::to_string(i), Anchor::Center, at, {110, 52});
        // The angle is negated so that the slot turns clockwise as well and the top of its text
        // points away from the centre: label 2 is turned by -90 degrees.
        slot->transform().localEulerAngles({0, 0, -glm::degrees(a)});
        Text* t = MakeLabel(slot, "Label", "", 32, Anchor::Center, {0, 0}, {110, 52},
                            C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
        t->outlineColor(Color(0.2f, 0.1f, 0.35f, 0.6f));
    }
    return &texts->transform();
}

// Each curve runs from 0 to 1 in both time and progress. The third has covered 0.9 of the way at
// 0.55 of its time and arrives with a slope of zero, so it stops without a jerk.
std::vector<AnimationCurve> WheelCurves() {
    return {AnimationCurve::EaseOut(), AnimationCurve::EaseInOut(),
            // A quick start and a long, slow finish.
            AnimationCurve({{0, 0, 3.0f, 3.0f}, {0.55f, 0.9f, 0.45f, 0.45f}, {1, 1, 0, 0}})};
}

// Watching a video has two listeners on one button: the scene's, which handles the video request,
// and the panel's Close. The close button has only the second. MakeModal returns the dimmed
// backdrop, which carries the panel component, and hands back the card through its last argument.
InsuficientSpinsUiPanel* MakeNoSpinsPanel(GameObject* canvas, SpinScene* scene) {
    GameObject* card = nullptr;
    GameObject* dim =
        Scenes::RewardParts::MakeModal(canvas, "InsufficientPanel", {480, 460}, &card);
    auto* panel = dim->AddComponent<InsuficientSpinsUiPanel>();
    MakeImage(card, "Icon", "icon_spin", Anchor::Top, {0, -92}, {100, 100});
    panel->text = MakeLabel(card, "Text", "Insufficient spins", 23, Anchor::Center, {0, 36},
                            {400, 100}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    panel->watchVideoButton = MakeButton(card, "WatchVideo", "WATCH VIDEO", Anchor::Bottom,
                                         {0, 170}, {300, 84}, ButtonStyle::Success, 28);
    BIND_CLICK(panel->watchVideoButton->onClick, scene, SpinScene, WatchVideoButtonClick);
    BIND_CLICK(panel->watchVideoButton->onClick, panel, InsuficientSpinsUiPanel, Close);
    panel->closeButton = MakeButton(card, "Close", "CLOSE", Anchor::Bottom, {0, 80}, {220, 70},
                                    ButtonStyle::Secondary, 26);
    BIND_CLICK(panel->closeButton->onClick, panel, InsuficientSpinsUiPanel, Close);
    return panel;
}
}  // namespace

void Scenes::BuildSpin() {
    AuthorAdManager();
    Common::AuthorNotifications();
    GameObject* canvas = MakeScreen("Canvas");
    auto* scene = canvas->AddComponent<SpinScene>();

    Button* back = MakeIconButton(canvas, "Back", "icon_back", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(back->onClick, scene, SpinScene, OnBackButtonClick);
    BackOnEscape::For(back);
    scene->coinsParent =
        &RewardParts::MakeCounterHolder(canvas, "Coins", "coin", Anchor::TopRight, {-110, -56})
             ->transform();
    scene->spinsParent = &RewardParts::MakeCounterHolder(canvas, "Spins", "icon_spin",
                                                         Anchor::TopRight, {-110, -130})
                              ->transform();
    MakeTitle(canvas, "Title", "Spin & Win", Anchor::Top, {0, -196}, 54);

    // The wheel turns under a fixed pointer at its top.
    Image* glow = MakeImage(canvas, "Glow", "soft_dot", Anchor::Center, kWheelAt,
                            {kWheelSize * 1.27f, kWheelSize * 1.27f}, Color(1, 0.85f, 0.3f, 0.45f));
    glow->raycastTarget(false);
    // The shadow stays put while the wheel turns above it.
    MakeImage(canvas, "Shadow", "soft_dot", Anchor::Center, kWheelAt + glm::vec2(0, 10),
              {kWheelSize * 1.1f, kWheelSize * 1.1f}, Color(0.25f, 0.08f, 0.4f, 0.5f))
        ->raycastTarget(false);
    // Made after the glow and the shadow and before the pointer, which places it between them. All
    // of these are siblings, so turning the wheel moves only its own labels.
    Image* wheelImg = MakeImage(canvas, "Wheel", "wheel_turning", Anchor::Center, kWheelAt,
                                {kWheelSize, kWheelSize});
    wheelImg->raycastTarget(false);
    auto* wheel = wheelImg->gameObject()->AddComponent<SpinWheel>();
    wheel->prize = kPrizes;
    wheel->animationCurves = WheelCurves();
    // The label count comes from the same list as the prizes, so label i and prize i always belong
    // to the same sector; adding a prize adds its label and narrows the angle between them.
    wheel->textsParent = MakeSectorTexts(wheelImg->gameObject(), kPrizes.size());
    // The wheel's top edge is at -16 + 200 = 184. The pointer is centred at 172 and 72 high, so it
    // spans 136 to 208 and overlaps the rim.
    MakeImage(canvas, "Pointer", "wheel_pointer", Anchor::Center,
              kWheelAt + glm::vec2(0, kWheelSize * 0.5f - 12), {58, 72})
        ->raycastTarget(false);
    wheel->particle_System =
        RewardParts::MakeBurst(canvas, "Particles", kWheelAt)->GetComponent<ParticleSystem>();
    scene->spinWheel = wheel;

    scene->spinButton = MakeButton(canvas, "SpinButton", "", Anchor::Bottom, {0, 172}, {320, 100},
                                   ButtonStyle::Success, 40);
    // Added after MakeButton has made the label, so the label stays child 0, which the SetRect
    // call below relies on. The icon covers -140 to -76 from the button's centre and the label
    // starts at -74, so they do not overlap.
    MakeImage(scene->spinButton->gameObject(), "Icon", "icon_spin", Anchor::Left, {52, 4}, {64, 64})
        ->raycastTarget(false);
    // The count (or the time to the next spin) sits beside the icon.
    scene->spinButton->transform().GetChild(0)->SetRect(Anchor::Center, {36, 4}, {220, 90});
    BIND_CLICK(scene->spinButton->onClick, scene, SpinScene, OnSpinButtonCLick);
    wheel->spinButton = scene->spinButton;
    // Outlined: it crosses the pale bubbles of the background.
    MakeLabel(canvas, "Hint", "One spin refills every 5 minutes", 22, Anchor::Bottom, {0, 98},
              {440, 36}, C(Palette::kTextLight), TextAnchor::MiddleCenter, false)
        ->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));

    scene->InsuficientPanel = MakeNoSpinsPanel(canvas, scene);
    scene->notice = ShopParts::MakeNotice(canvas);
    // Reads scene->coinsParent, so it must come after that is set; child 0 of the coin counter is
    // passed on for the flight.
    wheel->coinFlight = RewardParts::MakeCoinFlight(canvas, scene->coinsParent->GetChild(0));
}
