/*
 * Authors the inbox: a popup card for claimable gifts and the manager behind it. AuthorInbox puts
 * the manager on an overlay holder and gives it the messages, the function that builds an item and
 * the button for its badge. The panel is then built under the same holder, and on the way
 * MakePanel fills in the manager's other references: coin text, list parent, coin flight and
 * notice. The manager is therefore fully wired only once MakePanel has returned. No message row is
 * created here; the list starts empty.
 */
#include "scenes/InboxPanel.h"

#include <vector>

#include "effects/PopIn.h"
#include "menus/BackOnEscape.h"
#include "menus/LeftSideBarItem.h"
#include "menus/PopupPanel.h"
#include "platform/engine/Rendering.h"
#include "rewards/InBoxItem.h"
#include "rewards/InBoxManager.h"
#include "runner/RunnerKeys.h"
#include "scenes/RewardScenes.h"
#include "scenes/ShopParts.h"
#include "scenes/ShopScenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace {

constexpr glm::vec2 kCardSize{520, 840};
constexpr glm::vec2 kItemSize{430, 68};
constexpr float kItemGap = 4;
// The list's height comes from this number and not from the size of Messages(), so a change to the
// toy list means checking that the two still agree.
constexpr int kMessages = 8;

// One message per toy on the toy list, then the runner. Dearer toys pay more.
std::vector<InBoxData> Messages() {
    std::vector<InBoxData> list;
    // The amount is 50 plus a twentieth of the price: a free toy gives 50, one priced 1000 gives
    // 100.
    for (const Scenes::ToyEntry& toy : Scenes::ToyCatalogue())
        list.push_back(
            {"A gift for playing " + toy.title, toy.purchaseId, toy.title, 50 + toy.price / 20});
    // The runner has no purchase id, so its played key stands in that place, and its amount is a
    // flat 100.
    list.push_back({"A gift for running", RunnerKeys::kPlayedName, "Pancake Run", 100});
    return list;
}

