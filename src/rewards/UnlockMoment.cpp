/*
 * Shows a short unlock banner, either at once through Show or later through one process-wide slot.
 * Owe fills the slot, replacing what it held, and the Start of a component with the same
 * purchaseId empties it and calls Show.
 */
#include "rewards/UnlockMoment.h"

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"

namespace {
std::string& Owed() {
    static std::string owed;
    return owed;
}
}  // namespace

void UnlockMoment::Owe(const std::string& purchaseId) {
    Owed() = purchaseId;
}

void UnlockMoment::ClearOwedForTests() {
    Owed().clear();
}

void UnlockMoment::Start() {
    if (purchaseId.empty() || Owed() != purchaseId) return;
    Owed().clear();
    Show(nameText ? nameText->text() : std::string());
}

void UnlockMoment::OnDisable() {
    if (banner) banner->SetActive(false);
}

void UnlockMoment::Show(const std::string& name) {
    if (!banner) return;
    ++shown_;
    if (nameText) nameText->text(name);
    // A fade left from an earlier Show would otherwise shrink and hide the new banner.
    Tweens::Kill(pop_);
    Tweens::Kill(fade_);
    Transform& t = banner->transform();
    banner->SetActive(true);
    t.localScale({0.4f, 0.4f, 1});
    pop_ = Tweens::Scale(t, {1, 1, 1}, Motion::Duration(kPop)).SetEase(Ease::OutBack).id();
    // The banner waits long enough to read, with or without motion, then shrinks away.
    GameObject* b = banner;
    // With unshortened durations the shrink starts at 0.35 + 1.6 = 1.95 seconds.
    fade_ = Tweens::Scale(t, {0.01f, 0.01f, 1}, Motion::Duration(kFade))
                .SetDelay(Motion::Duration(kPop) + kHold)
                .SetEase(Ease::InBack)
                .OnComplete([b] { b->SetActive(false); })
                .id();
}
