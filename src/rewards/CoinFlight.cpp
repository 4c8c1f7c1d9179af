#include "rewards/CoinFlight.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"
#include "platform/sdk/RewardShowing.h"

glm::vec2 CoinFlight::ToLayer(glm::vec2 canvasPoint) const {
    const Rect r = transform().canvasRect();
    const Rect local = transform().localRect();
    const float scale = local.width > 0 ? r.width / local.width : 1.0f;
    return (canvasPoint - r.min()) / (scale > 0 ? scale : 1.0f);
}

void CoinFlight::Play(const Transform& from, int fromValue, int toValue) {
    RewardShowing::Hold(kScatter + kFly + kStagger * static_cast<float>(count) + 0.25f);
    const glm::vec2 start = ToLayer(from.canvasPivot());
    const glm::vec2 end = target ? ToLayer(target->canvasPivot()) : start;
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
        const glm::vec2 ring = start + glm::vec2(std::cos(a), std::sin(a)) * 70.0f;
        Transform* t = &c->transform();
        Tweens::MoveAnchored(*t, ring, kScatter)
            .SetEase(Ease::OutQuad)
            .OnComplete([this, t, end, i] {
                Tweens::MoveAnchored(*t, end, kFly)
                    .SetDelay(kStagger * static_cast<float>(i))
                    .SetEase(Ease::InQuad)
                    .OnComplete([this, t] {
                        Destroy(t->gameObject());
                        Land();
                    });
            });
    }
    if (!label) return;
    Tweens::Kill(count_);
    counting_ = true;
    const float total = kScatter + kFly + kStagger * static_cast<float>(count - 1);
    label->text(FormatCoins(fromValue));
    Text* shown = label;
    count_ = Tweens::Value(
                 static_cast<float>(fromValue), static_cast<float>(toValue), total,
                 [shown](float v) { shown->text(FormatCoins(std::lround(v))); }, gameObject())
                 .SetEase(Ease::InOutSine)
                 .OnComplete([this, shown, toValue] {
                     shown->text(FormatCoins(toValue));
                     counting_ = false;
                 })
                 .id();
}

void CoinFlight::Land() {
    if (!bump) return;
    Tweens::Kill(bump_);
    bump->localScale({1, 1, 1});
    bump_ = Tweens::Scale(*bump, {1.15f, 1.15f, 1}, 0.07f).SetLoops(2, LoopType::PingPong).id();
}
