#include "ads/AdManagerObject.h"
#include "feedback/Haptics.h"
#include "menus/MainMenu.h"
#include "scenes/Common.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

void Scenes::BuildMainMenu() {
    AuthorAdManager();
    Common::AuthorNotifications();
    auto* canvas = MakeScreen("Canvas");
    auto* menuObj = GameObject::Create("Menu", canvas);
    menuObj->transform().Stretch();
    auto* menu = menuObj->AddComponent<MainMenu>();
    menuObj->AddComponent<Haptics>();
    menu->coinsText = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    menu->spinsText = MakeCounterPill(canvas, "Spins", "icon_spin", Anchor::TopLeft, {110, -56});
    MakeImage(canvas, "Logo", "logo_stack", Anchor::Top, {0, -250}, {220, 220});
    MakeTitle(canvas, "Title", "PopStack", Anchor::Top, {0, -400}, 68);

    auto* play = MakeButton(canvas, "Play", "PLAY", Anchor::Center, {0, -40}, {330, 120},
                            ButtonStyle::Success, 48);
    BIND_CLICK(play->onClick, menu, MainMenu, PlayButtonClick);
    auto* shop = MakeIconButton(canvas, "Shop", "icon_shop", Anchor::Center, {0, -190}, 96,
                                ButtonStyle::Primary);
    BIND_CLICK(shop->onClick, menu, MainMenu, OnShopButtonClick);
    MakeLabel(canvas, "ShopLabel", "Shop", 24, Anchor::Center, {0, -258}, {160, 36},
              C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
}
