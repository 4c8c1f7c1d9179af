/*
 * Animates a payout over its layer. Play converts both ends to layer coordinates, sends out the
 * coins, raises the "+N" and starts the count; LateUpdate then advances the count and writes the
 * label until ShowCount finds it finished. The coins run on their own chained tweens and meet the
 * count only through the shared timings, so CountSeconds must change along with them.
 */
#include "rewards/CoinFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/sdk/RewardShowing.h"
#include "state/PlayerData.h"

void CoinFlight::OnDisable() {
    // Hidden mid-count: the label shows the total at once.
    if (counting_) {
        const int stored = PlayerData::Coins();
        // Zero seconds ends the count at once, so the ShowCount below writes the stored total and
        // clears counting_.
        count_.Start(stored, stored, 0);
    }
    ShowCount();
    if (plus) plus->gameObject()->SetActive(false);
}

float CoinFlight::CountSeconds() const {
    // Burst, flight and the last coin's wait: 0.2 + 0.45 + 0.04 * 7 = 0.93 s for 8 coins, before
    // Motion::Duration.
    return Motion::Duration(kScatter + kFly + kStagger * static_cast<float>(count - 1));
}

void CoinFlight::LateUpdate() {
    if (!counting_) return;
    // Coins paid or spent elsewhere while the label counts: it counts on to the stored total.
    const int stored = PlayerData::Coins();
    if (stored != count_.target()) count_.Retarget(stored, CountSeconds());
    count_.Advance(Time::deltaTime());
    ShowCount();
}

void CoinFlight::ShowCount() {
    if (!counting_) return;
    if (label) label->text(FormatCoins(count_.shown()));
    // Cleared after the text is written, so the exact final total still reaches the label.
    counting_ = count_.counting();
}

glm::vec2 CoinFlight::ToLayer(glm::vec2 canvasPoint) const {
    const Rect r = transform().canvasRect();
    const Rect local = transform().localRect();
    const float scale = local.width > 0 ? r.width / local.width : 1.0f;
    // A layer 400 units wide that covers 800 on the canvas has scale 2; with its corner at (100,
    // 50), the point (300, 250) becomes (100, 100). The width's scale serves both axes.
    return (canvasPoint - r.min()) / (scale > 0 ? scale : 1.0f);
}

void CoinFlight::Play(const Transform& from, int fromValue, int toValue) {
    RewardShowing::Hold(CountSeconds() + 0.25f);
    ++played_;
    const glm::vec2 start = ToLayer(from.canvasPivot());
    const glm::vec2 end = target ? ToLayer(target->canvasPivot()) : start;
    // Without flight time no coins are made, but the "+N" and the count still run.
    if (Motion::Duration(kFly) > 0) FlyCoins(start, end);
    ShowPlus(start, toValue - fromValue);
    // Reads counting_ before the next line sets it. If the label shows 130 on its way to 150 and a
    // reward from 150 to 180 arrives, it counts from 130 to 180.
    count_.Start(counting_ ? count_.shown() : fromValue, toValue, CountSeconds());
    counting_ = true;
    ShowCount();
}

void CoinFlight::FlyCoins(glm::vec2 start, glm::vec2 end) {
    for (int i = 0; i < count; ++i) {
        GameObject* c = GameObject::Create("FlyingCoin", gameObject());
        c->transform().SetRect({0, 0}, start, {coinSize, coinSize});
        auto* img = c->AddComponent<Image>();
        img->sprite(coin);
        img->raycastTarget(false);
        img->preserveAspect(true);
        // A ring around the prize first, then one after another to the display.
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        // With 8 coins the ring has one every 45 degrees; coin 2 goes to start + (0, 70).
        const glm::vec2 ring = start + glm::vec2(std::cos(a), std::sin(a)) * 70.0f;
        Transform* t = &c->transform();
        Tweens::MoveAnchored(*t, ring, Motion::Duration(kScatter))
            .SetEase(Ease::OutQuad)
            .OnComplete([this, t, end, i] {
                // The stagger belongs to this second leg: all coins burst together, then coin 7
                // leaves 0.28 s after coin 0 at the authored timings.
                Tweens::MoveAnchored(*t, end, Motion::Duration(kFly))
                    .SetDelay(Motion::Duration(kStagger * static_cast<float>(i)))
                    .SetEase(Ease::InQuad)
                    .OnComplete([this, t] {
                        Destroy(t->gameObject());
                        Land();
                    });
            });
    }
}

void CoinFlight::ShowPlus(glm::vec2 at, int amount) {
    if (!plus) return;
    // The fade of an earlier reward would otherwise run on and hide the new text.
    Tweens::Kill(plusMove_);
    Tweens::Kill(plusFade_);
    Transform& t = plus->transform();
    // On the prize, rising a little, over the coins that burst out of it; kept clear of the
    // screen's sides.
    const float width = transform().localRect().width;
    // Capped at half the width so that clamp's lower bound never exceeds its upper one: a layer
    // 200 wide gets 100 for both, its middle.
    const float margin = std::min(kPlusMargin, width * 0.5f);
    const glm::vec2 from{std::clamp(at.x, margin, width - margin), at.y + 10};
    const Rect r = t.localRect();
    t.SetRect({0, 0}, from, {r.width, r.height});
    // Grouped like the coin labels, without their leading zero.
    plus->text("+" + (amount < 10 ? std::to_string(amount) : FormatCoins(amount)));
    Color c = plus->color();
    // The previous fade left the text transparent.
    c.a = 1;
    plus->color(c);
    plus->gameObject()->SetActive(true);
    t.SetAsLastSibling();
    plusMove_ = Tweens::MoveAnchored(t, from + glm::vec2(0, 50), Motion::Duration(kPlusRise))
                    .SetEase(Ease::OutCubic)
                    .id();
    // The fade waits long enough to read, with or without motion.
    Text* shown = plus;
    plusFade_ = Tweens::Alpha(*plus, 0, Motion::Duration(0.3f))
                    .SetDelay(kPlusHold)
                    .OnComplete([shown] { shown->gameObject()->SetActive(false); })
                    .id();
}

void CoinFlight::Land() {
    if (!bump) return;
    Tweens::Kill(bump_);
    // Coins land 0.04 s apart while a bump takes 0.14 s, so bumps get cut short. Without the reset
    // the next one would swing back to an enlarged size.
    bump->localScale({1, 1, 1});
    bump_ = Tweens::Scale(*bump, {1.15f, 1.15f, 1}, Motion::Duration(0.07f))
                .SetLoops(2, LoopType::PingPong)
                .id();
}
