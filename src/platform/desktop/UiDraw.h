#pragma once
#include <string>

#include "platform/desktop/RenderContext.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UI.h"
#include "platform/style/Palette.h"

// Drawing helpers shared by the canvas renderer and the ad overlay. Sizes are canvas units.
namespace UiDraw {

inline Color Pal(Palette::Rgba c, float alpha = 1.0f) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f * alpha};
}

// A sprite (generated art by name, a downloaded picture, or a plain rectangle when null)
// over `quad`. `size` is the element's size before any scaling: it picks the paint size so
// that a scale tween does not repaint.
struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Image::Type type = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    Color color = Colors::white;
    bool greyed = false;  // generated art painted without colour (not interactable)
};
void DrawSprite(RenderContext& ctx, const SpriteDraw& d, const Quad& quad, glm::vec2 size);

struct TextDraw {
    std::string text;
    int fontSize = 28;
    bool bold = false;
    bool rich = true;
    bool bestFit = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Colors::white;
    Color outline = Colors::clear;
};
void DrawText(RenderContext& ctx, const TextDraw& d, const glm::mat3& xf, Rect rect,
              glm::vec2 size);

// Shortcuts for an unrotated rectangle.
void SpriteRect(RenderContext& ctx, const std::string& name, Rect r, Color color,
                bool sliced = false);
void TextRect(RenderContext& ctx, const std::string& text, Rect r, int fontSize, bool bold,
              Color color, TextAnchor align = TextAnchor::MiddleCenter,
              Color outline = Colors::clear);

}  // namespace UiDraw
