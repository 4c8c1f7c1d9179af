/*
 * Holds the gift rules as static functions over the stored preferences, builds the list of
 * messages and counts those ready to claim. Stages and play counts are read afresh at each call,
 * so a recount sees whatever was stored last. Start creates the items and makes the first count;
 * an item that has stored a claim calls back into OnClaimButtonClick for the next one. The coin
 * label follows the coin-change event between OnEnable and OnDisable.
 */
#include "rewards/InBoxManager.h"

#include "effects/ImageSingleFadeInOutEffect.h"
#include "feedback/Analytics.h"
#include "menus/LeftSideBarItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "rewards/InBoxItem.h"
#include "state/PlayerData.h"

// Saved progress is found by this exact spelling, so changing the prefix would put every message
// back to stage 0.
std::string InBoxManager::ClaimedKey(const InBoxData& data) {
    return "isClaimed_" + data.key;
}

// Must give the same key as LvlSelectionUIItem::PlayedKey, odd capitals included, so that both
// read one play count.
std::string InBoxManager::PlayedKey(const InBoxData& data) {
    return "iSPlayed" + data.key;
}

int InBoxManager::Stage(const InBoxData& data) {
    return PlayerData::GetInt(ClaimedKey(data), 0);
}

int InBoxManager::PlayCount(const InBoxData& data) {
    return PlayerData::GetInt(PlayedKey(data), 0);
}

int InBoxManager::Threshold(int stage) {
    switch (stage) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 10;
        default:
            return -1;
    }
}

// Claiming does not reset the play count. A toy with 12 plays can have its three stages claimed
// one after another, since 12 reaches 1, 3 and 10.
bool InBoxManager::Claimable(const InBoxData& data) {
    const int threshold = Threshold(Stage(data));
    return threshold > 0 && PlayCount(data) >= threshold;
}

void InBoxManager::OnEnable() {
    // The argument is ignored; the label is filled from the stored balance without waiting for a
    // change.
    oncoinChange(0);
    PlayerData::ResigterOnCoinsChange(this, &InBoxManager::oncoinChange);
}

void InBoxManager::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &InBoxManager::oncoinChange);
}

void InBoxManager::oncoinChange(int) {
    if (textMesh) textMesh->text(FormatCoins(PlayerData::Coins()));
}

void InBoxManager::Start() {
    for (const InBoxData& data : inBoxDatas) {
        // A message with all three stages claimed gets no item.
        if (Stage(data) > 2) continue;
        GameObject* copy = Instantiate(prefabInBoxItem, inBoxItemsParent);
        InBoxItem* item = copy ? copy->GetComponent<InBoxItem>() : nullptr;
        if (!item) continue;
        // Named for its message, so each one can be told apart in the list.
        copy->name(data.key);
        // The manager and data go in before the object is activated, because activation runs the
        // item's OnEnable, which sets it up from them.
        item->inBoxManager = this;
        item->data = data;
        copy->SetActive(true);
    }
    CheckReadyToClaim();
}

void InBoxManager::CheckReadyToClaim() {
    ReadyToClaim = 0;
    // A message adds one at most, even when its plays already cover several stages.
    for (const InBoxData& data : inBoxDatas) ReadyToClaim += Claimable(data) ? 1 : 0;
    if (!InboxButton) return;
    const bool on = ReadyToClaim >= 1;
    if (InboxButton->Glow) InboxButton->Glow->SetActive(on);
    auto* pulse = InboxButton->gameObject()->GetComponent<ImageSingleFadeInOutEffect>();
    if (pulse && on) pulse->Play_Effect(true);
    if (pulse && !on) pulse->isInfinitePlay = false;
    if (InboxButton->Alarm) InboxButton->Alarm->SetActive(on);
    if (InboxButton->AlarmTxt) InboxButton->AlarmTxt->text(std::to_string(ReadyToClaim));
}

void InBoxManager::OnClaimButtonClick(const InBoxData& data) {
    CheckReadyToClaim();
    LogAnalyticsEvent("Inbox_" + data.name);
}
