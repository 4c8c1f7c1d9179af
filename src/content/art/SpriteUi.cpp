// Panels, buttons, bubbles, piano keys and the plain shapes used for tinting.

#include <algorithm>
#include <cmath>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

using Palette::Darken;
using Palette::Lighten;
using Palette::WithAlpha;

// Fits a square of 100 by 100 units into the middle of the canvas. A canvas of 200 by 100 gives a
// unit of 1 pixel and an origin of (50, 0), so the spare width is split evenly and drawings keep
// their proportions.
Frame::Frame(const PixelCanvas& canvas) {
    const float side = static_cast<float>(std::min(canvas.Width(), canvas.Height()));
    unit = side / 100.0f;
    origin = glm::vec2((canvas.Width() - side) * 0.5f, (canvas.Height() - side) * 0.5f);
}

// Offset and blur are in frame units, so the shadow grows with the picture. `strength` scales the
// alpha, and the product must stay within 0 to 255, because converting a larger float to uint8_t
// is undefined.
void SoftShadow(PixelCanvas& canvas, const Frame& f, const Shape& shape, float strength) {
    const Rgba shade = Palette::kSoftShadow;
    canvas.DropShadow(shape, glm::vec2(0.0f, f.L(3.5f)), f.L(6.0f),
                      WithAlpha(shade, static_cast<uint8_t>(shade.a * strength)));
}

// ---- panel ----------------------------------------------------------------------------------

namespace {

// Pixel measures that Panel draws with and PanelInfo reports from. Sharing them keeps the
// nine-slice borders in step with the painted corners.
struct PanelGeometry {
    float pad, top, bottom, radius, thickness;
};

// The shorter side sets the scale. A panel of 200 by 200 gets pad 12, top 7, bottom 18, radius 24
// and thickness 5. The margins are rounded to whole pixels for crisp straight edges, and the
// bottom one is the largest because the shadow falls downwards.
PanelGeometry PanelLayout(int width, int height) {
    const float m = static_cast<float>(std::min(width, height));
    PanelGeometry g{};
    g.pad = std::max(2.0f, std::round(m * 0.06f));
    g.top = std::max(1.0f, std::round(g.pad * 0.6f));
    g.bottom = std::max(2.0f, std::round(g.pad * 1.5f));
    g.radius = m * 0.12f;
    g.thickness = std::max(1.0f, m * 0.025f);
    return g;
}

// Plays the same part for buttons; `lip` is the strip of darker body visible below the raised
// face.
struct ButtonGeometry {
    float side, top, bottom, lip, radius;
};

// At a shorter side of 100 this gives side 7, top 5, bottom 10, lip 9 and radius 26. The lower
// limits keep margins and lip from vanishing on tiny buttons.
ButtonGeometry ButtonLayout(int width, int height) {
    const float h = static_cast<float>(std::min(height, width));
    ButtonGeometry g{};
    g.side = std::max(2.0f, std::round(h * 0.07f));
    g.top = std::max(1.0f, std::round(h * 0.05f));
    g.bottom = std::max(2.0f, std::round(h * 0.10f));
    g.lip = std::max(1.0f, h * 0.09f);
    g.radius = h * 0.26f;
    return g;
}

// Borders are rounded up, since rounding down could leave part of a corner in the stretched area.
int Ceil(float v) {
    return static_cast<int>(std::ceil(v));
}

// How far a soft shadow of the given blur reaches past its shape.
float ShadowSpread(float blur) {
    // Half the blur is rounded to whole pixels, with at least one, and then tripled: a blur of 12
    // reaches 18 pixels, and even a tiny blur reaches 3.
    return 3.0f * static_cast<float>(std::max(1L, std::lround(blur * 0.5f)));
}

}  // namespace

