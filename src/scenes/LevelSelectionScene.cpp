/*
 * Builds the screen that offers the toys and the runner's levels under two tabs.
 * BuildLevelSelection sizes the card list from the number of toys, adds the shop button and the
 * level grid, and hands both sides to SelectionTabs. The cards come at the end, because they share
 * one notice that has to exist first. A press on a card goes to its ToyPurchase, which holds the
 * card's item data, the toy's scene and shape, and that notice.
 */
#include <vector>

#include "ads/AdManagerObject.h"
#include "effects/PressEffect.h"
#include "effects/ScaleBtnEffect.h"
#include "menus/BackOnEscape.h"
#include "menus/SelectionTabs.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "rewards/LvlSelectionUIItem.h"
#include "rewards/ToyListMenu.h"
#include "rewards/ToyPurchase.h"
#include "scenes/LevelGridParts.h"
#include "scenes/ShopParts.h"
#include "scenes/ShopScenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {
// Four rows of cards and the shop button below them fit the screen beside a banner's strip.
constexpr glm::vec2 kCell{236, 126};
constexpr glm::vec2 kSpacing{16, 10};
constexpr int kColumns = 2;

// One toy card: the picture (child 0), the price tag (child 1), the "new" badge (child 2)
// and the toy's name.
void MakeEntry(GameObject* list, const Scenes::ToyEntry& toy, PurchaseNotice* notice) {
    // The purchase id doubles as the card's object name, so it should be unique in the list.
    Image* card = MakePanel(list, toy.purchaseId, Anchor::Center, {0, 0}, kCell);
    GameObject* o = card->gameObject();
    auto* button = o->AddComponent<Button>();

    // Picture, price tag and badge are found by child index, so nothing may be added to the card
    // before or between them.
    ShopParts::MakeToyIcon(o, toy.purchaseId, {-58, 2}, 100);
    // The padlock sits on the picture's lower corner.
    ShopParts::MakePriceTag(o, {52, -36}, {118, 44}, true, {-74, -2});
    ShopParts::MakeNewBadge(o, {-78, 46});
    MakeLabel(o, "Name", toy.title, 24, Anchor::Center, {52, 18}, {124, 60}, C(Palette::kTextDark),
              TextAnchor::MiddleCenter, true);

    auto* item = o->AddComponent<LvlSelectionUIItem>();
    item->PurchaseId = toy.purchaseId;
    item->name = toy.title;
    item->Price = toy.price;
    // A price of 0 marks the toy as not for sale: 0 gives false, 500 gives true.
    item->isPurchaseable = toy.price > 0;

    auto* purchase = o->AddComponent<ToyPurchase>();
    purchase->item = item;
    purchase->toyScene = toy.scene;
    purchase->selectedShape = toy.shape;
    // The same notice is shared by all the cards; none of them makes its own.
    purchase->notice = notice;
    BIND_CLICK(button->onClick, purchase, ToyPurchase, OnPress);

    auto* press = o->AddComponent<PressEffect>();
    press->minScale = {0.93f, 0.93f};
    press->maxScale = {1.0f, 1.0f};
}
// "Canvas/Tabs/Levels" and "Canvas/Tabs/Toys": one section shows at a time. Both tabs wear one
// style, so the lit one reads as the selected one.
void MakeTabs(GameObject* canvas, std::vector<GameObject*> toys, GameObject* levels) {
    // In the 440 wide bar the left tab covers 3 to 209 and the right one 231 to 437, leaving 22
    // between them.
    GameObject* bar = MakeObject(canvas, "Tabs", Anchor::Top, {0, -150}, {440, 76});
    auto* tabs = bar->AddComponent<SelectionTabs>();
    // A side may consist of several objects, which is why both are lists. The toys' list was taken
    // by value and can be moved.
    tabs->toysSection = std::move(toys);
    tabs->levelsSection = {levels};
    Button* toLevels = MakeButton(bar, "Levels", "Levels", Anchor::Left, {106, 0}, {206, 72},
                                  ButtonStyle::Secondary, 32);
    Button* toToys = MakeButton(bar, "Toys", "Toys", Anchor::Right, {-106, 0}, {206, 72},
                                ButtonStyle::Secondary, 32);
    BIND_CLICK(toLevels->onClick, tabs, SelectionTabs, ShowLevels);
    BIND_CLICK(toToys->onClick, tabs, SelectionTabs, ShowToys);
    tabs->levelsTab = toLevels->gameObject()->GetComponent<Image>();
    tabs->toysTab = toToys->gameObject()->GetComponent<Image>();
}
}  // namespace

void Scenes::BuildLevelSelection() {
    AuthorAdManager();
    GameObject* canvas = MakeScreen("Canvas");
    auto* menu = canvas->AddComponent<ToyListMenu>();
    menu->moneyText = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    Button* home = MakeIconButton(canvas, "Home", "icon_home", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(home->onClick, menu, ToyListMenu, HomeButtonClick);
    BackOnEscape::For(home);

    // The duel is added to this local list only, so other users of ToyCatalogue(), such as the
    // inbox messages, do not get it from here.
    std::vector<ToyEntry> toys = ToyCatalogue();
    toys.push_back(DuelEntry());
    // Rounds up, so an odd last card gets its own row: 7 entries give (7 + 1) / 2 = 4 rows, and so
    // do 8.
    const int rows = (static_cast<int>(toys.size()) + kColumns - 1) / kColumns;
    // Gaps are counted between cells only. Four rows give 2 * 236 + 16 = 488 by 4 * 126 + 3 * 10 =
    // 534.
    const glm::vec2 listSize{kColumns * kCell.x + (kColumns - 1) * kSpacing.x,
                             rows * kCell.y + (rows - 1) * kSpacing.y};
    // Subtracting half the height holds the top edge at 206 below the screen's top, so extra rows
    // grow downwards.
    GameObject* list =
        MakeObject(canvas, "List", Anchor::Top, {0, -206 - listSize.y * 0.5f}, listSize);
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize(kCell);
    grid->spacing(kSpacing);
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(kColumns);

    Button* shop = MakeButton(canvas, "Shop", "Shop", Anchor::Bottom, {0, 62}, {240, 76},
                              ButtonStyle::Success, 32);
    MakeImage(shop->gameObject(), "Icon", "icon_shop", Anchor::Left, {44, 4}, {48, 48})
        ->raycastTarget(false);
    // Child 0 was there before the icon was added. It moves 22 to the right to make room for the
    // icon, which covers 20 to 68 from the button's left edge.
    shop->transform().GetChild(0)->anchoredPosition({22, 4});
    BIND_CLICK(shop->onClick, menu, ToyListMenu, ShopButtonClick);
    // The way to more toys breathes to draw the eye.
    shop->gameObject()->AddComponent<ScaleBtnEffect>();

    GameObject* levels = LevelGridParts::MakeLevelGrid(canvas);
    // Home belongs to the toys' side because the levels section has its own Back button at the
    // same spot, {66, -62}. The coin display is in neither list and stays on both tabs.
    MakeTabs(canvas, {list, shop->gameObject(), home->gameObject()}, levels);

    // After the list, so that it shows above the cards.
    PurchaseNotice* notice = ShopParts::MakeNotice(canvas);
    // The cards are children of the list, so the notice still draws above them although they are
    // made later.
    for (const auto& toy : toys) MakeEntry(list, toy, notice);
}
