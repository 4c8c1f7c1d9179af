/*
 * Fades one label by stepping the alpha in its own colour, frame by frame. OnEnable must find the
 * label and capture its colour before a fade starts, as SetAlpha takes red, green and blue from
 * that copy. Toggle runs one fade and can start StartGlow, which pulses until stopped.
 */
#include "effects/FadeOutFadeInTextEffect.h"

#include <algorithm>

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"
#include "platform/services/Log.h"

void FadeOutFadeInTextEffect::ColorUp() {
    if (text) StartCoroutine(Toggle(true));
}

void FadeOutFadeInTextEffect::ColorDown() {
    if (!text) return;
    if (glowingCorotine) StopCoroutine(glowingCorotine);
    glowingCorotine = 0;
    // Puts the captured colour back, so the fall begins at its alpha.
    text->color(_textColor);
    StartCoroutine(Toggle(false));
}

Routine FadeOutFadeInTextEffect::Toggle(bool isUp) {
    isCorotineRunning = true;
    if (isUp) {
        // The top lies below the clamp at 1, so the loop ends: from 0.9 or less each step adds
        // alpha until it is passed.
        while (text->color().a <= kTopAlpha) {
            SetAlpha(text->color().a + Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
        if (button) button->interactable(true);
        // A glow is a pulse: under reduced motion the label stays faded in.
        if (continueGlowing && !Motion::Reduced()) glowingCorotine = StartCoroutine(StartGlow());
    } else {
        if (button) button->interactable(false);
        while (text->color().a > 0) {
            SetAlpha(text->color().a - Motion::FadeStep(IncreseSpeed));
            co_await Wait::NextFrame();
        }
        // Reached only when the alpha is down to 0; a fade out stopped earlier makes no call.
        if (CallOnColorDownComplete) CallOnColorDownComplete();
    }
    isCorotineRunning = false;
}

Routine FadeOutFadeInTextEffect::StartGlow() {
    for (;;) {
        while (text->color().a <= kTopAlpha) {
            SetAlpha(text->color().a + IncreseSpeed);
            co_await Wait::NextFrame();
        }
        // Holds the label at the top for a second before it falls; there is no such hold at the
        // bottom.
        co_await Wait::Seconds(1.0f);
        while (text->color().a > 0) {
            SetAlpha(text->color().a - IncreseSpeed);
            co_await Wait::NextFrame();
        }
    }
}

void FadeOutFadeInTextEffect::OnEnable() {
    text = gameObject()->GetComponent<Text>();
    if (!text) {
        Debug::LogError("A text fade on '" + name() + "' has no label to fade");
        return;
    }
    _textColor = text->color();
    button = gameObject()->GetComponent<Button>();
    if (isAudtoFadeInFadeOut) ColorUp();
}

void FadeOutFadeInTextEffect::OnDisable() {
    if (isAudtoFadeInFadeOut && text) {
        // Saved with alpha 0 so that the next enable reads a transparent label and the automatic
        // fade in has its full range to climb.
        _textColor.a = 0;
        text->color(_textColor);
    }
    // While the object stays active its routines go on, so the glow handle must be kept for
    // ColorDown to stop.
    if (gameObject()->activeInHierarchy()) return;
    glowingCorotine = 0;
    isCorotineRunning = false;
}

void FadeOutFadeInTextEffect::SetAlpha(float alpha) {
    Color c = _textColor;
    c.a = std::clamp(alpha, 0.0f, 1.0f);
    text->color(c);
}
