#include "platform/desktop/WorldBatches.h"

#include <algorithm>
#include <cstdint>

namespace WorldBatches {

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
            if (depth != o.depth) return depth > o.depth;
            if (seq != o.seq) return seq < o.seq;
            return index < o.index;
        }
    };
    // Scratch buffers kept between frames.
    static std::vector<Key> order;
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
