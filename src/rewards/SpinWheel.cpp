#include "rewards/SpinWheel.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UI.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/RewardShowing.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "rewards/CoinFlight.h"
#include "rewards/CoinPurse.h"
#include "state/PlayerData.h"
#include "state/Saturating.h"

namespace {
// Whole degrees, as the sector art is laid out.
float AnglePerItem(size_t sectors) {
    return sectors == 0 ? 0.0f : static_cast<float>(360 / static_cast<int>(sectors));
}
}  // namespace

void SpinWheel::Awake() {
    anglePerItem = AnglePerItem(prize.size());
}

void SpinWheel::Start() {
    for (size_t i = 0; i < prize.size(); ++i) {
        if (!textsParent || static_cast<int>(i) >= textsParent->childCount()) break;
        if (auto* t = textsParent->GetChild(static_cast<int>(i))
                          ->gameObject()
                          ->GetComponentInChildren<Text>(true))
            t->text(std::to_string(prize[i]));
    }
    // `spinning` starts false; it is not reset here, as a press in the first frame may already
    // have started a spin that must still pay.
    anglePerItem = AnglePerItem(prize.size());
}

void SpinWheel::Update() {
    if (!Input::GetKeyDown(KeyCode::Space) || !spinButton) return;
    // The wheel under a full-screen ad is out of the player's sight and reach.
    if (AdScreen::FullScreenAdShowing()) return;
    if (spinButton->isActiveAndEnabled() && spinButton->interactable())
        spinButton->onClick.Invoke();
}

bool SpinWheel::Spin() {
    if (spinning || prize.empty()) return false;
    randomTime = Random::Range(1, 4);
    int r = Random::Range(0, 100);
    itemNumber = r % static_cast<int>(prize.size());
    // The spin's cost and the prize it owes in one transaction.
    PrefBatch spend;
    spend.SetInt(PlayerData::kSpinsKey, SaturatingSub(PlayerData::Spins(), 1))
        .SetInt(kPrizeOwedKey, SaturatingAdd(PlayerData::GetInt(kPrizeOwedKey, 0),
                                             prize[static_cast<size_t>(itemNumber)]));
    // The wheel turns only for a spin whose cost has landed; a refused spin is not kept for
    // a later commit either.
    if (!PlayerData::Write(spend.DropIfUnsaved())) {
        Debug::LogError("The wheel did not turn: the spin could not be saved");
        return false;
    }
    RewardShowing::Hold(static_cast<float>(randomTime) + RewardShowing::kPrizeSeconds);
    routine_ = StartCoroutine(SpinTheWheel(static_cast<float>(randomTime),
                                           anglePerItem * itemNumber + 360.0f * randomTime));
    return true;
}

int SpinWheel::LargestPrize() const {
    return prize.empty() ? 0 : *std::max_element(prize.begin(), prize.end());
}

Routine SpinWheel::SpinTheWheel(float time, float maxAngle) {
    spinning = true;
    float elapsed = 0;
    float start = transform().localEulerAngles().z;
    float span = maxAngle - start;
    target_ = maxAngle;
    int c =
        animationCurves.empty() ? -1 : Random::Range(0, static_cast<int>(animationCurves.size()));
    pendingPrize_ = prize[static_cast<size_t>(itemNumber)];
    if (particle_System) {
        for (auto* ps :
             particle_System->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
            ps->burstCount(4 * (pendingPrize_ / 10));
    }
    while (elapsed < time) {
        float f = elapsed / time;
        float progress = c >= 0 ? animationCurves[static_cast<size_t>(c)].Evaluate(f) : f;
        transform().localEulerAngles({0, 0, start + span * progress});
        elapsed += Time::deltaTime();
        co_await Wait::NextFrame();
    }
    Settle();
}

void SpinWheel::Settle() {
    if (!spinning) return;
    spinning = false;
    transform().localEulerAngles({0, 0, target_});
    if (particle_System) particle_System->Play();
    RewardShowing::Hold(RewardShowing::kPrizeSeconds);
    Debug::Log("Prise " + std::to_string(pendingPrize_));
    const int before = PlayerData::Coins();
    PrefBatch pay;
    pay.SetInt(PlayerData::kCoinsKey, SaturatingAdd(before, pendingPrize_));
    const int stillOwed = SaturatingSub(PlayerData::GetInt(kPrizeOwedKey, 0), pendingPrize_);
    if (stillOwed > 0)
        pay.SetInt(kPrizeOwedKey, stillOwed);
    else
        pay.DeleteKey(kPrizeOwedKey);
    PlayerData::Write(pay);
    // Left mid-turn: paid without the show.
    if (coinFlight && coinFlight->gameObject()->activeInHierarchy())
        coinFlight->Play(transform(), before, PlayerData::Coins());
}

void SpinWheel::PayOwedPrize() {
    const int owed = PlayerData::GetInt(kPrizeOwedKey, 0);
    if (owed <= 0) return;
    if (!CoinPurse::HasRoomFor(owed)) {
        Debug::Log(fmt::format("A spin's prize of {} coins stays owed: the coins are full", owed));
        return;
    }
    Debug::Log(fmt::format("A spin was cut short before it paid: {} coins paid now", owed));
    PrefBatch pay;
    pay.SetInt(PlayerData::kCoinsKey, SaturatingAdd(PlayerData::Coins(), owed))
        .DeleteKey(kPrizeOwedKey);
    PlayerData::Write(pay);
}

void SpinWheel::OnDisable() {
    // The screen is left (or the wheel hidden) mid-turn: the spin was paid for, so pay it.
    if (spinning) {
        StopCoroutine(routine_);
        Settle();
    }
}
