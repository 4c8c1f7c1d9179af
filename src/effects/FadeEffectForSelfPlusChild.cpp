/*
 * Drives one shared alpha up and down in coroutines and paints it onto all gathered images and
 * texts. OnEnable collects the targets and their colours first, since the fades and the way back
 * to the original colours depend on those lists. Toggle does a single fade and may hand over to
 * StartGlow, which pulses until it is stopped.
 */
#include "effects/FadeEffectForSelfPlusChild.h"

#include <algorithm>
#include <exception>

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"

void FadeEffectForSelfPlusChild::ColorUp() {
    if (isCorotineRunning) return;
    // An inactive object gets one more try 2 s later, through CheckForActive.
    if (!gameObject()->activeSelf()) {
        Invoke(&FadeEffectForSelfPlusChild::CheckForActive, "CheckForActive", 2.0f);
        return;
    }
    try {
        StartCoroutine(Toggle(true));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The fade could not start: ") + e.what());
    }
}

void FadeEffectForSelfPlusChild::CheckForActive() {
    if (gameObject()->activeSelf()) StartCoroutine(Toggle(true));
}

void FadeEffectForSelfPlusChild::ColorDown() {
    // A glow left running would raise the same alpha that the fade out lowers, so it is stopped
    // first.
    if (glowingCorotine) StopCoroutine(glowingCorotine);
    glowingCorotine = 0;
    ApplyColor(false, _currentApha);
    StartCoroutine(Toggle(false));
}

void FadeEffectForSelfPlusChild::MakeColorDefult() {
    StopAllCoroutines();
    glowingCorotine = 0;
    isCorotineRunning = false;
    ApplyColor(false, _currentApha);
}

Routine FadeEffectForSelfPlusChild::Toggle(bool isUp) {
    isCorotineRunning = true;
    if (isUp) {
        while (Rising()) {
            Step(Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
        // When the alpha is already at the top, as on a first fade in, the loop above is skipped
        // and this runs at once.
        if (button) button->interactable(true);
        // A glow is a pulse: under reduced motion everything stays faded in.
        if (continueGlowing && !Motion::Reduced()) glowingCorotine = StartCoroutine(StartGlow());
    } else {
        if (button) button->interactable(false);
        while (_currentApha > 0) {
            Step(-Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
    }
    // The glow is a routine of its own, so this flag drops while it goes on; glowingCorotine is
    // the handle for stopping it.
    isCorotineRunning = false;
}

Routine FadeEffectForSelfPlusChild::StartGlow() {
    for (;;) {
        while (Rising()) {
            Step(IncreseSpeed);
            co_await Wait::NextFrame();
        }
        co_await Wait::Seconds(1.0f);
        while (_currentApha > 0) {
            Step(-IncreseSpeed);
            co_await Wait::NextFrame();
        }
    }
}

// Colours and targets pair up by index, so the lists must be rebuilt together. Restoring the
// original colours leaves _currentApha as it was, and the next Step carries on from there.
void FadeEffectForSelfPlusChild::ApplyColor(bool blend, float) {
    for (size_t i = 0; i < img.size(); ++i) {
        Color c = colorToBlend;
        c.a = _currentApha;
        img[i]->color(blend ? c : imageInitialColors[i]);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        Color c = textColorToBlend;
        c.a = _currentApha;
        texts[i]->color(blend ? c : textsInitialColors[i]);
    }
}

void FadeEffectForSelfPlusChild::OnEnable() {
    img = gameObject()->GetComponentsInChildren<Image>(true);
    texts = gameObject()->GetComponentsInChildren<Text>(true);
    if (!blendColor) colorToBlend = textColorToBlend = Colors::white;
    button = gameObject()->GetComponent<Button>();
    // Cleared because enabling can repeat; leftover entries would shift the index pairing.
    imageInitialColors.clear();
    for (Image* i : img) imageInitialColors.push_back(i->color());
    textsInitialColors.clear();
    for (Text* t : texts) textsInitialColors.push_back(t->color());
    if (isSIsAudtoFadeInFadeOut) ColorUp();
}

void FadeEffectForSelfPlusChild::OnDisable() {
    // Deactivating the object ended the routines; disabling only the component does not.
    if (gameObject()->activeInHierarchy()) return;
    // A fade cut off midway leaves the flag set, and ColorUp would then refuse to start.
    glowingCorotine = 0;
    isCorotineRunning = false;
}

bool FadeEffectForSelfPlusChild::Rising() const {
    // The second test ends the rise when maxAlpha is 1 or more, as Step clamps at 1 and the first
    // test would hold forever.
    return _currentApha <= maxAlpha && _currentApha < 1.0f;
}

void FadeEffectForSelfPlusChild::Step(float by) {
    _currentApha = std::clamp(_currentApha + by, 0.0f, 1.0f);
    ApplyColor(true, _currentApha);
}
