// The pop duel's picture on the toy list: a small tray of bubble rows with a pop of each
// side's colour.

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

namespace {

using Palette::Darken;
using Palette::Lighten;
using Palette::WithAlpha;

// The sides' colours as the duel's screen draws them (sky, cherry) and its bubbles (lemon).
constexpr Rgba kBubble = Palette::kAccents[2];
constexpr Rgba kSides[] = {Palette::kAccents[6], Palette::kAccents[0]};

void SmallBubble(PixelCanvas& canvas, const Frame& f, glm::vec2 at, Rgba base, bool popped) {
    const glm::vec2 c = f.P(at.x, at.y);
    const float r = f.L(9.5f);
    const Shape ball = Shape::Circle(c, r);
    canvas.DropShadow(ball, glm::vec2(0.0f, f.L(1.5f)), f.L(2.5f), Palette::kSoftShadow);
    if (popped) {
        canvas.Fill(ball, Paint::Radial(c - glm::vec2(r * 0.3f), r * 1.5f, Lighten(base, 0.15f),
                                        Darken(base, 0.2f)));
        const Shape dimple = Shape::Circle(c + glm::vec2(0.0f, r * 0.05f), r * 0.72f);
        canvas.Fill(dimple, Paint::Radial(c + glm::vec2(0.0f, r * 0.1f), r * 0.75f,
                                          Darken(base, 0.38f), Darken(base, 0.1f)));
        canvas.InnerShadow(dimple, glm::vec2(0.0f, r * 0.15f), r * 0.2f,
                           WithAlpha(Darken(base, 0.7f), 150));
    } else {
        canvas.Fill(ball, Paint::Radial(c - glm::vec2(r * 0.25f, r * 0.4f), r * 1.5f,
                                        Lighten(base, 0.35f), Darken(base, 0.2f)));
        canvas.Fill(Shape::Ellipse(c - glm::vec2(0.0f, r * 0.45f), glm::vec2(r * 0.6f, r * 0.32f)),
                    WithAlpha(Palette::kWhite, 170));
    }
    canvas.Stroke(ball.Grown(-0.5f), std::max(1.0f, f.L(0.6f)),
                  WithAlpha(Darken(base, 0.45f), 110));
}

}  // namespace

void DuelBoard(PixelCanvas& canvas) {
    const Frame f(canvas);
    const Shape tray = Shape::RoundedRect(f.P(6, 12), f.P(94, 88), f.L(14));
    SoftShadow(canvas, f, tray);
    canvas.Fill(tray, Paint::Vertical(f.P(0, 12).y, Lighten(kBubble, 0.72f), f.P(0, 88).y,
                                      Lighten(kBubble, 0.5f)));
    canvas.Stroke(tray.Grown(-f.L(0.8f)), f.L(1.6f), WithAlpha(Darken(kBubble, 0.2f), 140));
    // Rows of three, two and three: one of the first side's pops, two of the second's.
    struct Spot {
        glm::vec2 at;
        int side;  // -1: not popped
    } spots[] = {{{28, 30}, 0}, {{50, 30}, -1}, {{72, 30}, -1}, {{39, 50}, -1},
                 {{61, 50}, 1}, {{28, 70}, -1}, {{50, 70}, 1},  {{72, 70}, -1}};
    for (const Spot& s : spots)
        SmallBubble(canvas, f, s.at, s.side < 0 ? kBubble : kSides[s.side], s.side >= 0);
}

}  // namespace Art::Draw
