/*
 * Computes a burst of particles directly from the elapsed time, with no state kept between frames.
 * DrawBurst asks At for each particle and draws it as a tinted circle.
 */
#include "platform/desktop/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/SpriteTextures.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"

namespace Particles {

namespace {
float Hash(int a, int b, int c) {
    uint32_t h = (uint32_t)a * 73856093u ^ (uint32_t)b * 19349663u ^ (uint32_t)c * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the result is at least 0 and below 1.
    return (h & 0xffffff) / float(0x1000000);
}
}  // namespace

Particle At(int i, int count, int play, float t, float duration) {
    Particle p;
    // Outside the burst the default particle is returned; its alpha of 0 makes DrawBurst skip it.
    if (duration <= 0 || t < 0 || t >= duration || count <= 0) return p;
    float u = t / duration;
    // Each particle stays in the first 80% of its own sector, so the directions spread evenly
    // without looking regular. With 10 particles, number 3 lies between 108 and 136.8 degrees.
    float angle = 6.2831853f * (i + Hash(i, play, 1) * 0.8f) / count;
    float speed = 90.0f + 110.0f * Hash(i, play, 2);
    float travel = 1.0f - (1.0f - u) * (1.0f - u);  // fast out, slowing down
    glm::vec2 dir{std::cos(angle), std::sin(angle)};
    p.offset = dir * speed * travel - glm::vec2(0, 60.0f * u * u);  // a little gravity
    p.radius = (5.0f + 7.0f * Hash(i, play, 3)) * (1.0f - 0.5f * u);
    p.alpha = 1.0f - u * u;
    p.shade = 0.85f + 0.3f * Hash(i, play, 4);
    return p;
}

void DrawBurst(RenderContext& ctx, const ParticleSystem& ps, glm::vec2 origin, float scale) {
    float t = (float)(Time::time() - ps.startTime());
    if (ps.playCount() == 0 || t < 0 || t >= ps.duration()) return;
    const SpriteTextures::Entry* dot = ctx.sprites->Natural("circle", 32);
    if (!dot) return;
    TexRegion r;
    r.texture = dot->texture;
    r.textureWidth = dot->width;
    r.textureHeight = dot->height;
    int n = std::clamp(ps.burstCount(), 0, 500);
    for (int i = 0; i < n; ++i) {
        Particle p = At(i, n, ps.playCount(), t, ps.duration());
        if (p.alpha <= 0) continue;
        Color c = ps.startColor();
        // Shade can reach 1.15, so the channels are capped at 1.
        c = Color(glm::min(glm::vec3(c) * p.shade, glm::vec3(1)), c.a * p.alpha);
        glm::vec2 at = origin + p.offset * scale;
        float rad = p.radius * scale;
        Draw2D::Textured(ctx, r, Quad::FromRect(at.x - rad, at.y - rad, rad * 2, rad * 2), c);
    }
}

}  // namespace Particles
