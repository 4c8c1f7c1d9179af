#pragma once
#include <SDL.h>

#include <glm/glm.hpp>

#include "platform/desktop/Letterbox.h"
#include "platform/engine/Sprite.h"

class SpriteTextures;
class TextRenderer;

// What every drawing step of a frame shares: the renderer, where the canvas sits in the
// output, the texture caches and the frame number (for cache ageing).
struct RenderContext {
    SDL_Renderer* renderer = nullptr;
    Letterbox box;  // in output pixels
    SpriteTextures* sprites = nullptr;
    TextRenderer* text = nullptr;
    long frame = 0;
    // SDL's own renderer, filling pixels on the CPU: there a see-through triangle costs far
    // more than an opaque one, on a GPU one call for many triangles is what counts.
    bool software = false;
};

// A quad in canvas units, corners in the order bottom-left, bottom-right, top-right, top-left.
struct Quad {
    glm::vec2 p[4];
    static Quad FromRect(float x, float y, float w, float h) {
        return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
    }
    Quad Transformed(const glm::mat3& m) const {
        Quad q;
        for (int i = 0; i < 4; ++i) q.p[i] = glm::vec2(m * glm::vec3(p[i], 1.0f));
        return q;
    }
    // Corner at (u, v) in 0..1 across the quad (u along bottom edge, v up).
    glm::vec2 At(float u, float v) const {
        glm::vec2 bottom = p[0] + (p[1] - p[0]) * u;
        glm::vec2 top = p[3] + (p[2] - p[3]) * u;
        return bottom + (top - bottom) * v;
    }
};

// A texture region: texel rectangle inside a texture of the given size.
struct TexRegion {
    SDL_Texture* texture = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // texels, y down
    int textureWidth = 0, textureHeight = 0;
};

namespace Draw2D {
SDL_Color ToSdl(Color c);
// The output pixels a frame draws the canvas in (its clip); the bars lie outside.
SDL_Rect CanvasPixels(const Letterbox& box);
// A static texture of 0xRRGGBBAA words (straight alpha) in the renderer's own pixel order.
// The words are turned into that order in place (the caller's buffer is spent). Fully opaque
// pictures are drawn without blending (far cheaper in software).
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, uint32_t* rgba);
// Triangles through SDL_RenderGeometry, blended when a vertex is see-through.
void Triangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count);
// Fills the canvas-space quad with `region` (the whole texture when region.w == 0), tinted.
// Unrotated quads go through the renderer's copy (filtered); others through geometry.
void Textured(const RenderContext& ctx, const TexRegion& region, const Quad& quad, Color tint);
void Solid(const RenderContext& ctx, const Quad& quad, Color color);
// A vertical gradient over the quad.
void Gradient(const RenderContext& ctx, const Quad& quad, Color bottom, Color top);
// A pie slice of the region (Radial360 fill): from the top, clockwise, `amount` of the turn.
void Radial(const RenderContext& ctx, const TexRegion& region, const Quad& quad, float amount,
            Color tint);
// A nine-slice draw: the region's borders (texels) keep `borderScale` pixels per texel.
void NineSlice(const RenderContext& ctx, const TexRegion& region, const Quad& quad, int left,
               int top, int right, int bottom, glm::vec2 borderScale, Color tint);
glm::mat3 RotateAbout(glm::vec2 pivot, float degrees);
glm::mat3 ScaleAbout(glm::vec2 pivot, float s);
}  // namespace Draw2D
