// The runner's own pictures: the pause glyph, the level grid's tile and its star rows.

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

using Palette::Darken;
using Palette::Lighten;
using Palette::WithAlpha;

namespace {

// The star's shape scales with `r`, but the shadows and outline scale with the frame, so stars of
// different size keep the same line weight. An unearned star is shaded along its upper edge, which
// makes it look like an empty hollow; an earned one is raised and glossy.
void GoldStar(PixelCanvas& canvas, const Frame& f, glm::vec2 c, float r, bool earned) {
    const Shape star = Shape::Star(c, r, r * 0.48f, 5, 0.0f, r * 0.14f);
    if (!earned) {
        canvas.Fill(star, Rgba{226, 222, 240, 230});
        canvas.InnerShadow(star, glm::vec2(0.0f, f.L(1.5f)), f.L(3),
                           WithAlpha(Palette::kBlack, 60));
        return;
    }
    canvas.DropShadow(star, glm::vec2(0.0f, f.L(2)), f.L(3), WithAlpha(Palette::kGoldDark, 140));
    canvas.Fill(star, Paint::Radial(c - glm::vec2(r * 0.2f, r * 0.35f), r * 1.3f,
                                    Lighten(Palette::kGold, 0.45f), Palette::kGoldDark));
    canvas.Gloss(star, 0.5f);
    canvas.Stroke(star.Grown(-f.L(0.5f)), f.L(1.2f),
                  WithAlpha(Darken(Palette::kGoldDark, 0.2f), 200));
}

}  // namespace

void PauseIcon(PixelCanvas& canvas) {
    const Frame f(canvas);
    // Both bars are 16 units wide with a gap of 16 between them, which centres the glyph on x 50.
    const Shape glyph = Shape::RoundedRect(f.P(26, 18), f.P(42, 82), f.L(5))
                            .Union(Shape::RoundedRect(f.P(58, 18), f.P(74, 82), f.L(5)));
    const Rgba shade{70, 40, 130, 255};
    canvas.DropShadow(glyph, glm::vec2(0.0f, f.L(3)), f.L(6), WithAlpha(shade, 110));
    // A hard-edged copy peeks out 2.5 units below the glyph and gives it thickness, on top of the
    // blurred shadow.
    canvas.Fill(glyph.Translated(glm::vec2(0.0f, f.L(2.5f))), WithAlpha(shade, 120));
    canvas.Fill(glyph, Paint::Vertical(f.P(0, 10).y, Palette::kWhite, f.P(0, 90).y,
                                       Rgba{232, 230, 248, 255}));
}

void LevelTile(PixelCanvas& canvas) {
    const Frame f(canvas);
    const Shape tile = Shape::RoundedRect(f.P(6, 5), f.P(94, 91), f.L(18));
    SoftShadow(canvas, f, tile, 0.8f);
    // The tile ends at 91 and this lower copy at 95, so a strip of 4 units shows as its edge.
    canvas.Fill(tile.Translated(glm::vec2(0.0f, f.L(4))), Rgba{190, 190, 205, 255});
    canvas.Fill(tile, Paint::Vertical(f.P(0, 5).y, Palette::kWhite, f.P(0, 91).y,
                                      Rgba{226, 226, 236, 255}));
    canvas.Gloss(tile, 0.45f);
    canvas.Stroke(tile.Grown(-f.L(1)), f.L(2), WithAlpha(Palette::kWhite, 200));
}

void LevelStars(PixelCanvas& canvas, int earned) {
    const Frame f(canvas);
    for (int i = 0; i < 3; ++i) {
        const bool middle = i == 1;
        // The frame is the picture's middle square; the side stars reach out of it.
        const glm::vec2 c = f.P(50.0f + 62.0f * static_cast<float>(i - 1), middle ? 44.0f : 56.0f);
        GoldStar(canvas, f, c, f.L(middle ? 34.0f : 28.0f), i <= earned);
    }
}

}  // namespace Art::Draw