// The greyed overlay and the particle burst are both children of the claim control, so hiding that
// control hides them too. The item gets them through OffButton and clickParticle; the control
// itself is returned for the caller to store.
GameObject* ClaimButton(GameObject* item, InBoxItem* ui) {
    Button* claim = MakeButton(item, "Claim", "CLAIM", Anchor::Right, {-52, 0}, {92, 46},
                               ButtonStyle::Success, 20);
    BIND_CLICK(claim->onClick, ui, InBoxItem, OnClaimButtonClick);
    // Over the claim control while it cannot be used, drawn greyed; presses go through to the
    // control under it.
    Image* off =
        MakeImage(claim->gameObject(), "Off", "button_success", Anchor::Center, {0, 0}, {92, 46});
    off->type(Image::Type::Sliced);
    off->raycastTarget(false);
    // This Button serves only for its disabled look; no click is bound to it.
    off->gameObject()->AddComponent<Button>()->interactable(false);
    MakeLabel(off->gameObject(), "Label", "CLAIM", 20, Anchor::Center, {0, 4}, {76, 30},
              C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    ui->OffButton = off->gameObject();
    // The sparkle of a claim.
    GameObject* burst = MakeObject(claim->gameObject(), "Burst", Anchor::Center, {0, 0}, {10, 10});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->startColor(C(Palette::kGold));
    ps->duration(0.9f);
    ps->burstCount(24);
    ui->clickParticle = ps;
    return claim->gameObject();
}

// The item template: a gift, the task over its reward and progress bar, and the claim.
GameObject* MakeItem(Transform* parent) {
    // A null parent is passed on as null instead of being dereferenced.
    Image* face = MakeImage(parent ? parent->gameObject() : nullptr, "Message", "pill",
                            Anchor::TopLeft, {0, 0}, kItemSize, C(Palette::kPanelEdge));
    face->type(Image::Type::Sliced);
    GameObject* item = face->gameObject();
    // Switched off before InBoxItem is added and returned that way, so whoever builds a row has to
    // activate it.
    item->SetActive(false);
    auto* ui = item->AddComponent<InBoxItem>();
    MakeImage(item, "Gift", "gift", Anchor::Left, {34, 2}, {46, 46})->raycastTarget(false);
    // The left edge is 191 - 258 / 2 = 62, the same as the reward's at 97 - 70 / 2, so the two
    // lines start flush.
    ui->infoTxt = MakeLabel(item, "Task", "", 19, Anchor::Left, {191, 13}, {258, 28},
                            C(Palette::kTextDark), TextAnchor::MiddleLeft, true);
    GameObject* reward = MakeObject(item, "Reward", Anchor::Left, {97, -15}, {70, 28});
    MakeImage(reward, "Coin", "coin", Anchor::Left, {11, 0}, {22, 22})->raycastTarget(false);
    ui->coinText = MakeLabel(reward, "Amount", "", 19, Anchor::Left, {46, 1}, {48, 26},
                             C(Palette::kGoldDark), TextAnchor::MiddleLeft, true);
    // Spans 143 to 253 from the item's left edge. The reward ends at 132, the progress text runs
    // from 256 to 306 and the claim control starts at 332, so a wider bar needs the others moved.
    GameObject* bar = MakeObject(item, "Bar", Anchor::Left, {198, -15}, {110, 16});
    bar->AddComponent<Slider>();
    ui->FillBar = bar;
    ui->fillBarText = MakeLabel(bar, "Progress", "", 16, Anchor::Right, {28, 0}, {50, 22},
                                C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    ui->claimButton = ClaimButton(item, ui);
    return item;
}

GameObject* MakeList(GameObject* card) {
    // Eight rows of 68 + 4 make 576. The gap after the last row is counted too, so the box is 4
    // taller than its rows need.
    const float height = kMessages * (kItemSize.y + kItemGap);
    // The position is the list's centre: -160 less half the height keeps the top edge 160 below
    // the card's top, whatever the number of rows.
    GameObject* list =
        MakeObject(card, "List", Anchor::Top, {0, -160 - height / 2}, {kItemSize.x, height});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize(kItemSize);
    grid->spacing({0, kItemGap});
    grid->constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->constraintCount(1);
    return list;
}

PopupPanel* MakePanel(GameObject* root, InBoxManager* manager) {
    GameObject* panel = MakeObject(root, "Panel", Anchor::Center, {0, 0}, {540, 960});
    panel->transform().Stretch();
    auto* popup = panel->AddComponent<PopupPanel>();
    MakeImage(panel, "Dim", "", Anchor::Center, {0, 0}, {540, 960}, Color(0.1f, 0.05f, 0.2f, 0.55f))
        ->transform()
        .Stretch();
    // Ui:: picks the kit's function, not the MakePanel being defined here.
    Image* card = Ui::MakePanel(panel, "Card", Anchor::Center, {0, -4}, kCardSize);
    // The effect sits on the card, so the dim, a sibling behind it, takes no part in it.
    card->gameObject()->AddComponent<PopIn>()->from = 0.85f;
    GameObject* c = card->gameObject();
    MakeCardTitle(c, "Inbox", -56, 44);
    Button* close = MakeIconButton(c, "Close", "icon_close", Anchor::TopRight, {-46, -50}, 60,
                                   ButtonStyle::Danger);
    BIND_CLICK(close->onClick, popup, PopupPanel, Close);
    BackOnEscape::For(close);
    manager->textMesh = MakeCoinDisplay(c, "Coins", Anchor::Top, {0, -122});
    manager->inBoxItemsParent = &MakeList(c)->transform();
    MakeLabel(c, "Hint", "Play the toys and the runner for more gifts", 19, Anchor::Bottom, {0, 84},
              {440, 28}, C(Palette::WithAlpha(Palette::kTextDark, 190)), TextAnchor::MiddleCenter,
              false);
    // Reads textMesh, so the coin display has to be made first. The flight and the notice are
    // added to the panel after the card, which puts them in front of it.
    manager->coinFlight =
        Scenes::RewardParts::MakeCoinFlight(panel, manager->textMesh->transform().parent());
    manager->notice = ShopParts::MakeNotice(panel);
    // Hidden last, with its children in place. Only the panel goes off, since the manager sits on
    // the holder above it.
    panel->SetActive(false);
    return popup;
}

}  // namespace

namespace Scenes {

PopupPanel* AuthorInbox(LeftSideBarItem* button) {
    GameObject* holder = MakeOverlayHolder("Inbox", "Manager");
    auto* manager = holder->AddComponent<InBoxManager>();
    manager->inBoxDatas = Messages();
    // Handed over as a function, not as an object: a call builds a new, inactive item under the
    // parent it is given.
    manager->prefabInBoxItem = MakeItem;
    manager->InboxButton = button;
    return MakePanel(holder, manager);
}

}  // namespace Scenes
