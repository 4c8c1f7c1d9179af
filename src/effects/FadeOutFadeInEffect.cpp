/*
 * Fades one image by reading its current alpha back each frame and writing a changed one. OnEnable
 * captures the image, its colour and the button, Toggle runs a fade with its completion callbacks,
 * and StartGlow repeats the rise and fall. Disabling and destroying both end in Restore, which
 * stops the routines and resets their state.
 */
#include "effects/FadeOutFadeInEffect.h"

#include <algorithm>
#include <exception>

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"

void FadeOutFadeInEffect::ColorUp() {
    if (isCorotineRunning || !img) return;
    if (!gameObject()->activeSelf()) {
        Invoke(&FadeOutFadeInEffect::CheckForActive, "CheckForActive", 2.0f);
        return;
    }
    try {
        StartCoroutine(Toggle(true));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("The fade could not start: ") + e.what());
    }
}

void FadeOutFadeInEffect::CheckForActive() {
    if (img && gameObject()->activeSelf()) StartCoroutine(Toggle(true));
}

void FadeOutFadeInEffect::ColorDown() {
    if (glowingCorotine) StopCoroutine(glowingCorotine);
    glowingCorotine = 0;
    if (!img) return;
    // The fall starts from the captured alpha, not from wherever a rise or glow had brought the
    // image.
    img->color(imageInitialColor);
    StartCoroutine(Toggle(false));
}

Routine FadeOutFadeInEffect::Toggle(bool isUp) {
    isCorotineRunning = true;
    if (isUp) {
        while (Rising(img->color().a)) {
            SetAlpha(img->color().a + Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
        if (button) button->interactable(true);
        // Called after the button is enabled and before an automatic fade out starts, which
        // disables it again.
        if (CallOnColorUpComplete) CallOnColorUpComplete();
        if (isAutoFadeOut) StartCoroutine(Toggle(false));
        // A glow is a pulse: under reduced motion the image stays faded in.
        if (continueGlowing && !Motion::Reduced()) glowingCorotine = StartCoroutine(StartGlow());
    } else {
        if (button) button->interactable(false);
        while (img->color().a > 0) {
            SetAlpha(img->color().a - Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
        // The running flag is still set here, so a ColorUp made from inside this callback returns
        // without starting a fade.
        if (CallOnColorDownComplete) CallOnColorDownComplete();
    }
    isCorotineRunning = false;
}

Routine FadeOutFadeInEffect::StartGlow() {
    for (;;) {
        while (Rising(img->color().a)) {
            SetAlpha(img->color().a + IncreseSpeed);
            co_await Wait::NextFrame();
        }
        // The pulse turns after a single extra frame, with no hold at the top.
        co_await Wait::NextFrame();
        while (img->color().a > 0) {
            SetAlpha(img->color().a - IncreseSpeed);
            co_await Wait::NextFrame();
        }
    }
}

void FadeOutFadeInEffect::OnEnable() {
    img = gameObject()->GetComponent<Image>();
    if (img) imageInitialColor = img->color();
    // Without blendColor the image's own colour is used, so a fade changes its opacity alone.
    if (!blendColor) colorToBlend = imageInitialColor;
    button = gameObject()->GetComponent<Button>();
    if (!img) Debug::LogError("A fade effect on '" + name() + "' has no image to fade");
    if (img && isSIsAudtoFadeInFadeOut) ColorUp();
}

void FadeOutFadeInEffect::OnDisable() {
    Restore();
}

void FadeOutFadeInEffect::OnDestroy() {
    Restore();
}

// With maxAlpha 0.9 and steps of 0.25 from 0, the alpha goes 0.25, 0.5, 0.75, 1: 0.75 still counts
// as rising, so the last step overshoots.
bool FadeOutFadeInEffect::Rising(float alpha) const {
    // An image never gets more opaque than opaque: a target at or above 1 ends there.
    return alpha <= maxAlpha && alpha < 1.0f;
}

void FadeOutFadeInEffect::SetAlpha(float alpha) {
    Color c = colorToBlend;
    // The clamp brings a last step below zero to exactly 0, which ends the falling loops.
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    img->color(c);
}

void FadeOutFadeInEffect::Restore() {
    if (isSIsAudtoFadeInFadeOut && img) {
        // The zero alpha is stored as well as shown, so the next enable captures a transparent
        // image and its fade in rises from 0.
        if (hideOnClose) imageInitialColor.a = 0;
        img->color(imageInitialColor);
    }
    StopAllCoroutines();
    glowingCorotine = 0;
    // Stopped routines can't clear the flag themselves, and left set it would block ColorUp.
    isCorotineRunning = false;
}
