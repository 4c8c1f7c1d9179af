/*
 * Builds one tile per calendar day and keeps the tiles and the countdown in step with
 * DailyRewards. UpdateUI has the calendar recompute its days from the store, then copies the
 * outcome to the tiles; a half-second routine counts down and calls UpdateUI once the wait is
 * over. A tile click claims through ClaimPrize, which calls back into OnClaimPrize before it
 * returns. readyToClaim links these paths: while it is true, the countdown leaves the text alone.
 */
#include "rewards/DailyRewardsInterface.h"

#include <fmt/format.h>

#include "feedback/Analytics.h"
#include "feedback/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "rewards/DailyRewardUI.h"
#include "rewards/DailyRewards.h"
#include "rewards/PurchaseNotice.h"
#include "state/PlayerData.h"

using namespace std::chrono_literals;

// OnEnable subscribes to the calendar found here, so the lookup has to come first.
void DailyRewardsInterface::Awake() {
    dailyRewards = gameObject()->GetComponent<DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
    if (dailyRewards) {
        dailyRewards->onClaimPrize.Add(this, &DailyRewardsInterface::OnClaimPrize);
        dailyRewards->onInitialize.Add(this, &DailyRewardsInterface::OnInitialize);
    }
    // Coins may have changed while the panel was disabled and not registered.
    oncoinChange(PlayerData::Coins());
    PlayerData::ResigterOnCoinsChange(this, &DailyRewardsInterface::oncoinChange);
}

void DailyRewardsInterface::OnDisable() {
    PlayerData::DeResigterOnCoinsChange(this, &DailyRewardsInterface::oncoinChange);
    if (dailyRewards) {
        dailyRewards->onClaimPrize.Remove(this, &DailyRewardsInterface::OnClaimPrize);
        dailyRewards->onInitialize.Remove(this, &DailyRewardsInterface::OnInitialize);
    }
}

void DailyRewardsInterface::Start() {
    InitializeDailyRewardsUI();
}

void DailyRewardsInterface::oncoinChange(int) {
    if (textCoins) textCoins->text(FormatCoins(PlayerData::Coins()));
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
    if (!dailyRewards) {
        Debug::LogError("The calendar panel has no DailyRewards on its object");
        return;
    }
    const int days = static_cast<int>(dailyRewards->rewards.size());
    // Without a prefab or a group no tile is built, but the buttons and the countdown are still
    // set up.
    for (int day = 1; day <= days && dailyRewardPrefab && dailyRewardsGroup; ++day) {
        DailyRewardUI* tile = Build([&] { return dailyRewardPrefab(dailyRewardsGroup); });
        tile->transform().localScale({1, 1, 1});
        // Named by day, so scripts and the scene dump can tell the copies apart.
        tile->gameObject()->name(fmt::format("Day{}", day));
        tile->day = day;
        tile->reward = dailyRewards->GetReward(day);
        if (auto* button = tile->gameObject()->GetComponent<Button>())
            button->onClick.AddListener([this, day] { OnTileClick(day); });
        tile->Initialize();
        dailyRewardsUI.push_back(tile);
    }
    if (panelDebug) panelDebug->SetActive(isDebug);
    if (buttonCloseReward)
        buttonCloseReward->onClick.AddListener([this] {
            if (panelReward) panelReward->SetActive(false);
        });
    BindDebugButtons();
    // Needs the tiles built above, and loads lastRewardTime before the first tick counts down from
    // it.
    UpdateUI();
    StartCoroutine(TickTime());
}

