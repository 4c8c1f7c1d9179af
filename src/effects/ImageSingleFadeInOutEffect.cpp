/*
 * Each start runs a separate coroutine that writes the image's alpha once a frame and yields until
 * the next. The routines share this component's fields, so clearing the repeat flag reaches every
 * one of them, but only when its current cycle is over.
 */
#include "effects/ImageSingleFadeInOutEffect.h"

#include "effects/Motion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UI.h"

void ImageSingleFadeInOutEffect::OnEnable() {
    if (!image) image = gameObject()->GetComponent<Image>();
    if (isOnEnable) StartCoroutine(PlayEffect());
}

void ImageSingleFadeInOutEffect::Play_Effect(bool isInfinite) {
    isInfinitePlay = isInfinite;
    StartCoroutine(PlayEffect());
}

void ImageSingleFadeInOutEffect::Stop_Effect() {
    isInfinitePlay = false;
}

Routine ImageSingleFadeInOutEffect::PlayEffect() {
    // Without an image there is nothing to pulse; the end state still applies.
    while (isInfinitePlay && image) {
        // Under reduced motion the badge shows steadily instead of pulsing.
        if (Motion::Reduced()) {
            Color steady = image->color();
            steady.a = 0.9f;
            image->color(steady);
            co_await Wait::NextFrame();
            continue;
        }
        // Copied once per cycle and written back whole at each step, so a colour set elsewhere
        // during a cycle is overwritten.
        Color working = image->color();
        working.a = 0.0f;
        // Needs a speed above 0 to end. With 0.5 the alpha goes 0.5, 1.0, then 0.5, 0.0.
        do {
            working.a += speed;
            image->color(working);
            co_await Wait::NextFrame();
        } while (working.a < 0.9f);
        while (working.a > 0.01f) {
            working.a -= speed;
            image->color(working);
            co_await Wait::NextFrame();
        }
    }
    gameObject()->SetActive(ObjetVisiBlityOnEnd);
}
