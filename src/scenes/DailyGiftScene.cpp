/*
 * Builds the daily gift screen and wires it to one DailyRewardScene component. The builder makes
 * the widgets in order and stores those the component works with, such as the coin label, gift
 * picture, amount, claim button and wait panel, in its fields; Back and Claim call its methods.
 * The wait panel's OK button closes that panel directly, without going through the component.
 */
#include "ads/AdManagerObject.h"
#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "menus/BackOnEscape.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "rewards/DailyRewardScene.h"
#include "rewards/IntegrationTimedRewards.h"
#include "scenes/Common.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {
// The panel that says when the next gift comes; the label is the card's first child.
GameObject* MakeWaitPanel(GameObject* canvas) {
    // MakeModal returns the whole modal and hands back its card through the last argument. Content
    // goes on the card, while the returned object is the one to show or hide.
    GameObject* card = nullptr;
    GameObject* dim =
        Scenes::RewardParts::MakeModal(canvas, "InsufficientPanel", {460, 380}, &card);
    MakeLabel(card, "Text", "Next Reward Available In ", 30, Anchor::Center, {0, 4}, {380, 110},
              C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    MakeImage(card, "Icon", "gift", Anchor::Top, {0, -82}, {84, 84})->raycastTarget(false);
    Button* ok = MakeButton(card, "Close", "OK", Anchor::Bottom, {0, 76}, {200, 76},
                            ButtonStyle::Primary, 30);
    // Captures the modal by pointer and only deactivates it, so the same panel can be shown again.
    ok->onClick.Bind("InsufficientPanel.Close", [dim] {
        SoundManager::Click();
        dim->SetActive(false);
    });
    return dim;
}
}  // namespace

void Scenes::BuildDailyReward() {
    AuthorAdManager();
    Common::AuthorNotifications();
    GameObject* canvas = MakeScreen("Canvas");
    GameObject* controller = MakeObject(canvas, "DailyReward", Anchor::Center, {0, 0}, {540, 960});
    controller->transform().Stretch();
    controller->AddComponent<Haptics>();
    auto* scene = controller->AddComponent<DailyRewardScene>();
    controller->AddComponent<IntegrationTimedRewards>();

    Button* back = MakeIconButton(canvas, "Back", "icon_back", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(back->onClick, scene, DailyRewardScene, OnBackButtonClick);
    BackOnEscape::For(back);
    scene->coinTxt = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    MakeTitle(canvas, "Title", "Daily Gift", Anchor::Top, {0, -160}, 64);
    // Outlined: it crosses the pale bubbles of the background.
    MakeLabel(canvas, "Caption", "A new gift waits every 4 hours", 24, Anchor::Top, {0, -225},
              {460, 40}, C(Palette::kTextLight), TextAnchor::MiddleCenter, false)
        ->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 150)));

    Image* card = MakePanel(canvas, "Card", Anchor::Center, {0, -10}, {400, 400});
    card->raycastTarget(false);
    MakeImage(card->gameObject(), "Shine", "soft_dot", Anchor::Center, {0, 10}, {360, 360},
              Color(1, 0.85f, 0.35f, 0.6f))
        ->raycastTarget(false);
    Image* gift =
        MakeImage(card->gameObject(), "Gift", "gift", Anchor::Center, {0, 10}, {250, 250});
    gift->raycastTarget(false);
    scene->rewardImage = gift->gameObject();
    // The amount, with its coin, takes the gift's place once claimed.
    scene->rvtxt = MakeLabel(card->gameObject(), "Amount", "50", 76, Anchor::Center, {0, -50},
                             {360, 110}, C(Palette::kGoldDark), TextAnchor::MiddleCenter, true);
    scene->rvtxt->outlineColor(C(Palette::kWhite));
    // A child of the amount label, so it appears and hides with it. The label sits 50 below the
    // card's centre and the coin 120 above the label, which puts the coin 70 above the centre.
    MakeImage(scene->rvtxt->gameObject(), "Coin", "coin", Anchor::Center, {0, 120}, {130, 130})
        ->raycastTarget(false);
    // The gift is left active and the amount hidden, which is the state before a claim.
    scene->rvtxt->gameObject()->SetActive(false);
    scene->ps =
        RewardParts::MakeBurst(canvas, "Particles", {0, 50})->GetComponent<ParticleSystem>();

    scene->claimButton = MakeButton(canvas, "Claim", "CLAIM", Anchor::Bottom, {0, 200}, {320, 110},
                                    ButtonStyle::Success, 42);
    BIND_CLICK(scene->claimButton->onClick, scene, DailyRewardScene, onClamButtonClick);
    scene->InsuficientPanel = MakeWaitPanel(canvas);
    scene->notice = ShopParts::MakeNotice(canvas);
    // Takes the parent of coinTxt, so the coin display has to exist by now.
    scene->coinFlight = RewardParts::MakeCoinFlight(canvas, scene->coinTxt->transform().parent());
}
