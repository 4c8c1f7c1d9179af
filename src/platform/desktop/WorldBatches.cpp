#include "platform/desktop/WorldBatches.h"

#include <algorithm>
#include <cstdint>

namespace WorldBatches {

void Draw(const RenderContext& ctx, const std::vector<WorldTriangle>& tris) {
    // Scratch buffers kept between frames.
    static std::vector<uint32_t> order;
    static std::vector<SDL_Vertex> batch;
    order.resize(tris.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t ia, uint32_t ib) {
        const WorldTriangle& a = tris[ia];
        const WorldTriangle& b = tris[ib];
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.seq < b.seq;
    });
    batch.clear();
    SDL_Texture* texture = nullptr;
    bool seeThrough = false;
    auto flush = [&] {
        Draw2D::Triangles(ctx.renderer, texture, batch.data(), (int)batch.size());
        batch.clear();
    };
    for (uint32_t i : order) {
        const WorldTriangle& t = tris[i];
        const bool clear = ctx.software && t.SeeThrough();
        if (t.texture != texture || clear != seeThrough) {
            flush();
            texture = t.texture;
            seeThrough = clear;
        }
        batch.insert(batch.end(), t.v, t.v + 3);
    }
    flush();
}

}  // namespace WorldBatches