void Panel(PixelCanvas& canvas) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    const PanelGeometry g = PanelLayout(w, h);
    const glm::vec2 lo(g.pad, g.top);
    const glm::vec2 hi(w - g.pad, h - g.bottom);
    const Shape body = Shape::RoundedRect(lo, hi, g.radius);
    // Same corners as the body, but it stops `thickness` short of the bottom, so the edge colour
    // shows there as a thin lip.
    const Shape face = Shape::RoundedRect(lo, hi - glm::vec2(0.0f, g.thickness), g.radius);
    canvas.DropShadow(body, glm::vec2(0.0f, g.pad * 0.35f), g.pad, Palette::kPanelShadow);
    canvas.Fill(body, Palette::kPanelEdge);
    canvas.Fill(face, Palette::kPanel);
    canvas.InnerShadow(face, glm::vec2(0.0f, g.thickness * 0.8f), g.thickness * 1.5f,
                       WithAlpha(Palette::kWhite, 200));
    canvas.Stroke(body.Grown(-0.5f), 1.0f, WithAlpha(Darken(Palette::kPanelEdge, 0.25f), 90));
}

// Expects the size of the canvas that Panel painted, as the layout is worked out again from it.
// For 200 by 200 the shadow spread is 18, which gives borders of 55 at the sides, 50 at the top
// and 66 at the bottom.
SpriteInfo PanelInfo(int width, int height) {
    const PanelGeometry g = PanelLayout(width, height);
    SpriteInfo info;
    info.width = width;
    info.height = height;
    info.nineSlice = true;
    // The corners hold the rounded body and the soft edge of its shadow.
    const float spread = ShadowSpread(g.pad);
    info.borderLeft = Ceil(g.pad + g.radius + spread + 1.0f);
    info.borderRight = info.borderLeft;
    info.borderTop = Ceil(g.top + g.radius + spread + 1.0f);
    info.borderBottom = Ceil(g.bottom + g.thickness + g.radius + spread + 1.0f);
    info.cornerRadius = g.radius;
    return info;
}

// ---- buttons --------------------------------------------------------------------------------

void Button(PixelCanvas& canvas, Rgba base, bool pressed) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    const ButtonGeometry g = ButtonLayout(w, h);
    const glm::vec2 lo(g.side, g.top);
    const glm::vec2 hi(w - g.side, h - g.bottom);
    const Shape body = Shape::RoundedRect(lo, hi, g.radius);
    // Pressing moves the face down by three quarters of the lip without changing its height: of a
    // lip of 9, 2.25 stays visible. The body keeps its place, so ButtonInfo holds for both states.
    const float sink = pressed ? g.lip * 0.75f : 0.0f;
    const glm::vec2 faceLo = lo + glm::vec2(0.0f, sink);
    const glm::vec2 faceHi = hi - glm::vec2(0.0f, g.lip - sink);
    const Shape face = Shape::RoundedRect(faceLo, faceHi, g.radius);
    const Rgba top = pressed ? Darken(base, 0.06f) : Lighten(base, 0.24f);
    const Rgba bottom = pressed ? Darken(base, 0.10f) : base;

    const float hh = static_cast<float>(std::min(w, h));
    // A pressed button sits closer to the ground, so its shadow is both nearer and tighter.
    canvas.DropShadow(body, glm::vec2(0.0f, hh * (pressed ? 0.015f : 0.035f)),
                      hh * (pressed ? 0.05f : 0.08f), Palette::kSoftShadow);
    canvas.Fill(body, Darken(base, 0.30f));
    canvas.Fill(face, Paint::Vertical(faceLo.y, top, faceHi.y, bottom));
    // The light is reversed between the states: a pressed face is shaded under its upper edge like
    // a hollow, a raised one is shaded along the bottom and lit along the top.
    if (pressed) {
        canvas.InnerShadow(face, glm::vec2(0.0f, hh * 0.05f), hh * 0.08f,
                           WithAlpha(Darken(base, 0.5f), 120));
    } else {
        canvas.InnerShadow(face, glm::vec2(0.0f, -hh * 0.04f), hh * 0.06f,
                           WithAlpha(Darken(base, 0.35f), 90));
        canvas.InnerShadow(face, glm::vec2(0.0f, hh * 0.035f), hh * 0.03f,
                           WithAlpha(Palette::kWhite, 150));
    }
    // A gloss band across the upper half that stays even when the button is stretched.
    const float inset = std::max(1.5f, hh * 0.06f);
    const float glossBottom = faceLo.y + (faceHi.y - faceLo.y) * 0.5f;
    const Shape band = face.Grown(-inset).Intersect(
        Shape::HalfPlane(glm::vec2(0.0f, glossBottom), glm::vec2(0.0f, 1.0f)));
    const uint8_t glossAlpha = pressed ? 50 : 130;
    // The gradient is fully clear at the same height where the half plane cuts the band, so the
    // cut leaves no visible line.
    canvas.Fill(band, Paint::Vertical(faceLo.y + inset, WithAlpha(Palette::kWhite, glossAlpha),
                                      glossBottom, WithAlpha(Palette::kWhite, 0)));
    canvas.Stroke(body.Grown(-0.5f), 1.0f, WithAlpha(Darken(base, 0.45f), 110));
}

