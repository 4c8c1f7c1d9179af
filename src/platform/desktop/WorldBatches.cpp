/*
 * Sorts the world's triangles into drawing order and sends them to the renderer in runs that share
 * a texture, which keeps the number of draw calls down. Order comes first: triangles with the same
 * texture are not joined when another one sorts between them. EvenOut and Outside work on single
 * triangles, flattening nearly equal colours and finding those that lie off an area; Draw calls
 * neither of them.
 */
#include "platform/desktop/WorldBatches.h"

#include <algorithm>
#include <cstdint>

namespace WorldBatches {

void EvenOut(std::array<SDL_Vertex, 3>& v) {
    Uint8 SDL_Color::*channels[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b, &SDL_Color::a};
    SDL_Color mid{};
    for (Uint8 SDL_Color::*c : channels) {
        const int lo = std::min({v[0].color.*c, v[1].color.*c, v[2].color.*c});
        const int hi = std::max({v[0].color.*c, v[1].color.*c, v[2].color.*c});
        // One channel that varies by more than 2 leaves the triangle untouched, since the corners
        // are written after all four have passed. Values 100, 101 and 102 become 101.
        if (hi - lo > 2) return;
        mid.*c = (Uint8)((lo + hi + 1) / 2);
    }
    for (SDL_Vertex& corner : v) corner.color = mid;
}

// True when all three corners lie beyond the same side, with a pixel to spare. A triangle passing
// diagonally by a corner of the area can still give false, so false does not prove it is visible.
bool Outside(const std::array<SDL_Vertex, 3>& v, const SDL_Rect& area) {
    auto all = [&](auto beside) { return beside(v[0]) && beside(v[1]) && beside(v[2]); };
    const float left = area.x - 1.0f, right = area.x + area.w + 1.0f;
    const float top = area.y - 1.0f, bottom = area.y + area.h + 1.0f;
    return all([&](const SDL_Vertex& c) { return c.position.x < left; }) ||
           all([&](const SDL_Vertex& c) { return c.position.x > right; }) ||
           all([&](const SDL_Vertex& c) { return c.position.y < top; }) ||
           all([&](const SDL_Vertex& c) { return c.position.y > bottom; });
}

void Draw(const RenderContext& ctx, const std::vector<WorldTriangle>& tris) {
    // The order's keys side by side (sorting them beats sorting indices into the triangles);
    // the index last makes every key distinct, so ties keep the hierarchy order.
    struct Key {
        int layer;
        float depth;
        size_t seq;
        uint32_t index;
        bool operator<(const Key& o) const {
            if (layer != o.layer) return layer < o.layer;
            // Within a layer the greater depth is drawn first, so nearer triangles cover farther
            // ones.
            if (depth != o.depth) return depth > o.depth;
            if (seq != o.seq) return seq < o.seq;
            return index < o.index;
        }
    };
    // Scratch buffers kept between frames.
    static std::vector<Key> order;
    // Being static, both buffers are shared by all calls, so Draw must not run on two threads at
    // once.
    static std::vector<SDL_Vertex> batch;
    order.resize(tris.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = {tris[i].layer, tris[i].depth, tris[i].seq, i};
    std::sort(order.begin(), order.end());
    batch.clear();
    SDL_Texture* texture = nullptr;
    bool seeThrough = false;
    auto flush = [&] {
        Draw2D::Triangles(ctx.renderer, texture, batch.data(), (int)batch.size());
        batch.clear();
    };
    for (const Key& k : order) {
        const WorldTriangle& t = tris[k.index];
        // The software renderer also gets see-through and solid triangles in separate runs;
        // otherwise the texture alone splits them.
        const bool clear = ctx.software && t.SeeThrough();
        if (t.texture != texture || clear != seeThrough) {
            // The waiting triangles must go out before texture changes, because flush draws them
            // with its current value.
            flush();
            texture = t.texture;
            seeThrough = clear;
        }
        batch.insert(batch.end(), t.v.begin(), t.v.end());
    }
    // The last run has no change after it to send it.
    flush();
}

}  // namespace WorldBatches
