#include "effects/Motion.h"

#include "platform/services/Services.h"

bool Motion::Reduced() {
    return Services::prefs().GetInt("ReducedMotion", 0) == 1;
}

float Motion::Duration(float seconds) {
    return Reduced() || seconds < 0 ? 0.0f : seconds;
}
