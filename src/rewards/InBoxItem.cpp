/*
 * Turns one message's stored stage and play count into what the player sees, and pays the stage's
 * reward when claimed. SetUp reads both numbers through InBoxManager's static helpers and leaves
 * canClaim and coins behind for the click handler, which relies on them without working them out
 * again. A claim stores the next stage with the coins, lets the manager recount its badge, then
 * runs SetUp again after a delay. The data field must be filled before the object is enabled,
 * because OnEnable reads it at once.
 */
#include "rewards/InBoxItem.h"

#include <algorithm>

#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/InBoxManager.h"
#include "rewards/PurchaseNotice.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace {
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Write(Text* label, const std::string& text) {
    if (label) label->text(text);
}
}  // namespace

void InBoxItem::OnEnable() {
    SetUp();
}

void InBoxItem::SetUp() {
    canClaim = false;
    if (clickParticle) clickParticle->gameObject()->SetActive(false);
    const int stage = InBoxManager::Stage(data);
    // Hiding the object does not leave the method. For stage 3 the threshold below is -1, so
    // canClaim stays false.
    if (stage >= 3) gameObject()->SetActive(false);
    const int played = InBoxManager::PlayCount(data);
    switch (stage) {
        case 0:
            coins = data.Coins;
            Write(infoTxt, "Play " + data.name + ".");
            Show(FillBar, false);
            break;
        case 1:
            coins = 2 * data.Coins;
            Write(infoTxt, "Play " + data.name + " 3 times.");
            Show(FillBar, true);
            Write(fillBarText, "3/" + std::to_string(played));
            // Two plays of the three give 2 * 0.333, a bar about two thirds full.
            if (Slider* bar = FillBar ? FillBar->GetComponent<Slider>() : nullptr)
                bar->value(static_cast<float>(std::clamp(played, 1, 4)) * 0.33333334f);
            break;
        case 2:
            coins = 3 * data.Coins;
            Write(infoTxt, "Play " + data.name + " 10 times.");
            Show(FillBar, true);
            Write(fillBarText, "10/" + std::to_string(played));
            if (Slider* bar = FillBar ? FillBar->GetComponent<Slider>() : nullptr)
                bar->value(static_cast<float>(std::clamp(played, 1, 11)) * 0.1f);
            break;
        default:
            Debug::LogError("Exception_" + std::to_string(stage));
            break;
    }
    // A stage outside 0 to 2 has set no coins, so the old reward text is left alone.
    if (stage >= 0 && stage <= 2) Write(coinText, FormatCoins(coins));
    const int threshold = InBoxManager::Threshold(stage);
    // The test for a positive threshold matters: a finished message has -1, which any play count
    // would reach.
    if (threshold > 0 && played >= threshold) {
        canClaim = true;
        Show(OffButton, false);
    }
    // Each claimable item goes to the very top, so the one set up last stands above those set up
    // before it.
    if (canClaim) transform().SetAsFirstSibling();
}

void InBoxItem::OnClaimButtonClick() {
    // False both when the plays are still missing and in the wait after a claim.
    if (!canClaim) {
        SoundManager::Other(3);
        return;
    }
    // Coins at the top cannot take the gift: the stage stays claimable.
    if (!CoinPurse::HasRoomFor(coins)) {
        SoundManager::Other(3);
        if (inBoxManager && inBoxManager->notice) inBoxManager->notice->Show(CoinPurse::kFullText);
        return;
    }
    SoundManager::Other(0);
    // Cleared before the reward is written, so a second press in the 1.5 s before SetUp runs again
    // is refused and cannot pay twice.
    canClaim = false;
    if (clickParticle) {
        clickParticle->gameObject()->SetActive(true);
        clickParticle->Play();
    }
    Show(OffButton, true);
    // The stage and its coins in one commit.
    const int before = PlayerData::Coins();
    // With a base of 100, stage 1 and 500 coins, this stores stage 2 and 700 coins. The old
    // balance is read first because the flight below needs both ends of the change.
    PlayerData::Write(
        PrefBatch()
            .SetInt(InBoxManager::ClaimedKey(data), SaturatingAdd(InBoxManager::Stage(data), 1))
            .SetInt(PlayerData::kCoinsKey, SaturatingAdd(before, coins)));
    CoinFlight* flight = inBoxManager ? inBoxManager->coinFlight : nullptr;
    if (flight && flight->gameObject()->activeInHierarchy())
        flight->Play(claimButton ? claimButton->transform() : transform(), before,
                     PlayerData::Coins());
    // Must follow the write: the manager's recount reads the stored stage, and would otherwise
    // still count this claim.
    if (inBoxManager) inBoxManager->OnClaimButtonClick(data);
    Invoke(&InBoxItem::SetUp, "SetUp", 1.5f);
}
