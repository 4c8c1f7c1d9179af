/*
 * Decides what a press on a toy does: open it, buy it first, or refuse. OnPress checks the entry's
 * isPurchaseable flag and then the stored owned flag. A sale changes the entry and shows its
 * result only after the owned flag and the new balance are written. Open comes last because it may
 * load another scene.
 */
#include "rewards/ToyPurchase.h"

#include <algorithm>

#include "feedback/Haptics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "rewards/LvlSelectionUIItem.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/UnlockMoment.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

LvlSelectionUIItem* ToyPurchase::Item() {
    if (!item) item = gameObject()->GetComponent<LvlSelectionUIItem>();
    return item;
}

void ToyPurchase::OnEnable() {
    LvlSelectionUIItem* it = Item();
    if (ownedMark && it) ownedMark->SetActive(LvlSelectionUIItem::IsOwned(it->PurchaseId));
}

void ToyPurchase::OnPress() {
    LvlSelectionUIItem* it = Item();
    if (!it) return;
    if (it->isPurchaseable) {
        if (LvlSelectionUIItem::IsOwned(it->PurchaseId)) {
            // Bought elsewhere (the shop) since the entry was shown.
            MarkOwned(*it);
        } else {
            // A negative price counts as 0, so a purchase cannot add coins. With 120 coins and a
            // price of 150, Refuse gets 30; with 200 coins, 50 are left.
            const int price = std::max(it->Price, 0);
            const int coins = PlayerData::Coins();
            if (coins < price) {
                Refuse(SaturatingSub(price, coins));
                return;
            }
            // The owned flag and the coins in one transaction: a crash keeps both or neither.
            PrefBatch purchase;
            purchase.SetInt(it->PurchaseId, 1)
                .SetInt(PlayerData::kCoinsKey, coins - price)
                .DropIfUnsaved();  // refused below when it cannot be saved
            if (!PlayerData::Write(purchase)) {
                Debug::LogError(fmt::format("{} was not bought: the purchase could not be saved",
                                            it->PurchaseId));
                Haptics::On(gameObject())->FailureButton();
                SoundManager::Other(kRefusalSound);
                return;
            }
            MarkOwned(*it);
            Debug::Log(fmt::format("Bought {} for {} coins", it->PurchaseId, price));
            // The moment must be owed before Open loads the toy's scene, where a board with the
            // same purchaseId shows it.
            if (!toyScene.empty())
                UnlockMoment::Owe(it->PurchaseId);
            else if (unlocked)
                unlocked->Show(it->name);
            if (playClick) SoundManager::Click();
            Open();
            return;
        }
    }
    if (playClick) SoundManager::Click();
    Open();
}

// Clearing isPurchaseable sends later presses on this entry straight to Open, without another look
// at the price.
void ToyPurchase::MarkOwned(LvlSelectionUIItem& it) {
    it.isPurchaseable = false;
    it.HideTag();
    if (ownedMark) ownedMark->SetActive(true);
}

void ToyPurchase::Refuse(int missing) {
    Haptics::On(gameObject())->FailureButton();
    SoundManager::Other(kRefusalSound);
    if (notice) notice->Show(PurchaseNotice::MissingCoinsText(missing));
}

void ToyPurchase::Open() {
    // Without a scene the selected shape is not stored either.
    if (toyScene.empty()) return;
    if (selectedShape >= 0) PlayerData::SetInt(kSelectedShapeKey, selectedShape);
    SceneManager::LoadScene(toyScene);
}
