/*
 * Draws a distinct outline for each index so that swatches can be told apart without colour. The
 * index picks one of ten shapes and, separately, a solid or hollow look. Both looks pair dark ink
 * with white, and the white is painted first.
 */
#include <cmath>
#include <vector>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

namespace {

// Starts straight up at minus a quarter turn and goes clockwise, since y grows downwards; four
// sides therefore give a diamond.
std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float turn) {
    std::vector<glm::vec2> points;
    for (int k = 0; k < sides; ++k) {
        const float a = -1.5707963f + turn + 6.2831853f * static_cast<float>(k) / sides;
        points.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return points;
}

Shape MarkShape(const Frame& f, int kind) {
    const glm::vec2 c = f.P(50, 50);
    const float r = f.L(33);
    switch (kind) {
        case 0:
            return Shape::Circle(c, r * 0.9f);
        case 1:
            // A triangle reaches further above its centre than below. Centred at 56 it spans about
            // y = 20 to 74, close to the middle.
            return Shape::Polygon(RegularPolygon(f.P(50, 56), r * 1.1f, 3, 0.0f));
        case 2:
            return Shape::RoundedRect(c - r * 0.8f, c + r * 0.8f, f.L(3));
        case 3:
            return Shape::Polygon(RegularPolygon(c, r, 4, 0.0f));
        case 4:
            return Shape::Polygon(RegularPolygon(c, r, 5, 0.0f));
        case 5:
            return Shape::Polygon(RegularPolygon(c, r, 6, 0.0f));
        case 6:
            return Shape::Star(c, r * 1.05f, r * 0.4f, 4);
        case 7:
            return Shape::Star(c, r * 1.05f, r * 0.45f, 5);
        case 8:
            return Shape::Capsule(c - glm::vec2(r * 0.8f, 0), c + glm::vec2(r * 0.8f, 0), f.L(9))
                .Union(
                    Shape::Capsule(c - glm::vec2(0, r * 0.8f), c + glm::vec2(0, r * 0.8f), f.L(9)));
        default:
            return Shape::Star(c, r * 1.05f, r * 0.6f, 8);
    }
}

}  // namespace

void ColourMark(PixelCanvas& canvas, int index) {
    const Frame f(canvas);
    // Index 13, for example, gives kind 3, the diamond, drawn hollow.
    const Shape shape = MarkShape(f, index % kColourMarkShapes);
    const Rgba ink{34, 26, 48, 255};
    if (index < kColourMarkShapes) {
        // Solid: a dark shape in a light rim, readable on any swatch colour.
        canvas.Fill(shape.Grown(f.L(5)), Palette::kWhite);
        canvas.Fill(shape, ink);
    } else {
        // Hollow: the same outline, drawn as a dark line in a light one.
        canvas.Stroke(shape, f.L(15), Palette::kWhite);
        // Strokes straddle the edge, so 4 units of white remain on either side.
        canvas.Stroke(shape, f.L(7), ink);
    }
}

}  // namespace Art::Draw