void DailyRewardsInterface::BindDebugButtons() {
    // Moves only the availability check, not the countdown. Right after a claim the stamp lies 24
    // hours ahead, so two day steps give 48 - 24 = 24 hours, one full day, and the next reward
    // opens.
    auto shift = [this](CalendarTime::Span by) {
        dailyRewards->debugTime += by;
        UpdateUI();
    };
    if (buttonAdvanceDay)
        buttonAdvanceDay->onClick.AddListener(
            [shift] { shift(std::chrono::duration_cast<CalendarTime::Span>(24h)); });
    if (buttonAdvanceHour)
        buttonAdvanceHour->onClick.AddListener(
            [shift] { shift(std::chrono::duration_cast<CalendarTime::Span>(1h)); });
    if (buttonReset)
        buttonReset->onClick.AddListener([this] {
            dailyRewards->Reset();
            // The tiles are not redrawn here: with the smallest date as last claim and
            // readyToClaim false, the next tick finds the wait over and UpdateUI offers day 1.
            dailyRewards->debugTime = CalendarTime::Span(0);
            dailyRewards->lastRewardTime = CalendarTime::kMinValue;
            readyToClaim = false;
        });
    if (buttonReloadScene)
        buttonReloadScene->onClick.AddListener(
            [] { SceneManager::LoadScene(SceneManager::GetActiveScene().name); });
}

bool DailyRewardsInterface::isRewardAvailableNow() {
    if (!dailyRewards) return false;
    bool next = false, available = false;
    // Goes in day order, as next hands the mark on to the following tile. With lastReward 3 and
    // availableReward 0, days 1 to 3 are claimed and day 4 is next; with availableReward 4, day 4
    // is claimable and day 5 is next.
    for (DailyRewardUI* tile : dailyRewardsUI) {
        if (tile->day == dailyRewards->availableReward) {
            tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
            available = next = true;
        } else if (tile->day > dailyRewards->lastReward) {
            tile->isNext = next;
            tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
            next = false;
        } else {
            tile->state = DailyRewardState::CLAIMED;
            next = true;
        }
        tile->Refresh();
    }
    return available;
}

void DailyRewardsInterface::UpdateUI() {
    if (!dailyRewards) return;
    dailyRewards->CheckRewards();
    const bool available = isRewardAvailableNow();
    if (available && textTimeDue) textTimeDue->text(kReadyText);
    readyToClaim = available;
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim || !dailyRewards) return;
    const CalendarTime::Span due = dailyRewards->GetTimeDifference();
    // The stamp is the claim plus 24 hours and GetTimeDifference adds 24 more, so a claim on
    // Monday noon comes due on Wednesday noon. UpdateUI then sets readyToClaim again from what the
    // calendar really offers.
    if (due.count() <= 0) {
        readyToClaim = true;
        UpdateUI();
        return;
    }
    // The whole hours, so two days to go read 48:00:00 rather than 00:00:00.
    if (textTimeDue)
        textTimeDue->text(
            fmt::format("Come back in {} for your next reward", CalendarTime::TotalHoursText(due)));
}

Routine DailyRewardsInterface::TickTime() {
    for (;;) {
        if (dailyRewards) dailyRewards->Tick();
        CheckTimeDifference();
        co_await Wait::Seconds(0.5f);
    }
}

void DailyRewardsInterface::OnInitialize(bool error, std::string) {
    if (error) return;
    UpdateUI();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnTileClick(int day) {
    if (!isRewardAvailableNow()) return;
    SoundManager::Click();
    const int before = PlayerData::Coins();
    // A day was available just above, so a refusal here means that its coins do not fit.
    if (!dailyRewards->ClaimPrize()) {
        SoundManager::Other(8);
        if (notice) notice->Show(CoinPurse::kFullText);
        return;
    }
    readyToClaim = false;
    // The claim moved the stamp ahead, so no day is available now and the next tick brings the
    // countdown back.
    UpdateUI();
    // A day that paid coins (not every reward is coins).
    const int after = PlayerData::Coins();
    if (coinFlight && after != before && coinFlight->gameObject()->activeInHierarchy())
        coinFlight->Play(imageReward ? imageReward->transform() : transform(), before, after);
    LogAnalyticsEvent(fmt::format("daily_{}", day));
}

// Runs inside ClaimPrize before the coins are stored, so PlayerData::Coins() still gives the old
// total here.
void DailyRewardsInterface::OnClaimPrize(int day) {
    if (panelReward) panelReward->SetActive(true);
    const Reward r = dailyRewards->GetReward(day);
    if (imageReward) imageReward->sprite(r.sprite);
    if (textReward)
        textReward->text(r.reward >= 1 ? fmt::format("You got {} {}!", r.reward, r.unit)
                                       : fmt::format("You got {}!", r.unit));
}
