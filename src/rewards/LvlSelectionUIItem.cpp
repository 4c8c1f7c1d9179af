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
}

void LvlSelectionUIItem::HideTag() {
    if (GameObject* tag = Child(transform(), 1)) tag->SetActive(false);
}

void LvlSelectionUIItem::CheckAvilability() {
    GameObject* tag = Child(transform(), 1);
    if (PlayerData::GetInt(PlayedKey(PurchaseId), 0) >= 1)
        if (GameObject* marker = Child(transform(), 2)) marker->SetActive(false);
    if (isPurchaseable) {
        if (IsOwned(PurchaseId)) {
            HideTag();
            isPurchaseable = false;
        } else if (tag) {
            if (GameObject* labelObj = Child(tag->transform(), 1))
                if (auto* label = labelObj->GetComponent<Text>()) label->text(FormatCoins(Price));
            tag->SetActive(true);
        }
    }
    if (!isPurchaseable) HideTag();
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.AddListener([self = Ref<LvlSelectionUIItem>(this)] {
            if (self) self->OnButtonClick();
        });
}

void LvlSelectionUIItem::OnButtonClick() {}
