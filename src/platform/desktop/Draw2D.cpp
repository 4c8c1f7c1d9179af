#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/RenderContext.h"

namespace Draw2D {

SDL_Color ToSdl(Color c) {
    // Rounded to the nearest step (the world converts thousands of corners a frame).
    auto b = [](float v) { return (Uint8)(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SDL_Rect CanvasPixels(const Letterbox& box) {
    return {(int)std::floor(box.offsetX), (int)std::floor(box.offsetY),
            (int)std::ceil(box.canvasPixelWidth()), (int)std::ceil(box.canvasPixelHeight())};
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, uint32_t* rgba) {
    uint32_t* argb = rgba;  // turned in place: a full-screen picture is not held twice
    bool opaque = true;
    for (size_t i = 0, n = (size_t)w * h; i < n; ++i) {
        uint32_t v = rgba[i];
        argb[i] = (v >> 8) | (v << 24);
        opaque = opaque && (v & 255) == 255;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, argb, w * 4);
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

namespace {

// Draws with blending when the tint makes an opaque texture see-through.
struct BlendFor {
    SDL_Texture* texture;
    bool changed = false;
    BlendFor(SDL_Texture* t, Uint8 alpha) : texture(t) {
        SDL_BlendMode mode;
        if (alpha < 255 && SDL_GetTextureBlendMode(t, &mode) == 0 && mode == SDL_BLENDMODE_NONE) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            changed = true;
        }
    }
    ~BlendFor() {
        if (changed) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
};

}  // namespace

namespace {

// Triangles with an index list of their own, one index per vertex. Without one, the software
// renderer takes two triangles in a row that share an edge and have corners on a common row
// or column for a rectangle and copies the texture's bounding rectangle instead: a picture
// turned by 45 or 90 degrees came out as white squares or mirrored.
void Unpaired(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int count) {
    static std::vector<int> indices;
    if ((int)indices.size() < count) {
        size_t from = indices.size();
        indices.resize((size_t)count);
        for (size_t i = from; i < indices.size(); ++i) indices[i] = (int)i;
    }
    SDL_RenderGeometry(renderer, texture, v, count, indices.data(), count);
}

}  // namespace

void Triangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* v, int count) {
    if (count <= 0) return;
    Uint8 alpha = 255;
    for (int i = 0; i < count; ++i) alpha = std::min(alpha, v[i].color.a);
    if (texture) {
        BlendFor blend(texture, alpha);
        Unpaired(renderer, texture, v, count);
    } else {
        // Opaque shading needs no blending (the software rasterizer is much faster without).
        SDL_SetRenderDrawBlendMode(renderer,
                                   alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        Unpaired(renderer, nullptr, v, count);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

namespace {

bool AxisAligned(const Quad& q) {
    const float e = 0.01f;
    return std::abs(q.p[0].y - q.p[1].y) < e && std::abs(q.p[2].y - q.p[3].y) < e &&
           std::abs(q.p[0].x - q.p[3].x) < e && std::abs(q.p[1].x - q.p[2].x) < e &&
           q.p[1].x > q.p[0].x && q.p[3].y > q.p[0].y;
}

SDL_FPoint Window(const RenderContext& ctx, glm::vec2 p) {
    glm::vec2 w = ctx.box.ToWindow(p);
    return {w.x, w.y};
}

// Whole-pixel edges, so that neighbouring pieces (nine-slice cells) meet without seams.
SDL_Rect Snapped(const RenderContext& ctx, const Quad& q) {
    SDL_FPoint tl = Window(ctx, q.p[3]), br = Window(ctx, q.p[1]);
    int x0 = (int)std::lround(tl.x), y0 = (int)std::lround(tl.y);
    int x1 = (int)std::lround(br.x), y1 = (int)std::lround(br.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

TexRegion Whole(const TexRegion& r) {
    TexRegion out = r;
    if (out.w <= 0 || out.h <= 0) {
        out.x = out.y = 0;
        out.w = (float)r.textureWidth;
        out.h = (float)r.textureHeight;
    }
    return out;
}

void Geometry(const RenderContext& ctx, SDL_Texture* tex, const std::vector<SDL_Vertex>& v) {
    Triangles(ctx.renderer, tex, v.data(), (int)v.size());
}

}  // namespace

void Textured(const RenderContext& ctx, const TexRegion& region, const Quad& quad, Color tint) {
    if (!region.texture || tint.a <= 0.0f) return;
    TexRegion r = Whole(region);
    SDL_Color c = ToSdl(tint);
    if (AxisAligned(quad)) {
        SDL_Rect dst = Snapped(ctx, quad);
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_Rect src{(int)std::lround(r.x), (int)std::lround(r.y),
                     std::max(1, (int)std::lround(r.w)), std::max(1, (int)std::lround(r.h))};
        // A whole texture a pixel off its size from rounding is copied unscaled (sharper,
        // and far cheaper in software).
        if (src.w == r.textureWidth && std::abs(dst.w - src.w) == 1) dst.w = src.w;
        if (src.h == r.textureHeight && std::abs(dst.h - src.h) == 1) dst.h = src.h;
        BlendFor blend(r.texture, c.a);
        SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(r.texture, c.a);
        SDL_RenderCopy(ctx.renderer, r.texture, &src, &dst);
        SDL_SetTextureColorMod(r.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(r.texture, 255);
        return;
    }
    float u0 = r.x / r.textureWidth, u1 = (r.x + r.w) / r.textureWidth;
    float v0 = r.y / r.textureHeight, v1 = (r.y + r.h) / r.textureHeight;
    // Texture rows run top to bottom; quad corner 0 is bottom-left.
    SDL_Vertex v[4] = {{Window(ctx, quad.p[0]), c, {u0, v1}},
                       {Window(ctx, quad.p[1]), c, {u1, v1}},
                       {Window(ctx, quad.p[2]), c, {u1, v0}},
                       {Window(ctx, quad.p[3]), c, {u0, v0}}};
    Geometry(ctx, r.texture, {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void Solid(const RenderContext& ctx, const Quad& quad, Color color) {
    if (color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    if (AxisAligned(quad)) {
        SDL_Rect dst = Snapped(ctx, quad);
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetRenderDrawBlendMode(ctx.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(ctx.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(ctx.renderer, &dst);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {Window(ctx, quad.p[i]), c, {0, 0}};
    Geometry(ctx, nullptr, {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void Gradient(const RenderContext& ctx, const Quad& quad, Color bottom, Color top) {
    SDL_Color b = ToSdl(bottom), t = ToSdl(top);
    SDL_Vertex v[4] = {{Window(ctx, quad.p[0]), b, {0, 0}},
                       {Window(ctx, quad.p[1]), b, {0, 0}},
                       {Window(ctx, quad.p[2]), t, {0, 0}},
                       {Window(ctx, quad.p[3]), t, {0, 0}}};
    Geometry(ctx, nullptr, {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void Radial(const RenderContext& ctx, const TexRegion& region, const Quad& quad, float amount,
            Color tint) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || tint.a <= 0.0f) return;
    TexRegion r = Whole(region);
    SDL_Color c = ToSdl(tint);
    auto vertex = [&](float u, float v) {
        // u, v across the quad with v up; texture v runs down.
        float tu = r.texture ? (r.x + r.w * u) / r.textureWidth : 0;
        float tv = r.texture ? (r.y + r.h * (1 - v)) / r.textureHeight : 0;
        return SDL_Vertex{Window(ctx, quad.At(u, v)), c, {tu, tv}};
    };
    // Points on the square's edge for an angle measured clockwise from straight up.
    auto edge = [](float turn) {
        float a = turn * 6.2831853f;
        glm::vec2 d{std::sin(a), std::cos(a)};
        float m = std::max(std::abs(d.x), std::abs(d.y));
        d /= m;
        return glm::vec2(0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f);
    };
    std::vector<SDL_Vertex> v;
    const int steps = std::max(2, (int)std::ceil(amount * 64));
    SDL_Vertex centre = vertex(0.5f, 0.5f);
    glm::vec2 prev = edge(0);
    for (int i = 1; i <= steps; ++i) {
        glm::vec2 next = edge(amount * i / steps);
        v.push_back(centre);
        v.push_back(vertex(prev.x, prev.y));
        v.push_back(vertex(next.x, next.y));
        prev = next;
    }
    Geometry(ctx, r.texture, v);
}

void NineSlice(const RenderContext& ctx, const TexRegion& region, const Quad& quad, int left,
               int top, int right, int bottom, glm::vec2 borderScale, Color tint) {
    TexRegion r = Whole(region);
    // Quad size in canvas units along its edges.
    float qw = glm::length(quad.p[1] - quad.p[0]), qh = glm::length(quad.p[3] - quad.p[0]);
    if (qw <= 0 || qh <= 0) return;
    float s = ctx.box.scale;
    // Border sizes in canvas units, shrunk together when they do not fit.
    float bl = left * borderScale.x / s, br = right * borderScale.x / s;
    float bt = top * borderScale.y / s, bb = bottom * borderScale.y / s;
    float fx = (bl + br) > qw ? qw / (bl + br) : 1.0f;
    float fy = (bt + bb) > qh ? qh / (bt + bb) : 1.0f;
    bl *= fx, br *= fx, bt *= fy, bb *= fy;
    float us[4] = {0, bl / qw, 1 - br / qw, 1};
    float vs[4] = {0, bb / qh, 1 - bt / qh, 1};  // from the bottom
    float tx[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
    float ty[4] = {r.y + r.h, r.y + r.h - bottom, r.y + top, r.y};  // texel rows for vs
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
            if (tx[i + 1] - tx[i] <= 0 || ty[j] - ty[j + 1] <= 0) continue;
            Quad cell{{quad.At(us[i], vs[j]), quad.At(us[i + 1], vs[j]),
                       quad.At(us[i + 1], vs[j + 1]), quad.At(us[i], vs[j + 1])}};
            TexRegion part = r;
            part.x = tx[i];
            part.w = tx[i + 1] - tx[i];
            part.y = ty[j + 1];
            part.h = ty[j] - ty[j + 1];
            Textured(ctx, part, cell, tint);
        }
    }
}

glm::mat3 RotateAbout(glm::vec2 p, float degrees) {
    float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    glm::mat3 t1(1), r(1), t2(1);
    t1[2] = glm::vec3(-p, 1);
    r[0] = glm::vec3(c, s, 0);
    r[1] = glm::vec3(-s, c, 0);
    t2[2] = glm::vec3(p, 1);
    return t2 * r * t1;
}

glm::mat3 ScaleAbout(glm::vec2 p, float k) {
    glm::mat3 m(1);
    m[0][0] = k;
    m[1][1] = k;
    m[2] = glm::vec3(p * (1 - k), 1);
    return m;
}

}  // namespace Draw2D