SpriteInfo ButtonInfo(int width, int height) {
    const ButtonGeometry g = ButtonLayout(width, height);
    SpriteInfo info;
    info.width = width;
    info.height = height;
    info.nineSlice = true;
    // The 0.08 must match the blur of the raised button's shadow. That is the wider of the two
    // states, so the borders fit the pressed one too. At 100 by 100 the spread is 12 and the side
    // borders are 46.
    const float spread = ShadowSpread(static_cast<float>(std::min(width, height)) * 0.08f);
    info.borderLeft = Ceil(g.side + g.radius + spread + 1.0f);
    info.borderRight = info.borderLeft;
    // Buttons stretch sideways only; their height scales as a whole, so no top or bottom border.
    info.borderTop = 0;
    info.borderBottom = 0;
    info.cornerRadius = g.radius;
    return info;
}

// ---- plain shapes ---------------------------------------------------------------------------

void Circle(PixelCanvas& canvas) {
    const Frame f(canvas);
    // Stays one pixel short of the canvas edge so the smoothed outline is not cut flat at the
    // sides.
    canvas.Fill(Shape::Circle(f.P(50, 50), f.L(50) - 1.0f), Palette::kWhite);
}

void SoftDot(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 c = f.P(50, 50);
    // Circle and gradient share one radius, so the white is already clear at the rim and the dot
    // has no outline.
    canvas.Fill(Shape::Circle(c, f.L(48)),
                Paint::Radial(c, f.L(48), Palette::kWhite, WithAlpha(Palette::kWhite, 0)));
}

void Sparkle(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 c = f.P(50, 50);
    // The glow lies beneath the star and ends at 30 units, well short of the tips at 47, so they
    // stay sharp.
    canvas.Fill(
        Shape::Circle(c, f.L(30)),
        Paint::Radial(c, f.L(30), WithAlpha(Palette::kWhite, 150), WithAlpha(Palette::kWhite, 0)));
    canvas.Fill(Shape::Star(c, f.L(47), f.L(10), 4, 0.0f, f.L(1.5f)), Palette::kWhite);
}

// ---- bubbles --------------------------------------------------------------------------------

