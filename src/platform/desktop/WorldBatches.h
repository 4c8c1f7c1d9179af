#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/desktop/RenderContext.h"

// One triangle of the world in window pixels, with what its place in the order depends on.
struct WorldTriangle {
    std::array<SDL_Vertex, 3> v;
    SDL_Texture* texture = nullptr;
    float depth = 0;  // distance in front of the camera
    int layer = 0;    // sorting order
    size_t seq = 0;   // the renderer's place in the hierarchy
    bool SeeThrough() const {
        return v[0].color.a < 255 || v[1].color.a < 255 || v[2].color.a < 255;
    }
};

namespace WorldBatches {
// Gives a triangle whose corners differ by at most two steps in every channel one colour, the
// middle of theirs (no pixel moves by more than a step). The software renderer fills an even
// triangle at a fraction of the cost of a shaded one, and the flat faces of the track and the
// boxes light their corners within a step or two of each other.
void EvenOut(std::array<SDL_Vertex, 3>& corners);
// Whether the triangle lies wholly beside `area` (window pixels, with a pixel to spare): it
// would draw nothing there.
bool Outside(const std::array<SDL_Vertex, 3>& corners, const SDL_Rect& area);
// Draws the triangles by sorting order, then far to near (ties keep the hierarchy order), in
// as few calls as the order allows: a run sharing a texture is one call. In software opaque
// and see-through triangles go in calls of their own, so that only the see-through ones pay
// for blending.
void Draw(const RenderContext& ctx, const std::vector<WorldTriangle>& tris);
}  // namespace WorldBatches
