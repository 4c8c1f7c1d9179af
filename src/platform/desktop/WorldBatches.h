#pragma once
#include <cstddef>
#include <vector>

#include "platform/desktop/RenderContext.h"

// One triangle of the world in window pixels, with what its place in the order depends on.
struct WorldTriangle {
    SDL_Vertex v[3];
    SDL_Texture* texture = nullptr;
    float depth = 0;  // distance in front of the camera
    int layer = 0;    // sorting order
    size_t seq = 0;   // the renderer's place in the hierarchy
    bool SeeThrough() const {
        return v[0].color.a < 255 || v[1].color.a < 255 || v[2].color.a < 255;
    }
};

namespace WorldBatches {
// Draws the triangles by sorting order, then far to near (ties keep the hierarchy order), in
// as few calls as the order allows: a run sharing a texture is one call. In software opaque
// and see-through triangles go in calls of their own, so that only the see-through ones pay
// for blending.
void Draw(const RenderContext& ctx, const std::vector<WorldTriangle>& tris);
}  // namespace WorldBatches
