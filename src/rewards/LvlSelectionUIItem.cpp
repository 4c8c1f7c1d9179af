/*
 * Keeps one toy's entry in step with the stored preferences and the coin balance. CheckAvilability
 * runs at each enable and settles ownership, price text and marker; ShowAffordability then sets
 * only colours and the plate, and runs again whenever the coins change. Child objects are found by
 * position, so their order in the scene matters, while a missing one is skipped.
 */
#include "rewards/LvlSelectionUIItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "state/PlayerData.h"

namespace {
GameObject* Child(const Transform& t, int i) {
    Transform* c = t.GetChild(i);
    return c ? c->gameObject() : nullptr;
}
}  // namespace

bool LvlSelectionUIItem::IsOwned(const std::string& purchaseId) {
    return PlayerData::GetInt(purchaseId, 0) != 0;
}

std::string LvlSelectionUIItem::PlayedKey(const std::string& purchaseId) {
    return "iSPlayed" + purchaseId;
}

void LvlSelectionUIItem::OnEnable() {
    CheckAvilability();
    PlayerData::ResigterOnCoinsChange(this, &LvlSelectionUIItem::ShowAffordability);
}

void LvlSelectionUIItem::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &LvlSelectionUIItem::ShowAffordability);
}

void LvlSelectionUIItem::ShowAffordability(int) {
    GameObject* tag = Child(transform(), 1);
    // An active tag is part of what marks the toy as for sale, so the tag has to be set before
    // this runs.
    const bool forSale = isPurchaseable && tag && tag->activeSelf();
    // A balance equal to the price is enough: at a price of 500, 499 coins are out of reach and
    // 500 are not.
    const bool outOfReach = forSale && PlayerData::Coins() < Price;
    if (tag)
        if (GameObject* labelObj = Child(tag->transform(), 1))
            if (auto* label = labelObj->GetComponent<Text>())
                label->color(outOfReach ? Color(0.86f, 0.2f, 0.3f, 1.0f)
                                        : Color(0.25f, 0.17f, 0.39f, 1.0f));
    // A buy button (the shop's) wears a plain plate while the price is out of reach.
    auto* plate = gameObject()->GetComponent<Image>();
    if (!plate || !gameObject()->GetComponent<Button>()) return;
    const SpritePtr sprite = plate->sprite();
    // The look is stored once, and only from the sprite with this name, so the plain plate set
    // below can never be taken for it. Buttons with another sprite keep their look.
    if (!buyLook_ && sprite && sprite->name == "button_success") buyLook_ = sprite;
    if (!buyLook_) return;
    plate->sprite(outOfReach ? GetSprite("pill") : buyLook_);
    plate->color(outOfReach ? Color(0.93f, 0.9f, 0.95f, 1.0f) : Colors::white);
}

void LvlSelectionUIItem::HideTag() {
    if (GameObject* tag = Child(transform(), 1)) tag->SetActive(false);
}

void LvlSelectionUIItem::CheckAvilability() {
    GameObject* tag = Child(transform(), 1);
    // "NEW" leaves a toy once it has been played, to its end or not.
    if (PlayerData::GetInt(PlayedKey(PurchaseId), 0) >= 1 ||
        PlayerData::GetInt("Tried" + PurchaseId, 0) >= 1)
        if (GameObject* marker = Child(transform(), 2)) marker->SetActive(false);
    if (isPurchaseable) {
        if (IsOwned(PurchaseId)) {
            HideTag();
            // Later checks then skip the price, and the tag is hidden by the test below.
            isPurchaseable = false;
        } else if (tag) {
            if (GameObject* labelObj = Child(tag->transform(), 1))
                if (auto* label = labelObj->GetComponent<Text>()) label->text(FormatCoins(Price));
            tag->SetActive(true);
        }
    }
    // Also covers a toy that never had a price.
    if (!isPurchaseable) HideTag();
    // Comes last because it reads whether the tag is active, which the steps above decide.
    ShowAffordability();
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.AddListener([self = Ref<LvlSelectionUIItem>(this)] {
            if (self) self->OnButtonClick();
        });
}

void LvlSelectionUIItem::OnButtonClick() {}
