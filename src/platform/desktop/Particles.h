#pragma once
#include <glm/glm.hpp>

#include "platform/desktop/RenderContext.h"

class ParticleSystem;

namespace Particles {
// A particle of a burst at `t` seconds into it: offset from the origin in canvas units,
// radius, and opacity. The pattern is fixed for a given play count, so frames are repeatable.
struct Particle {
    glm::vec2 offset{0};
    float radius = 0;
    float alpha = 0;
    float shade = 1;  // brightness variation of the start colour
};
Particle At(int index, int count, int playCount, float t, float duration);
// Draws the live particles of a burst around a canvas point; `scale` sizes the spread.
void DrawBurst(RenderContext& ctx, const ParticleSystem& ps, glm::vec2 origin, float scale = 1.0f);
}  // namespace Particles
