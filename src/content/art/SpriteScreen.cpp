/*
 * Paints two pictures that may be oblong, so both measure themselves from the canvas's full width
 * and height in pixels instead of the centred square that Frame gives.
 */
#include <algorithm>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

void Background(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // Reaches one pixel past every side, so the softened edge of the shape falls outside and the
    // border pixels are fully covered.
    const Shape all = Shape::RoundedRect(glm::vec2(-1.0f), glm::vec2(w + 1.0f, h + 1.0f), 0.0f);
    canvas.Fill(all, Paint::Vertical(0.0f, Palette::kBackgroundTop, h, Palette::kBackgroundBottom));
    // A faint light from the top so the screen does not look flat.
    canvas.Fill(all, Paint::Radial(glm::vec2(w * 0.5f, h * 0.12f), std::max(w, h) * 0.7f,
                                   Palette::WithAlpha(Palette::kWhite, 70),
                                   Palette::WithAlpha(Palette::kWhite, 0)));
}

void Pill(PixelCanvas& canvas) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float pad = h * 0.08f;
    // The bottom margin is larger to hold the shadow. At a height of 100 the body runs from 8 to
    // 85.6, and the radius of half that height makes the ends round.
    const glm::vec2 lo(pad * 1.5f, pad), hi(w - pad * 1.5f, h - pad * 1.8f);
    const float radius = (hi.y - lo.y) * 0.5f;
    const Shape body = Shape::RoundedRect(lo, hi, radius);
    canvas.DropShadow(body, glm::vec2(0.0f, pad * 0.4f), pad * 0.7f, Palette::kSoftShadow);
    canvas.Fill(body, Palette::WithAlpha(Palette::kWhite, 235));
    canvas.Stroke(body.Grown(-1.0f), std::max(1.5f, h * 0.04f),
                  Palette::WithAlpha(Palette::kPanelEdge, 255));
}

}  // namespace Art::Draw