void Bubble(PixelCanvas& canvas, Rgba base, bool pressed) {
    const Frame f(canvas);
    // Both states use this same ball, so swapping the pictures does not make the bubble jump. It
    // spans 6 to 90, with the spare room below for the shadow.
    const glm::vec2 c = f.P(50, 48);
    const Shape ball = Shape::Circle(c, f.L(42));
    if (!pressed) {
        SoftShadow(canvas, f, ball);
        canvas.Fill(ball,
                    Paint::Radial(f.P(40, 32), f.L(64), Lighten(base, 0.32f), Darken(base, 0.22f)));
        canvas.InnerShadow(ball, glm::vec2(0.0f, -f.L(6)), f.L(12),
                           WithAlpha(Darken(base, 0.5f), 120));
        canvas.InnerShadow(ball, glm::vec2(0.0f, f.L(3)), f.L(5), WithAlpha(Palette::kWhite, 90));
        // The highlight's ellipse runs from 12 to 42. Cutting it with a ball shrunk by 4 keeps a
        // rim of plain colour above it, and its gradient is clear at 42, where the ellipse ends.
        const Shape cap =
            ball.Grown(-f.L(4)).Intersect(Shape::Ellipse(f.P(50, 27), glm::vec2(f.L(27), f.L(15))));
        canvas.Fill(cap, Paint::Vertical(f.P(0, 12).y, WithAlpha(Palette::kWhite, 210),
                                         f.P(0, 42).y, WithAlpha(Palette::kWhite, 0)));
        canvas.Fill(Shape::Circle(f.P(31, 36), f.L(6)),
                    Paint::Radial(f.P(31, 36), f.L(6), WithAlpha(Palette::kWhite, 230),
                                  WithAlpha(Palette::kWhite, 0)));
        canvas.Stroke(ball.Grown(-0.5f), 1.0f, WithAlpha(Darken(base, 0.45f), 90));
        return;
    }
    // Pressed: the raised rim stays, the middle is a dimple lit from above.
    SoftShadow(canvas, f, ball, 0.6f);
    canvas.Fill(ball,
                Paint::Radial(f.P(42, 36), f.L(60), Lighten(base, 0.18f), Darken(base, 0.18f)));
    canvas.InnerShadow(ball, glm::vec2(0.0f, -f.L(4)), f.L(8), WithAlpha(Darken(base, 0.5f), 90));
    // Set one unit lower than the ball, so the rim is 12 units wide at the top and 10 at the
    // bottom.
    const Shape dimple = Shape::Circle(c + glm::vec2(0.0f, f.L(1)), f.L(31));
    canvas.Fill(dimple, Paint::Radial(c + glm::vec2(0.0f, f.L(4)), f.L(32), Darken(base, 0.34f),
                                      Darken(base, 0.08f)));
    canvas.InnerShadow(dimple, glm::vec2(0.0f, f.L(6)), f.L(9), WithAlpha(Darken(base, 0.7f), 160));
    canvas.InnerShadow(dimple, glm::vec2(0.0f, -f.L(3)), f.L(4), WithAlpha(Palette::kWhite, 110));
    // Angles run clockwise from the right, so 3.6 to 4.6 radians lies on the upper left. Radius 37
    // puts the glint on the rim, between the dimple at 31 and the edge at 42.
    canvas.Fill(Shape::Arc(c, f.L(37), f.L(2), 3.6f, 4.6f), WithAlpha(Palette::kWhite, 120));
    canvas.Stroke(ball.Grown(-0.5f), 1.0f, WithAlpha(Darken(base, 0.45f), 90));
}

// A pressed pop seen from the front, in greys for the board to tint: the rim catches the light
// on its lower lip, the dish falls into shade under its upper edge and brightens towards the
// bottom, as a dent lit from above does.
void PopDent(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 c = f.P(50, 50);
    const Rgba light{255, 255, 255, 255}, mid{214, 214, 222, 255}, deep{150, 150, 164, 255};
    const Shape rim = Shape::Circle(c, f.L(48));
    canvas.Fill(rim, Paint::Vertical(f.P(0, 2).y, mid, f.P(0, 98).y, light));
    const Shape dish = Shape::Circle(c + glm::vec2(0.0f, f.L(1.5f)), f.L(39));
    // The centre of the gradient is 14 units below the middle, which pulls the bright spot down
    // and leaves the top of the dish darkest.
    canvas.Fill(dish, Paint::Radial(c + glm::vec2(0.0f, f.L(14)), f.L(52), light, deep));
    canvas.InnerShadow(dish, glm::vec2(0.0f, f.L(7)), f.L(10),
                       WithAlpha(Rgba{70, 70, 90, 255}, 150));
    canvas.InnerShadow(dish, glm::vec2(0.0f, -f.L(3)), f.L(5), WithAlpha(Palette::kWhite, 150));
    // The arc from 0.5 to 2.6 radians passes through the bottom at about 1.57. Below the dish the
    // rim runs from 40.5 to 48 units, so radius 44 lies near its middle.
    canvas.Fill(Shape::Arc(c, f.L(44), f.L(2.2f), 0.5f, 2.6f), WithAlpha(Palette::kWhite, 170));
    canvas.Stroke(rim.Grown(-0.5f), 1.2f, WithAlpha(Rgba{90, 90, 110, 255}, 110));
}

// ---- piano keys -----------------------------------------------------------------------------

