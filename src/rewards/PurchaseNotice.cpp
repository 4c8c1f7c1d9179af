/*
 * Puts a message up at full strength, then lets a delayed tween fade it and deactivate the object.
 * The authored alphas are recorded once, before the first fade changes them, so repeated showings
 * do not grow fainter. A running tween is killed before a new showing and on destruction, since
 * its callbacks use this object.
 */
#include "rewards/PurchaseNotice.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/NumberFormat.h"
#include "platform/engine/UI.h"

std::string PurchaseNotice::MissingCoinsText(int missing) {
    if (missing == 1) return "You need 1 more coin";
    // Grouped like the coin display, but without its leading zero.
    const std::string amount = missing < 10 ? std::to_string(missing) : FormatCoins(missing);
    return fmt::format("You need {} more coins", amount);
}

void PurchaseNotice::KillFade() {
    Tweens::Kill(fade_);
    fade_ = 0;
}

void PurchaseNotice::SetFade(float f) {
    for (const Part& p : parts_) {
        Color c = p.graphic->color();
        // A part authored at 0.8 stands at 0.4 halfway through the fade.
        c.a = p.alpha * f;
        p.graphic->color(c);
    }
}

void PurchaseNotice::Show(const std::string& message) {
    if (parts_.empty())
        for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true))
            parts_.push_back({g, g->color().a});
    // An old tween left running would go on dimming the new message and then hide it.
    KillFade();
    if (label) label->text(message);
    SetFade(1.0f);
    GameObject* self = gameObject();
    self->SetActive(true);
    fade_ = Tweens::Value(
                1.0f, 0.0f, fadeSeconds, [this](float f) { SetFade(f); }, self)
                .SetDelay(showSeconds)
                .OnComplete([self] { self->SetActive(false); })
                .id();
}

bool PurchaseNotice::showing() const {
    // Stays true through the fade, as the object is deactivated only when the tween completes.
    return gameObject()->activeSelf();
}

void PurchaseNotice::OnDestroy() {
    KillFade();
}
