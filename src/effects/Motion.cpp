#include "effects/Motion.h"

namespace {
bool g_reduced = false;
}

namespace Motion {

float Seconds(float authored) {
    return g_reduced || authored < 0 ? 0.0f : authored;
}

bool reduced() {
    return g_reduced;
}

void reduced(bool on) {
    g_reduced = on;
}

}  // namespace Motion