void PianoKey(PixelCanvas& canvas, bool black, bool pressed) {
    // Keys are tall and narrow, so width and height are measured separately; a square Frame would
    // leave most of the key unused.
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    const float px = std::max(1.0f, std::round(w * 0.05f));
    const float bottomPad = std::max(2.0f, std::round(h * 0.02f));
    const float rBottom = w * 0.16f;
    const float rTop = std::max(1.0f, w * 0.05f);
    // Joins a shape with wide corners to an upper half with tight ones. The upper half fills in
    // the round top, so at a width of 100 the bottom corners keep a radius of 16 while the top
    // ones shrink to 5.
    auto keyShape = [&](float bottom) {
        return Shape::RoundedRect(glm::vec2(px, 1.0f), glm::vec2(w - px, bottom), rBottom)
            .Union(Shape::RoundedRect(glm::vec2(px, 1.0f), glm::vec2(w - px, bottom * 0.5f), rTop));
    };
    const float bottom = h - bottomPad;
    const Shape body = keyShape(bottom);
    // The lip is the strip of body below the face. Pressing makes it thinner by lengthening the
    // face: on a white key 200 high it goes from 6 to 2.4 pixels. Black keys stand higher, so
    // theirs is about twice as deep.
    const float lip = h * (black ? (pressed ? 0.025f : 0.06f) : (pressed ? 0.012f : 0.03f));
    const Shape face = keyShape(bottom - lip);
    // Keys stand side by side, so the shadow only falls below, never beside the key.
    const float blur = bottomPad * 1.5f;
    // The reach of the blur as in ShadowSpread, plus two pixels to spare. The shadow's source is
    // pulled in by this much on both sides to keep the blur within the key's width.
    const float spread = 3.0f * static_cast<float>(std::max(1L, std::lround(blur * 0.5f))) + 2.0f;
    // Narrow keys go without a shadow, because the inset would leave no width or turn the
    // rectangle inside out. At a height of 200 the spread is 11, so the key must be wider than 24
    // pixels.
    if (w > 2.0f * spread + 2.0f) {
        canvas.DropShadow(Shape::RoundedRect(glm::vec2(spread, bottom - h * 0.1f),
                                             glm::vec2(w - spread, bottom), 0.0f),
                          glm::vec2(0.0f, bottomPad * 0.4f), blur, Palette::kSoftShadow);
    }
    if (black) {
        canvas.Fill(body, Rgba{22, 18, 34, 255});
        const Rgba top = pressed ? Rgba{40, 36, 56, 255} : Rgba{58, 52, 82, 255};
        const Rgba low = pressed ? Rgba{26, 22, 38, 255} : Rgba{36, 32, 52, 255};
        canvas.Fill(face, Paint::Vertical(0.0f, top, bottom - lip, low));
        // A thin streak of light left of the middle, fainter when the key is down.
        canvas.Fill(Shape::Capsule(glm::vec2(w * 0.3f, h * 0.06f), glm::vec2(w * 0.3f, h * 0.8f),
                                   std::max(0.8f, w * 0.06f)),
                    WithAlpha(Palette::kWhite, pressed ? 18 : 40));
        canvas.Stroke(body.Grown(-0.5f), 1.0f, Rgba{10, 8, 16, 200});
        return;
    }
    canvas.Fill(body, Rgba{204, 198, 222, 255});
    const Rgba top = pressed ? Rgba{232, 230, 242, 255} : Rgba{255, 255, 255, 255};
    const Rgba low = pressed ? Rgba{212, 208, 228, 255} : Rgba{236, 234, 246, 255};
    canvas.Fill(face, Paint::Vertical(0.0f, top, bottom - lip, low));
    if (pressed) {
        canvas.InnerShadow(face, glm::vec2(0.0f, h * 0.03f), h * 0.05f, Rgba{120, 110, 150, 90});
    }
    canvas.Stroke(body.Grown(-0.5f), 1.0f, Rgba{170, 164, 196, 200});
}

// ---- missing --------------------------------------------------------------------------------

void Missing(PixelCanvas& canvas) {
    // About eight squares fit along the shorter side. The minimum of 1 matters for canvases under
    // 8 pixels, where the cell size would be zero and the divisions below would fail.
    const int cell = std::max(1, std::min(canvas.Width(), canvas.Height()) / 8);
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Adding the column and row numbers makes the colour change with every step in either
            // direction, which gives the chequered pattern.
            const bool odd = ((x / cell) + (y / cell)) % 2 == 1;
            canvas.SetPixel(x, y, odd ? Rgba{255, 0, 255, 255} : Rgba{0, 0, 0, 255});
        }
    }
}

}  // namespace Art::Draw
