/*
 * Each enabling writes the amount and replays the rise, starting from the origin at 0.3 scale.
 */
#include "rewards/ChestPrize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Tween.h"
#include "platform/engine/UI.h"
#include "rewards/minigame/MiniGame_Reward.h"

void ChestPrize::OnEnable() {
    if (auto* prize = gameObject()->GetComponent<MiniGame_Reward>(); prize && amountText)
        amountText->text("+" + FormatCoins(prize->CoinRewardAmount));
    if (!body) return;
    // Tweens left from an earlier showing would pull against the position and scale set next.
    Tweens::KillAll(body->gameObject());
    body->anchoredPosition({0, 0});
    body->localScale({0.3f, 0.3f, 1});
    Tweens::MoveAnchored(*body, {0, rise}, 0.5f).SetEase(Ease::OutBack);
    Tweens::Scale(*body, {1, 1, 1}, 0.4f).SetEase(Ease::OutBack);
}
