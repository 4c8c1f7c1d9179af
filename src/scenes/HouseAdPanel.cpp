#include "scenes/HouseAdPanel.h"

#include "ads/houseAds/AdsDownloader.h"
#include "effects/FadeEffectForSelfPlusChild.h"
#include "menus/BackOnEscape.h"
#include "scenes/UiKit.h"

using namespace Ui;

houseAds::AdsDownloader* Scenes::AuthorHouseAd(GameObject* parent,
                                               const std::string& currentGameName) {
    auto* holder = GameObject::Create("HouseAds", parent);
    holder->transform().Stretch();
    auto* ads = holder->AddComponent<houseAds::AdsDownloader>();
    ads->CurrentGameName = currentGameName;

    // Behind the card the hub dims and takes no presses while the card is up.
    auto* dim = MakeImage(holder, "Backdrop", "", Anchor::Center, {0, 0}, {540, 960},
                          Color(0.12f, 0.06f, 0.22f, 0.6f));
    dim->transform().Stretch();
    MakeTitle(dim->gameObject(), "Heading", "Try our other games", Anchor::Top, {0, -150}, 40);
    dim->gameObject()->SetActive(false);
    ads->backdrop = dim->gameObject();

    // The card itself is the picture; its children sit over its lower edge.
    auto* card = MakeImage(holder, "HouseAd", "", Anchor::Center, {0, 40}, {420, 420});
    card->preserveAspect(true);
    GameObject* panel = card->gameObject();
    MakeLabel(panel, "Name", "", 30, Anchor::Bottom, {0, -36}, {400, 48}, C(Palette::kTextLight),
              TextAnchor::MiddleCenter, true)
        ->outlineColor(C(Palette::kTextDark));
    // The second child holds the install button, over a soft glow that breathes in and out.
    auto* install = MakeObject(panel, "InstallArea", Anchor::Bottom, {0, -110}, {360, 150});
    auto* glow = MakeImage(install, "Glow", "soft_dot", Anchor::Center, {0, 0}, {360, 150},
                           C(Palette::WithAlpha(Palette::kGold, 200)));
    glow->raycastTarget(false);
    auto* breathe = glow->gameObject()->AddComponent<FadeEffectForSelfPlusChild>();
    breathe->isSIsAudtoFadeInFadeOut = true;
    breathe->continueGlowing = true;
    breathe->blendColor = true;
    breathe->colorToBlend = C(Palette::kGold);
    breathe->IncreseSpeed = 0.02f;
    MakeButton(install, "Install", "Install", Anchor::Center, {0, 0}, {260, 80},
               ButtonStyle::Success, 32);
    auto* close = MakeIconButton(panel, "Close", "icon_close", Anchor::TopRight, {-6, -6}, 64,
                                 ButtonStyle::Danger);
    BIND_CLICK(close->onClick, ads, houseAds::AdsDownloader, CloseHouseAd);
    BackOnEscape::For(close);
    ads->houseAd = panel;
    // Hidden from the start, not only from the downloader's first frame: a press in the
    // hub's first frame reaches the hub, not an empty card.
    panel->transform().localScale({0, 0, 0});
    panel->SetActive(false);
    return ads;
}
