/*
 * Builds the shop screen: a card with one row for each catalogue toy that has a price, every row
 * ending in a buy button. BuildShop picks the offers, sizes the card to hold them and calls
 * MakeOffer for each row. A buy button carries two components, the item describing the toy and the
 * purchase that points at that item, while the ShopPanel on the canvas keeps the list of buttons.
 * The rows share one notice and one unlock moment; the moment is built last on the canvas, so a
 * final pass hands it to the purchases.
 */
#include "ads/AdManagerObject.h"
#include "effects/CoustomScaleEffect.h"
#include "menus/BackOnEscape.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "rewards/LvlSelectionUIItem.h"
#include "rewards/ShopPanel.h"
#include "rewards/ToyPurchase.h"
#include "rewards/UnlockMoment.h"
#include "scenes/ShopParts.h"
#include "scenes/ShopScenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {
constexpr float kRowHeight = 96.0f;
constexpr float kRowGap = 12.0f;
constexpr float kCardWidth = 480.0f;

// One toy for sale: its picture and name, and the buy button. The button's children: the
// "Owned" label (child 0), the price tag (child 1) and the "new" badge (child 2).
Button* MakeOffer(GameObject* card, const Scenes::ToyEntry& toy, float y, ShopPanel* panel,
                  int index, PurchaseNotice* notice) {
    Image* row = MakeImage(card, toy.purchaseId, "pill", Anchor::Top, {0, y},
                           {kCardWidth - 60, kRowHeight}, C(Palette::kPanelEdge));
    row->type(Image::Type::Sliced);
    row->raycastTarget(false);
    GameObject* r = row->gameObject();
    ShopParts::MakeToyIcon(r, toy.purchaseId, {-150, 0}, 70);
    MakeLabel(r, "Name", toy.title, 26, Anchor::Center, {-32, 0}, {150, 60}, C(Palette::kTextDark),
              TextAnchor::MiddleLeft, true);

    Button* buy = MakeButton(r, "Buy", "Owned", Anchor::Center, {126, 0}, {150, 70},
                             ButtonStyle::Success, 26);
    GameObject* b = buy->gameObject();
    // The tag and the badge are placed relative to the button, whose centre is 126 right of the
    // row's. The badge's -306 therefore lands at -180 in the row, on the upper left corner of the
    // 70 wide picture centred at -150.
    ShopParts::MakePriceTag(b, {0, 3}, {126, 46}, false);
    // On the toy's picture, like on the toy list.
    ShopParts::MakeNewBadge(b, {-306, 30});

    auto* item = b->AddComponent<LvlSelectionUIItem>();
    item->PurchaseId = toy.purchaseId;
    item->name = toy.title;
    item->Price = toy.price;
    item->isPurchaseable = true;

    auto* purchase = b->AddComponent<ToyPurchase>();
    purchase->item = item;
    purchase->notice = notice;
    purchase->ownedMark = buy->transform().GetChild(0)->gameObject();
    // The panel's lock clicks already.
    purchase->playClick = false;

    // The index must stay equal to this button's position in panel->IapButtons; BuildShop pushes
    // the buttons in the same order as it numbers them. Both captures are copies, so nothing
    // refers back to this call's locals.
    buy->onClick.Bind("ShopPanel.BuyItem", [panel, index] { panel->BuyItem(index); });
    BIND_CLICK(buy->onClick, purchase, ToyPurchase, OnPress);
    return buy;
}
}  // namespace

void Scenes::BuildShop() {
    AuthorAdManager();
    GameObject* canvas = MakeScreen("Canvas");
    auto* panel = canvas->AddComponent<ShopPanel>();
    panel->moneyText = MakeCoinDisplay(canvas, "Coins", Anchor::TopRight, {-110, -56});
    Button* back = MakeIconButton(canvas, "Back", "icon_back", Anchor::TopLeft, {66, -62}, 76);
    BIND_CLICK(back->onClick, panel, ShopPanel, OnBackButtonClick);
    BackOnEscape::For(back);
    MakeTitle(canvas, "Title", "Shop", Anchor::Top, {0, -150}, 60);

    // The pointers lead into the catalogue's static vector, so they outlive this function. The
    // loop has to take each toy by reference: the address of a copy would dangle.
    std::vector<const ToyEntry*> offers;
    for (const auto& toy : ToyCatalogue())
        if (toy.price > 0) offers.push_back(&toy);
    // The caption above the rows and a margin below them: the card ends on the screen even
    // beside a banner's strip.
    const float listHeight = static_cast<float>(offers.size()) * (kRowHeight + kRowGap) - kRowGap;
    // 96 is the caption's strip and 40 the margin below. The catalogue's five priced toys give 5 *
    // 108 - 12 = 528 for the list and 664 for the card; its centre then goes to -226 - 332 = -558,
    // which keeps the top edge at -226 however many rows there are.
    const float cardHeight = listHeight + 96 + 40;
    Image* card = MakePanel(canvas, "Card", Anchor::Top, {0, -226 - cardHeight * 0.5f},
                            {kCardWidth, cardHeight});
    card->raycastTarget(false);
    // The card pops in when the shop opens.
    auto* pop = card->gameObject()->AddComponent<CoustomScaleEffect>();
    pop->isScaleUpAndDownOnToggle = true;
    pop->easeType = Ease::OutBack;
    pop->maxScaleUp = glm::vec3(1.0f);
    pop->minScaleDown = glm::vec3(0.0f);
    pop->upTime = 0.45f;
    pop->downTime = 0.2f;

    MakeLabel(card->gameObject(), "Caption", "Unlock more toys with your coins", 22, Anchor::Top,
              {0, -50}, {kCardWidth - 60, 40}, C(Palette::kTextDark), TextAnchor::MiddleCenter,
              false);

    PurchaseNotice* notice = ShopParts::MakeNotice(canvas);
    // Centre of the first row, -144: below the caption's 96 by half a row. Each further row is 108
    // lower, so the fifth is centred at -576 and ends at -624, 40 above the card's lower edge.
    float y = -96.0f - kRowHeight * 0.5f;
    for (size_t i = 0; i < offers.size(); ++i) {
        panel->IapButtons.push_back(
            MakeOffer(card->gameObject(), *offers[i], y, panel, static_cast<int>(i), notice));
        y -= kRowHeight + kRowGap;
    }
    UnlockMoment* unlocked = ShopParts::MakeUnlockMoment(canvas, "");
    for (Button* b : panel->IapButtons)
        if (auto* purchase = b->gameObject()->GetComponent<ToyPurchase>())
            purchase->unlocked = unlocked;
}
