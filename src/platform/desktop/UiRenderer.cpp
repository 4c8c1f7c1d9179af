/*
 * Walks the canvases of the world and draws each node's components before its children, so later
 * nodes land on top. The state handed down is copied at each level: a rotation, a press or a
 * greyed button affects the node and its descendants but not its siblings. Images and texts go
 * through UiDraw, sliders are built here from one circle texture, and bursts go to Particles. The
 * renderer's clip rectangle is the state shared between nodes, and ClipScope restores it after a
 * masked subtree.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/Particles.h"
#include "platform/desktop/SpriteTextures.h"
#include "platform/desktop/UiDraw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/World.h"

namespace UiRenderer {

namespace {

struct NodeState {
    // Applied to rectangles in canvas units. Each node multiplies on the right, so its own turn
    // acts before those of its parents.
    glm::mat3 xf{1.0f};
    bool grey = false;  // under a button that is not interactable
};

Color Greyed(Color c) {
    // A light, flat grey of the same brightness: clearly off, still readable.
    float l = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
    // The grey runs from 0.62 for black to 0.92 for white. Pure red has l = 0.3 and so a grey of
    // 0.71, and ends at about 0.74, 0.62, 0.62: a trace of the hue remains. Alpha is left alone.
    glm::vec3 grey(0.62f + l * 0.3f);
    return {glm::mix(glm::vec3(c), grey, 0.88f), c.a};
}

// Moves the colour towards white by the given share: 0 leaves it as it is, 1 gives white. Darker
// does the same towards black, and both keep alpha.
Color Lighter(Color c, float amount) {
    return {glm::mix(glm::vec3(c), glm::vec3(1), amount), c.a};
}
Color Darker(Color c, float amount) {
    return {glm::vec3(c) * (1 - amount), c.a};
}

// Track, fill and knob of a slider across its rectangle.
void DrawSlider(RenderContext& ctx, const Slider& slider, const Rect& r, const glm::mat3& xf,
                bool grey) {
    if (r.width <= 0 || r.height <= 0) return;
    // The same circle serves as the knob and, cut down the middle, as the rounded ends of the
    // track.
    const SpriteTextures::Entry* circle = ctx.sprites->Natural("circle", 64);
    if (!circle) return;
    TexRegion reg;
    reg.texture = circle->texture;
    reg.textureWidth = circle->width;
    reg.textureHeight = circle->height;
    const int half = circle->width / 2 - 1;  // leaves a middle column to stretch
    auto pill = [&](Rect p, Color c) {
        if (p.width <= 0 || p.height <= 0) return;
        Quad q = Quad::FromRect(p.x, p.y, p.width, p.height).Transformed(xf);
        // Scales the end caps to half the pill's height in window pixels, so they stay round. A
        // track of 18 units at scale 2 with a 64 pixel circle gives k = 0.5625, and the border of
        // 31 becomes about 17 of the 36 pixels.
        float k = p.height * ctx.box.scale / circle->height;
        Draw2D::NineSlice(ctx, reg, q, half, 0, half, 0, {k, k}, grey ? Greyed(c) : c);
    };
    // Sizes follow the slider's height within limits: a height of 40 gives a knob of 40 and a
    // track of 14.4, a height of 100 gives 44 and 18.
    float knob = std::min(r.height, 44.0f);
    float track = std::max(8.0f, std::min(r.height * 0.36f, 18.0f));
    float x0 = 0, x1 = 0;
    Slider::KnobTravel(r, x0, x1);
    float cy = r.y + r.height * 0.5f;
    float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    float kx = x0 + (x1 - x0) * t;
    // The track reaches half its thickness beyond both ends of the knob's travel, so its round
    // caps are centred on the end positions.
    Rect trackRect{x0 - track * 0.5f, cy - track * 0.5f, x1 - x0 + track, track};
    pill(trackRect, UiDraw::Pal(Palette::kTextDark, 0.18f));
    // The fill ends half a thickness past the knob's centre. At value 0 it is as wide as it is
    // high, a dot that lies under the knob.
    pill({trackRect.x, trackRect.y, kx - trackRect.x + track * 0.5f, track},
         UiDraw::Pal(Palette::kPrimaryButton));
    auto disc = [&](glm::vec2 c, float d, Color col) {
        Quad q = Quad::FromRect(c.x - d * 0.5f, c.y - d * 0.5f, d, d).Transformed(xf);
        Draw2D::Textured(ctx, reg, q, grey ? Greyed(col) : col);
    };
    // Drawn before the knob so that just its rim shows; canvas y grows upwards, so subtracting
    // moves the shadow down.
    disc({kx, cy - knob * 0.06f}, knob * 1.02f, UiDraw::Pal(Palette::kSoftShadow));
    disc({kx, cy}, knob, UiDraw::Pal(Palette::kWhite));
    disc({kx, cy}, knob * 0.45f, UiDraw::Pal(Palette::kPrimaryButton));
}

// Narrows the renderer's clip to the canvas rectangle `r` for as long as it lives, then puts
// the clip back as it was.
class ClipScope {
public:
    ClipScope(RenderContext& ctx, const Rect& r) : renderer_(ctx.renderer) {
        // The old clip must be read before the new one is set, as the destructor restores it from
        // these two fields.
        hadClip_ = SDL_RenderIsClipEnabled(renderer_);
        SDL_RenderGetClipRect(renderer_, &previous_);
        glm::vec2 topLeft = ctx.box.ToWindow({r.x, r.y + r.height});
        glm::vec2 bottomRight = ctx.box.ToWindow({r.x + r.width, r.y});
        SDL_Rect want{(int)std::floor(topLeft.x), (int)std::floor(topLeft.y),
                      (int)std::ceil(bottomRight.x - topLeft.x),
                      (int)std::ceil(bottomRight.y - topLeft.y)};
        SDL_Rect clip = want;
        // Nested masks can only narrow the clip. When the new rectangle does not meet the old one,
        // the clip becomes empty and does not fall back to either.
        if (hadClip_ && !SDL_IntersectRect(&previous_, &want, &clip)) clip = {0, 0, 0, 0};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    // A null rectangle switches clipping off, which is how it was if no clip was set on entry.
    ~ClipScope() { SDL_RenderSetClipRect(renderer_, hadClip_ ? &previous_ : nullptr); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Rect previous_{};
    bool hadClip_ = false;
};

void DrawNode(RenderContext& ctx, Transform* t, NodeState st) {
    GameObject* o = t->gameObject();
    // Leaving here skips the whole subtree, not just this node.
    if (!o->activeSelf() || o->destroyed()) return;
    Rect r = t->canvasRect();
    Rect lr = t->localRect();
    // Taken from the local rectangle, while r is where the node lies on the canvas. UiDraw
    // compares the two to tell a scaled element from one at its own size.
    glm::vec2 size{lr.width, lr.height};

    float angle = t->localEulerAngles().z;
    // The remainder brings the angle into -180 to 180, so full turns such as 360 or 720 count as
    // no rotation.
    if (std::abs(std::remainder(angle, 360.0f)) > 0.01f)
        st.xf = st.xf * Draw2D::RotateAbout(t->canvasPivot(), angle);

    bool pressed = false, hovered = false;
    if (auto* b = o->GetComponent<Button>(); b && b->enabled()) {
        // The grey state is passed on to the children, so a button's label fades with it. A
        // disabled Button component changes nothing.
        if (!b->interactable())
            st.grey = true;
        else {
            pressed = b->pressed();
            hovered = b->hovered();
        }
    }
    // Shrinks around the node's centre before the rotation acts, and the children shrink too
    // because they inherit the matrix.
    if (pressed) st.xf = st.xf * Draw2D::ScaleAbout(r.center(), 0.95f);
    Quad quad = Quad::FromRect(r.x, r.y, r.width, r.height).Transformed(st.xf);

    for (Component* c : o->GetComponents<Component>()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c)) {
            UiDraw::SpriteDraw d;
            SpritePtr sprite = img->sprite();
            SpritePtr pressedSprite;
            Color col = img->color();
            if (pressed) {
                // A pressed button swaps to its "_pressed" picture if that name is known. Sprites
                // with their own pixels, and names without such a picture, are darkened by 15%
                // instead.
                if (sprite && !sprite->pixels && SpriteTextures::Known(sprite->name + "_pressed")) {
                    pressedSprite = GetSprite(sprite->name + "_pressed");
                } else {
                    col = Darker(col, 0.15f);
                }
            } else if (hovered) {
                col = Lighter(col, 0.07f);
            }
            if (st.grey) {
                col = Greyed(col);
                // Generated art is also painted without colour; a sprite with its own pixels is
                // greyed through the tint alone.
                d.greyed = sprite && !sprite->pixels;
            }
            d.sprite = pressedSprite ? pressedSprite.get() : sprite.get();
            d.type = img->type();
            d.fillMethod = img->fillMethod();
            d.fillAmount = img->fillAmount();
            d.preserveAspect = img->preserveAspect();
            d.color = col;
            UiDraw::DrawSprite(ctx, d, quad, size);
        } else if (auto* txt = dynamic_cast<Text*>(c)) {
            UiDraw::TextDraw d;
            d.text = txt->text();
            d.fontSize = txt->shownFontSize();
            d.bold = txt->bold();
            d.rich = txt->richText();
            d.bestFit = txt->bestFit();
            d.alignment = txt->alignment();
            d.color = st.grey ? Greyed(txt->color()) : txt->color();
            d.outline = st.grey ? Greyed(txt->outlineColor()) : txt->outlineColor();
            UiDraw::DrawText(ctx, d, st.xf, r, size);
        } else if (auto* slider = dynamic_cast<Slider*>(c)) {
            // A slider that is not interactable greys itself but leaves st unchanged, so its
            // children keep their colours.
            DrawSlider(ctx, *slider, r, st.xf, st.grey || !slider->interactable());
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            glm::vec2 origin = glm::vec2(st.xf * glm::vec3(t->canvasPivot(), 1.0f));
            Particles::DrawBurst(ctx, *ps, origin);
        }
    }
    // The mask clips the children only: the node's own components are already drawn. The scope
    // must stay open across the loop, and the return keeps the children from being drawn a second
    // time.
    if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        ClipScope clip(ctx, r);
        for (Transform* child : t->children()) DrawNode(ctx, child, st);
        return;
    }
    for (Transform* child : t->children()) DrawNode(ctx, child, st);
}

}  // namespace

void DrawCanvases(RenderContext& ctx) {
    const auto& roots = World::Get().roots();
    std::vector<std::pair<Canvas*, size_t>> canvases;
    for (size_t i = 0; i < roots.size(); ++i) {
        GameObject* o = roots[i]->gameObject();
        if (!o->activeSelf() || o->destroyed()) continue;
        // Canvases are looked for on root objects alone; one deeper in the hierarchy is drawn as
        // part of its root, without its own sorting order.
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) canvases.push_back({c, i});
    }
    // A stable sort keeps canvases with equal sorting order in root order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) {
        return a.first->sortingOrder() < b.first->sortingOrder();
    });
    for (auto& [canvas, index] : canvases) DrawNode(ctx, &canvas->transform(), NodeState{});
}

}  // namespace UiRenderer
