/*
 * The helpers ask the setting anew at each call, so a change counts from the next call on.
 */
#include "effects/Motion.h"

#include "state/Settings.h"

bool Motion::Reduced() {
    return Settings::isReducedMotion();
}

float Motion::Duration(float seconds) {
    return Reduced() ? 0.0f : seconds;
}

float Motion::FadeStep(float perFrame) {
    return Reduced() ? 1.0f : perFrame;
}
