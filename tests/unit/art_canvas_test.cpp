/*
 * Draws shapes, gradients and shadows on small canvases and reads single pixels back, mostly using
 * alpha as the measure of how much of a pixel is covered. Y grows downwards, and pixel (x, y)
 * stands for the point (x + 0.5, y + 0.5), so the expected values come from distances to that
 * centre. Each test builds its own canvases; where one effect is laid over another, the base shape
 * is filled first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/art/Canvas.h"

namespace {

using Art::Paint;
using Art::PixelCanvas;
using Art::Shape;
using Palette::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Off the canvas this reads 0, so a mistyped probe would pass as an empty pixel.
int AlphaAt(const PixelCanvas& c, int x, int y) {
    return c.GetPixel(x, y).a;
}

// Alpha is the low byte of a packed pixel. Even the faintest coverage counts, which makes a result
// of 0 a strict check that nothing was drawn.
int CountCovered(const PixelCanvas& c) {
    int n = 0;
    for (uint32_t p : c.Pixels()) n += (p & 0xFF) != 0;
    return n;
}

TEST(ArtCanvasTest, PixelsArePackedRedFirstWithStraightAlpha) {
    EXPECT_EQ(Art::Pack(Rgba{0x11, 0x22, 0x33, 0x44}), 0x11223344u);
    EXPECT_EQ(Art::Unpack(0x11223344u), (Rgba{0x11, 0x22, 0x33, 0x44}));
    PixelCanvas canvas(4, 3);
    EXPECT_EQ(canvas.Width(), 4);
    EXPECT_EQ(canvas.Height(), 3);
    EXPECT_EQ(canvas.Pixels().size(), 12u);
    EXPECT_EQ(canvas.GetPixel(1, 1), Palette::kTransparent);
    canvas.SetPixel(3, 2, Rgba{1, 2, 3, 4});
    // Rows follow one another, so (3, 2) on a canvas 4 wide is entry 2 * 4 + 3 = 11, the last of
    // 12.
    EXPECT_EQ(canvas.Pixels()[2 * 4 + 3], 0x01020304u);
    // Out of range reads are transparent and writes are ignored.
    canvas.SetPixel(-1, 0, kRed);
    // Each axis needs its own range check: with the index alone, (4, 0) would be entry 4 and land
    // on pixel (0, 1).
    canvas.SetPixel(4, 0, kRed);
    EXPECT_EQ(canvas.GetPixel(7, 7), Palette::kTransparent);
    EXPECT_EQ(CountCovered(canvas), 1);
    // A half-covered white pixel stays white with half alpha rather than turning grey.
    PixelCanvas edge(1, 1);
    // The left edge at 0.5 passes through the centre of the only pixel, giving half coverage: 255
    // / 2 is about 128.
    edge.Fill(Shape::RoundedRect(glm::vec2(0.5f, -5.0f), glm::vec2(10.0f, 10.0f), 0.0f),
              Palette::kWhite);
    const Rgba p = edge.GetPixel(0, 0);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.a, 128, 2);
}

TEST(ArtCanvasTest, OverCompositing) {
    struct Case {
        Rgba below;
        Rgba above;
        Rgba expected;
    };
    // In the last case both alphas are about 0.502. The result's alpha is 0.502 + 0.502 * 0.498 =
    // 0.752, or 192. Blue keeps 0.502 / 0.752 = 0.667 of the colour, or 170, and red the remaining
    // third, 85. Without that division by the resulting alpha, the colours would come out too
    // dark.
    const Case cases[] = {
        {Palette::kBlack, Rgba{255, 255, 255, 128}, Rgba{128, 128, 128, 255}},
        {Palette::kTransparent, Rgba{255, 255, 255, 128}, Rgba{255, 255, 255, 128}},
        {kRed, kBlue, kBlue},
        {kRed, Palette::kTransparent, kRed},
        {Rgba{255, 0, 0, 128}, Rgba{0, 0, 255, 128}, Rgba{85, 0, 170, 192}},
    };
    for (const Case& c : cases) {
        PixelCanvas canvas(2, 2);
        canvas.Clear(c.below);
        // The rectangle reaches past the canvas on all sides, so antialiasing can't lower the
        // alpha under test.
        canvas.Fill(Shape::RoundedRect(glm::vec2(-1.0f), glm::vec2(3.0f), 0.0f), c.above);
        const Rgba got = canvas.GetPixel(1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_NEAR(got.a, c.expected.a, 1);
    }
    // Compositing a canvas obeys the same rule and clips at the edges.
    PixelCanvas dst(4, 4);
    dst.Clear(Palette::kBlack);
    PixelCanvas src(3, 3);
    src.Clear(Rgba{255, 255, 255, 128});
    // The source's top row falls above the canvas and its last column to the right, leaving
    // columns 2 to 3 and rows 0 to 1 to be blended. The probes at (1, 0) and (3, 2) lie just
    // outside that.
    dst.Composite(src, 2, -1);
    EXPECT_NEAR(dst.GetPixel(3, 0).r, 128, 1);
    EXPECT_EQ(dst.GetPixel(1, 0).r, 0);
    EXPECT_EQ(dst.GetPixel(3, 2).r, 0);
}

TEST(ArtCanvasTest, CircleEdgesAreAntialiased) {
    PixelCanvas canvas(40, 40);
    canvas.FillCircle(glm::vec2(20.0f), 10.0f, kRed);
    EXPECT_EQ(canvas.GetPixel(20, 20), kRed);
    EXPECT_EQ(AlphaAt(canvas, 2, 2), 0);
    EXPECT_EQ(AlphaAt(canvas, 20, 31), 0);
    // The pixel whose centre is 10 px from the centre sits on the edge: about half covered.
    const int rim = AlphaAt(canvas, 29, 19);  // centre (29.5, 19.5): distance ~9.51
    EXPECT_GT(rim, 200);
    bool partial = false;
    for (uint32_t p : canvas.Pixels()) partial |= (p & 0xFF) > 0 && (p & 0xFF) < 255;
    EXPECT_TRUE(partial);
    // Area matches pi r^2 within a pixel's worth of rim.
    double area = 0.0;
    // Partly covered pixels add their fraction, so the sum estimates the area, here about 314.2.
    for (uint32_t p : canvas.Pixels()) area += (p & 0xFF) / 255.0;
    EXPECT_NEAR(area, std::numbers::pi * 100.0, 3.0);
}

TEST(ArtCanvasTest, ShapesCoverWhatTheyShould) {
    struct Probe {
        glm::vec2 at;
        bool inside;
    };
    struct Case {
        const char* name;
        Shape shape;
        std::vector<Probe> probes;
    };
    const glm::vec2 c(50.0f);
    // The triangles differ only in winding, which must not affect the fill. For the star, 0.628 is
    // about pi / 5, half the angle between two of five tips; at radius 30 that probe is near
    // (67.6, 25.7), well beyond the notch at radius 15. The quarter turn makes a box 10 wide and
    // 60 tall into one spanning x 20 to 80.
    const Case cases[] = {
        {"rounded rect",
         Shape::RoundedRect(glm::vec2(10.0f), glm::vec2(90.0f, 60.0f), 15.0f),
         {{{50, 35}, true}, {{11, 35}, true}, {{12, 12}, false}, {{50, 61}, false}}},
        {"ring",
         Shape::Ring(c, 30.0f, 20.0f),
         {{{50, 50}, false}, {{75, 50}, true}, {{50, 85}, false}}},
        {"triangle clockwise",
         Shape::Polygon({{10, 90}, {50, 10}, {90, 90}}),
         {{{50, 60}, true}, {{15, 20}, false}, {{50, 95}, false}}},
        {"triangle counter-clockwise",
         Shape::Polygon({{90, 90}, {50, 10}, {10, 90}}),
         {{{50, 60}, true}, {{15, 20}, false}, {{50, 95}, false}}},
        {"star",
         Shape::Star(c, 40.0f, 15.0f, 5),
         // A tip straight up, the notch beside it is empty at the same radius.
         {{{50, 50}, true},
          {{50, 14}, true},
          {{50 + 30 * std::sin(0.628f), 50 - 30 * std::cos(0.628f)}, false}}},
        {"rounded star keeps its reach",
         Shape::Star(c, 40.0f, 15.0f, 5, 0.0f, 4.0f),
         {{{50, 12}, true}, {{50, 8}, false}}},
        {"capsule",
         Shape::Capsule({20, 50}, {80, 50}, 5.0f),
         {{{15.5f, 50}, true}, {{50, 56}, false}}},
        {"arc on the right",
         Shape::Arc(c, 30.0f, 3.0f, -0.5f, 0.5f),
         {{{80, 50}, true}, {{20, 50}, false}, {{50, 50}, false}}},
        {"union",
         Shape::Circle({30, 50}, 10).Union(Shape::Circle({70, 50}, 10)),
         {{{30, 50}, true}, {{70, 50}, true}, {{50, 50}, false}}},
        {"intersect",
         Shape::Circle({45, 50}, 10).Intersect(Shape::Circle({55, 50}, 10)),
         {{{50, 50}, true}, {{37, 50}, false}}},
        {"subtract",
         Shape::Circle(c, 20).Subtract(Shape::Circle(c, 10)),
         {{{50, 50}, false}, {{65, 50}, true}}},
        {"rotated",
         Shape::RoundedRect({45, 20}, {55, 80}, 0).Rotated(c, std::numbers::pi_v<float> / 2),
         {{{20, 50}, true}, {{50, 20}, false}}},
        {"translated",
         Shape::Circle(c, 5).Translated({20, 0}),
         {{{70, 50}, true}, {{50, 50}, false}}},
        {"grown", Shape::Circle(c, 5).Grown(5), {{{59, 50}, true}, {{62, 50}, false}}},
    };
    for (const Case& k : cases) {
        PixelCanvas canvas(100, 100);
        canvas.Fill(k.shape, kRed);
        for (const Probe& p : k.probes) {
            // The cast drops the fraction, so 15.5 probes column 15. The limits of 200 and 40
            // below leave room for soft edges.
            const int alpha = AlphaAt(canvas, static_cast<int>(p.at.x), static_cast<int>(p.at.y));
            if (p.inside) {
                EXPECT_GT(alpha, 200) << k.name << " at " << p.at.x << "," << p.at.y;
            } else {
                EXPECT_LT(alpha, 40) << k.name << " at " << p.at.x << "," << p.at.y;
            }
        }
    }
}

TEST(ArtCanvasTest, GradientsRunBetweenTheirColours) {
    PixelCanvas canvas(20, 100);
    // Row 50 has its centre at 50.5 of 100, almost halfway, so red and blue are both near 128.
    canvas.FillLinearGradient(glm::vec2(0.0f), glm::vec2(20.0f, 100.0f), 4.0f, kRed, kBlue);
    EXPECT_GT(canvas.GetPixel(10, 1).r, 240);
    EXPECT_GT(canvas.GetPixel(10, 98).b, 240);
    const Rgba mid = canvas.GetPixel(10, 50);
    EXPECT_NEAR(mid.r, 128, 4);
    EXPECT_NEAR(mid.b, 128, 4);
    EXPECT_EQ(AlphaAt(canvas, 0, 0), 0);  // rounded corner

    // The odd size puts the centre of pixel 20 exactly on the gradient's centre at 20.5.
    PixelCanvas radial(41, 41);
    radial.Fill(Shape::Circle(glm::vec2(20.5f), 20.0f),
                Paint::Radial(glm::vec2(20.5f), 20.0f, kRed, kBlue));
    EXPECT_GT(radial.GetPixel(20, 20).r, 240);
    EXPECT_GT(radial.GetPixel(20, 1).b, 200);
}

TEST(ArtCanvasTest, StrokeOutlinesOnlyTheEdge) {
    PixelCanvas canvas(60, 60);
    // Column 50 is 20.5 from the centre, so the stroke must reach a little outside the radius of
    // 20. Column 56 is 26.5 away, further out than the whole stroke width.
    canvas.Stroke(Shape::Circle(glm::vec2(30.0f), 20.0f), 4.0f, kRed);
    EXPECT_EQ(AlphaAt(canvas, 30, 30), 0);
    EXPECT_GT(AlphaAt(canvas, 50, 30), 200);
    EXPECT_EQ(AlphaAt(canvas, 56, 30), 0);
}

TEST(ArtCanvasTest, DropShadowIsSoftAndOffset) {
    PixelCanvas canvas(80, 80);
    const Shape box = Shape::RoundedRect(glm::vec2(30.0f), glm::vec2(50.0f), 0.0f);
    // The shadow's copy of the box spans y 36 to 56. Rows 57 and 62 are 1.5 and 6.5 below it,
    // while row 28 is 7.5 above it.
    canvas.DropShadow(box, glm::vec2(0.0f, 6.0f), 8.0f, Palette::kBlack);
    // Spreads past the shape, fading with distance, and more below than above.
    const int near = AlphaAt(canvas, 40, 57);
    const int far = AlphaAt(canvas, 40, 62);
    EXPECT_GT(near, far);
    EXPECT_GT(far, 0);
    EXPECT_GT(AlphaAt(canvas, 40, 56), AlphaAt(canvas, 40, 28));
    EXPECT_EQ(AlphaAt(canvas, 2, 2), 0);
    EXPECT_GT(AlphaAt(canvas, 40, 45), 230);  // the middle of the offset copy is solid
}

TEST(ArtCanvasTest, InnerShadowStaysInsideOnTheLitSide) {
    PixelCanvas canvas(80, 80);
    const Shape disc = Shape::Circle(glm::vec2(40.0f), 25.0f);
    canvas.Fill(disc, Palette::kWhite);
    // Moved down by 5, the disc's top edge goes from y 15 to 20, which leaves row 17 in shadow.
    // Row 62 is equally deep inside the bottom edge, so the offset alone explains the difference.
    canvas.InnerShadow(disc, glm::vec2(0.0f, 5.0f), 6.0f, Palette::kBlack);
    EXPECT_EQ(AlphaAt(canvas, 40, 10), 0) << "nothing outside";
    const Rgba top = canvas.GetPixel(40, 17);
    const Rgba bottom = canvas.GetPixel(40, 62);
    EXPECT_LT(top.r, bottom.r) << "shadow falls from the top edge";
    EXPECT_GT(canvas.GetPixel(40, 40).r, 240) << "middle untouched";
}

TEST(ArtCanvasTest, GlossBrightensTheTopOnly) {
    PixelCanvas canvas(60, 60);
    const Shape disc = Shape::Circle(glm::vec2(30.0f), 26.0f);
    canvas.Fill(disc, kBlue);
    // The disc is pure blue, so any red read afterwards comes from the gloss.
    canvas.Gloss(disc, 0.8f);
    EXPECT_GT(canvas.GetPixel(30, 12).r, 100);
    EXPECT_EQ(canvas.GetPixel(30, 48).r, 0);
    EXPECT_EQ(AlphaAt(canvas, 1, 1), 0);
}

TEST(ArtCanvasTest, EmptyAndDegenerateInputsDoNothing) {
    PixelCanvas none;
    EXPECT_TRUE(none.Empty());
    none.FillCircle(glm::vec2(0.0f), 5.0f, kRed);
    none.DropShadow(Shape::Circle(glm::vec2(0.0f), 5.0f), glm::vec2(1.0f), 4.0f, kRed);
    PixelCanvas canvas(10, 10);
    canvas.FillPolygon({{1, 1}, {5, 5}}, kRed);  // fewer than three points
    canvas.Fill(Shape(), kRed);
    canvas.FillCircle(glm::vec2(500.0f), 5.0f, kRed);  // off the canvas
    EXPECT_EQ(CountCovered(canvas), 0);
    // A negative side must give an empty canvas; -3 * 4 taken as an unsigned size would be
    // enormous.
    EXPECT_EQ(PixelCanvas(-3, 4).Pixels().size(), 0u);
}

}  // namespace
