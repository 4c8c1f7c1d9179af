/*
 * Initialize writes the tile's texts and picture, while Refresh switches its marks from state and
 * isNext. Neither calls the other, so a change to state or isNext shows only after another
 * Refresh.
 */
#include "rewards/DailyRewardUI.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"

void DailyRewardUI::Initialize() {
    if (textDay) textDay->text(fmt::format("Day {}", day));
    if (textReward) {
        // An amount below 1 leaves only the unit as text.
        if (reward.reward >= 1)
            textReward->text(showRewardName
                                 ? fmt::format("{} {}", FormatAmount(reward.reward), reward.unit)
                                 : FormatAmount(reward.reward));
        else
            textReward->text(reward.unit);
    }
    if (imageReward) imageReward->sprite(reward.sprite);
}

void DailyRewardUI::Refresh() {
    for (GameObject* mark : {foucs, claimed, foucsToday})
        if (mark) mark->SetActive(false);
    // Stays null for a later day that is not next, which then carries no mark.
    GameObject* shown = nullptr;
    if (state == DailyRewardState::UNCLAIMED_AVAILABLE)
        shown = foucsToday;
    else if (state == DailyRewardState::UNCLAIMED_UNAVAILABLE && isNext)
        shown = foucs;
    else if (state == DailyRewardState::CLAIMED)
        shown = claimed;
    if (shown) shown->SetActive(true);
}
