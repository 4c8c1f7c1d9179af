/*
 * Builds the screen where coins are earned by watching videos. A RewadedScene component on the
 * canvas takes the clicks, and the builder fills its fields with the widgets it works on: the coin
 * text, the progress bar, the watch button, the waiting sign, the notice and the coin flight. The
 * coin display has to exist before the flight, which is built from it at the end.
 */
#include "ads/AdManagerObject.h"
#include "menus/BackOnEscape.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "rewards/RewadedScene.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {
constexpr float kBarWidth = 400.0f;

// The five steps of the ladder over the bar: what each video of the cycle pays.
void MakeLadder(GameObject* card) {
    for (int i = 0; i < 5; ++i) {
        // Centres each step in its own fifth of the bar: with a width of 400 the five fall at
        // -160, -80, 0, 80 and 160.
        float x = -kBarWidth * 0.5f + kBarWidth * (static_cast<float>(i) + 0.5f) / 5.0f;
        MakeImage(card, "Coin" + std::to_string(i), "coin", Anchor::Center, {x, -20}, {44, 44})
            ->raycastTarget(false);
        // The labels read 50, 100, 150, 200 and 250, ending at the figure the caption promises.
        MakeLabel(card, "Step" + std::to_string(i), std::to_string(50 * (i + 1)), 22,
                  Anchor::Center, {x, -60}, {80, 30}, C(Palette::kTextDark),
                  TextAnchor::MiddleCenter, true);
    }
}
}  // namespace

void Scenes::BuildRewardedVideo() {
    AuthorAdManager();
    GameObject* canvas = MakeScreen("Canvas");
    auto* scene = canvas->AddComponent<RewadedScene>();

    Button* back = MakeIconButton(canvas, "Back", "icon_back", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(back->onClick, scene, RewadedScene, OnBackButtonClick);
    BackOnEscape::For(back);
    scene->coinsText = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    MakeTitle(canvas, "Title", "Free Coins", Anchor::Top, {0, -160}, 64);
    // Outlined: it crosses the pale bubbles of the background.
    MakeLabel(canvas, "Caption", "Each video pays more, up to 250", 24, Anchor::Top, {0, -225},
              {480, 40}, C(Palette::kTextLight), TextAnchor::MiddleCenter, false)
        ->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));

    Image* card = MakePanel(canvas, "Card", Anchor::Center, {0, -10}, {460, 400});
    card->raycastTarget(false);
    GameObject* c = card->gameObject();
    MakeImage(c, "Shine", "soft_dot", Anchor::Center, {0, 100}, {280, 280},
              Color(1, 0.85f, 0.35f, 0.55f))
        ->raycastTarget(false);
    MakeImage(c, "Chest", "chest_open", Anchor::Center, {0, 100}, {190, 190})->raycastTarget(false);
    MakeLadder(c);
    // Larger than the fill by 16 across and 14 down, so a rim of 8 at the ends and 7 above and
    // below frames the gold.
    Image* track = MakeImage(c, "Track", "pill", Anchor::Center, {0, -130}, {kBarWidth + 16, 44},
                             C(Palette::kPanelEdge));
    track->raycastTarget(false);
    scene->Fill =
        MakeImage(c, "Fill", "pill", Anchor::Center, {0, -130}, {kBarWidth, 30}, C(Palette::kGold));
    // A filled image is cut off along its width, so the bar can grow without squashing its rounded
    // shape.
    scene->Fill->type(Image::Type::Filled);
    scene->Fill->fillMethod(Image::FillMethod::Horizontal);
    scene->Fill->raycastTarget(false);
    scene->amt = 0.2f;
    scene->ps =
        RewardParts::MakeBurst(canvas, "Particles", {0, 140})->GetComponent<ParticleSystem>();

    scene->RewardedVideoButton = MakeButton(canvas, "Watch", "WATCH VIDEO", Anchor::Bottom,
                                            {0, 200}, {360, 110}, ButtonStyle::Success, 36);
    BIND_CLICK(scene->RewardedVideoButton->onClick, scene, RewadedScene, OnWatchVideoButtonClick);
    // Shares the watch button's spot and is added after it, so it covers the button while both are
    // active. Neither is hidden here.
    Image* waiting = MakeImage(canvas, "AdNotLoaded", "pill", Anchor::Bottom, {0, 200}, {360, 96},
                               Color(1, 1, 1, 0.85f));
    waiting->type(Image::Type::Sliced);
    MakeLabel(waiting->gameObject(), "Label", "Loading a video...", 28, Anchor::Center, {0, 0},
              {320, 60}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    scene->adNotLoaded = waiting->gameObject();
    scene->notice = ShopParts::MakeNotice(canvas);
    // The text's parent is the pill holding the icon and the count, which MakeCoinFlight looks up
    // by name. Called last, so the flying coins are drawn over the notice too.
    scene->coinFlight = RewardParts::MakeCoinFlight(canvas, scene->coinsText->transform().parent());
}
