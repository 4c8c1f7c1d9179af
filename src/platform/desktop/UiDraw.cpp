/*
 * Draws pictures and labels for the UI by working out a quad, a texture region and a tint, then
 * handing them to Draw2D. DrawSprite and DrawText both take two sizes: the element's size before
 * scaling, which decides how large the art or the glyphs are painted, and the quad or rectangle
 * actually covered, which may be scaled or rotated. Keeping them apart lets an animated element
 * reuse its cached texture. SpriteRect and TextRect fill in a description for an unrotated
 * rectangle and go through the same two functions.
 */
#include "platform/desktop/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/TextRenderer.h"

namespace UiDraw {

namespace {

// Covers the whole texture of the entry. A null entry gives a default region, so callers test the
// entry first if they need a picture.
TexRegion RegionOf(const SpriteTextures::Entry* e) {
    TexRegion r;
    if (!e) return r;
    r.texture = e->texture;
    r.w = (float)e->width;
    r.h = (float)e->height;
    r.textureWidth = e->width;
    r.textureHeight = e->height;
    return r;
}

// Cuts a part out of a quad by fractions of its sides, following any rotation. Corner 0 is the
// bottom left, 1 the bottom right and 3 the top left, so v grows upwards: Sub(q, 0, 0, 1, 0.25f)
// is the lowest quarter.
Quad Sub(const Quad& q, float u0, float v0, float u1, float v1) {
    return {{q.At(u0, v0), q.At(u1, v0), q.At(u1, v1), q.At(u0, v1)}};
}

}  // namespace

void DrawSprite(RenderContext& ctx, const SpriteDraw& d, const Quad& quadIn, glm::vec2 size) {
    if (d.color.a <= 0.0f) return;
    SpriteTextures& cache = *ctx.sprites;
    Quad quad = quadIn;
    const float s = ctx.box.scale;
    // Side lengths are measured along the edges, so they hold for a rotated quad too. Both divide
    // or are divided further down, hence the early return for a collapsed quad.
    float qw = glm::length(quad.p[1] - quad.p[0]), qh = glm::length(quad.p[3] - quad.p[0]);
    if (qw <= 0.01f || qh <= 0.01f) return;
    const bool plain = !d.sprite || (!d.sprite->pixels && d.sprite->name.empty());

    // Shrinks the quad around its centre until it has the picture's proportions. A picture of
    // aspect 2 in a 100 by 100 box gives v = 0.5, so the quad keeps the band from 0.25 to 0.75 and
    // size.y becomes 50. The size has to shrink along with the quad, or the comparison below would
    // take the element for a scaled one.
    if (d.preserveAspect && !plain) {
        float aspect = cache.Aspect(*d.sprite);
        float boxAspect = qw / qh;
        if (aspect > boxAspect) {
            float v = boxAspect / aspect;
            quad = Sub(quad, 0, 0.5f - v * 0.5f, 1, 0.5f + v * 0.5f);
            size.y *= v;
        } else {
            float u = aspect / boxAspect;
            quad = Sub(quad, 0.5f - u * 0.5f, 0, 0.5f + u * 0.5f, 1);
            size.x *= u;
        }
    }

    // The element's size in whole pixels (as it lands on the screen when it is not scaled).
    glm::ivec2 px{std::max(1, (int)std::lround(size.x * s)),
                  std::max(1, (int)std::lround(size.y * s))};
    // An unscaled element gets the distance between its rounded edges, not its rounded width.
    // Edges at 10.4 and 20.6 land on 10 and 21, which is 11 pixels, while the width of 10.2 alone
    // would round to 10.
    if (std::abs(qw - size.x) < 0.01f && std::abs(qh - size.y) < 0.01f) {
        glm::vec2 a = ctx.box.ToWindow(quad.p[3]), b = ctx.box.ToWindow(quad.p[1]);
        glm::vec2 o = ctx.box.ToWindow(quad.p[0]);
        // Upright only: turned half way round the edges line up too, but run the other way
        // (the size would come out as one pixel and the picture be painted that small).
        const bool upright =
            std::abs(a.x - o.x) < 0.01f && std::abs(b.y - o.y) < 0.01f && b.x > o.x && o.y > a.y;
        if (upright) {
            px = {std::max(1, (int)(std::lround(b.x) - std::lround(a.x))),
                  std::max(1, (int)(std::lround(b.y) - std::lround(a.y)))};
        }
    }

    const SpriteTextures::Entry* entry = nullptr;
    bool sliced = false;
    if (plain) {
        entry = cache.White();
    } else if (d.sprite->pixels) {
        entry = cache.Pixels(*d.sprite);
    } else {
        const std::string& name = d.sprite->name;
        bool sliceable =
            d.type == Image::Type::Sliced && SpriteTextures::Describe(name, 64).nineSlice;
        // The exact size is asked for when the art is sliceable or its aspect is within 3% of the
        // natural one: for a square picture 100 by 98 qualifies and 100 by 95 does not. Other
        // shapes, and a failed exact request, use the natural picture sized by the longer side.
        float natural = cache.Aspect(*d.sprite), aspect = (float)px.x / px.y;
        // Painted at the drawn size, copies are exact; other aspects stretch a stepped size.
        if (sliceable || std::abs(aspect - natural) <= 0.03f * natural)
            entry = cache.Exact(name, px.x, px.y, d.greyed);
        if (!entry) entry = cache.Natural(name, (float)std::max(px.x, px.y), d.greyed);
        sliced = sliceable && entry && entry->info.nineSlice;
    }
    if (!entry) return;
    TexRegion region = RegionOf(entry);

    if (sliced) {
        // Corners keep their painted size at the element's own size; scaling scales them.
        glm::vec2 k{size.x > 0 ? qw / size.x : 1.0f, size.y > 0 ? qh / size.y : 1.0f};
        // Ratio of the element's shorter side to the texture's. It is 1 when the art was painted
        // at the element's size; a texture 64 pixels high used for 32 pixels gives 0.5, so the
        // borders shrink to match.
        float fit = (float)std::min(px.x, px.y) / std::min(entry->width, entry->height);
        const PictureInfo& i = entry->info;
        Draw2D::NineSlice(ctx, region, quad, i.borderLeft, i.borderTop, i.borderRight,
                          i.borderBottom, k * fit, d.color);
        return;
    }
    if (d.type == Image::Type::Filled) {
        float f = std::clamp(d.fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        switch (d.fillMethod) {
            case Image::FillMethod::Horizontal: {
                if (plain) {
                    Draw2D::Solid(ctx, Sub(quad, 0, 0, f, 1), d.color);
                    return;
                }
                // Region and quad are cut by the same fraction, so the fill uncovers the picture
                // instead of squeezing it.
                TexRegion r = region;
                r.w = region.w * f;
                Draw2D::Textured(ctx, r, Sub(quad, 0, 0, f, 1), d.color);
                return;
            }
            case Image::FillMethod::Vertical: {
                if (plain) {
                    Draw2D::Solid(ctx, Sub(quad, 0, 0, 1, f), d.color);
                    return;
                }
                TexRegion r = region;
                // The fill rises from the bottom while texture rows count from the top. With f =
                // 0.25 the region starts at 75% of the height and takes the last quarter.
                r.y = region.h * (1 - f);
                r.h = region.h * f;
                Draw2D::Textured(ctx, r, Sub(quad, 0, 0, 1, f), d.color);
                return;
            }
            case Image::FillMethod::Radial360:
                Draw2D::Radial(ctx, region, quad, f, d.color);
                return;
        }
    }
    if (plain)
        Draw2D::Solid(ctx, quad, d.color);
    else
        Draw2D::Textured(ctx, region, quad, d.color);
}

void DrawText(RenderContext& ctx, const TextDraw& d, const glm::mat3& xf, Rect rect,
              glm::vec2 size) {
    if (d.text.empty() || d.color.a <= 0.0f || !ctx.text) return;
    const float s = ctx.box.scale;
    TextRenderer::Label l;
    l.text = d.text;
    l.rich = d.rich;
    l.bold = d.bold;
    // Text is laid out in window pixels: font size 28 at scale 1.5 becomes 42. The floor of 1
    // keeps a tiny scale from asking for a font of size 0.
    l.px = std::max(1, (int)std::lround(d.fontSize * s));
    l.pxPerUnit = s;
    l.box = size * s;
    l.alignment = d.alignment;
    l.bestFit = d.bestFit;
    l.color = d.color;
    l.outline = d.outline;
    const TextRenderer::Painted* p = ctx.text->Paint(l);
    if (!p) return;
    // Texture placement in the unscaled box (pixels from the top-left), mapped onto the
    // drawn rectangle (which carries any scaling).
    glm::vec2 k{size.x > 0 ? rect.width / (size.x * s) : 1.0f,
                size.y > 0 ? rect.height / (size.y * s) : 1.0f};
    float left = rect.x + p->offset.x * k.x;
    // The offset counts down from the top of the box while canvas y grows upwards, so it is
    // subtracted.
    float top = rect.y + rect.height - p->offset.y * k.y;
    float w = p->size.x * k.x, h = p->size.y * k.y;
    Quad q = Quad::FromRect(left, top - h, w, h).Transformed(xf);
    TexRegion region;
    region.texture = p->texture;
    region.w = p->size.x;
    region.h = p->size.y;
    region.textureWidth = (int)p->size.x;
    region.textureHeight = (int)p->size.y;
    // A texture that is not tintable keeps its own colours, and just the label's alpha is applied
    // to it.
    Color tint = p->tintable ? d.color : Color(1, 1, 1, d.color.a);
    Draw2D::Textured(ctx, region, q, tint);
}

void SpriteRect(RenderContext& ctx, const std::string& name, Rect r, Color color, bool sliced) {
    SpriteDraw d;
    // The local pointer holds the sprite until DrawSprite returns, since the description carries a
    // bare pointer. An empty name leaves it null and draws a plain rectangle.
    SpritePtr sp = name.empty() ? nullptr : GetSprite(name);
    d.sprite = sp.get();
    d.type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    d.color = color;
    DrawSprite(ctx, d, Quad::FromRect(r.x, r.y, r.width, r.height), {r.width, r.height});
}

// Rich text and best fit keep their defaults, so both are on for labels drawn this way.
void TextRect(RenderContext& ctx, const std::string& text, Rect r, int fontSize, bool bold,
              Color color, TextAnchor align, Color outline) {
    TextDraw d;
    d.text = text;
    d.fontSize = fontSize;
    d.bold = bold;
    d.color = color;
    d.alignment = align;
    d.outline = outline;
    DrawText(ctx, d, glm::mat3(1), r, {r.width, r.height});
}

}  // namespace UiDraw
