#pragma once

// A small software canvas that paints the game's sprites from vector shapes.
//
// Pixels are 32-bit words packed as 0xRRGGBBAA (red in the high byte, alpha in the low byte),
// which is what SDL calls SDL_PIXELFORMAT_RGBA8888. Alpha is straight, not premultiplied: a
// half-transparent white pixel is 0xFFFFFF80. Rows run top to bottom, x to the right, and
// coordinates are in pixels with pixel (x, y) covering [x, x+1) x [y, y+1), so its centre is
// at (x + 0.5, y + 0.5).
//
// Shapes are signed distance fields (negative inside, distance in pixels), so every edge is
// antialiased by its coverage: a pixel whose centre lies exactly on the edge is half covered.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "platform/style/Palette.h"

namespace Art {

using Palette::Rgba;

// A filled region described by its signed distance in pixels, with a bounding box that
// encloses every point where the distance is below one pixel's half width.
class Shape {
public:
    using Distance = std::function<float(glm::vec2)>;

    Shape();  // the empty shape: covers nothing
    Shape(Distance distance, glm::vec2 min, glm::vec2 max);

    float operator()(glm::vec2 p) const { return distance_(p); }
    glm::vec2 Min() const { return min_; }
    glm::vec2 Max() const { return max_; }
    glm::vec2 Centre() const { return (min_ + max_) * 0.5f; }
    glm::vec2 Size() const { return max_ - min_; }

    static Shape Circle(glm::vec2 centre, float radius);
    static Shape Ellipse(glm::vec2 centre, glm::vec2 radii);
    static Shape RoundedRect(glm::vec2 min, glm::vec2 max, float radius);
    // Any simple polygon, convex or not (stars, arrows); winding order does not matter.
    static Shape Polygon(std::vector<glm::vec2> points);
    // A star with `points` tips; rotation 0 puts the first tip straight up. A corner radius
    // above zero rounds every tip and notch while keeping the outer radius.
    static Shape Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                      float rotation = 0.0f, float cornerRadius = 0.0f);
    static Shape Ring(glm::vec2 centre, float outerRadius, float innerRadius);
    // A line segment with round ends.
    static Shape Capsule(glm::vec2 a, glm::vec2 b, float radius);
    // Part of a circle's outline with round ends, from angle `from` to `to` in radians.
    // Angles start at +x and grow towards +y (clockwise on screen).
    static Shape Arc(glm::vec2 centre, float radius, float halfThickness, float from, float to);
    // Everything on the side of the line through `point` opposite to `outwardNormal`.
    static Shape HalfPlane(glm::vec2 point, glm::vec2 outwardNormal);

    Shape Union(const Shape& other) const;
    Shape Intersect(const Shape& other) const;
    Shape Subtract(const Shape& other) const;
    // Grows the shape by `amount` pixels (shrinks it when negative); growing rounds corners.
    Shape Grown(float amount) const;
    Shape Translated(glm::vec2 offset) const;
    // Rotated by `angle` radians (clockwise on screen) about `pivot`.
    Shape Rotated(glm::vec2 pivot, float angle) const;

private:
    Distance distance_;
    glm::vec2 min_;
    glm::vec2 max_;
};

// How a filled shape is coloured: one colour or a gradient between two colours.
class Paint {
public:
    Paint(Rgba colour);  // NOLINT: a plain colour is the usual paint
    static Paint Solid(Rgba colour);
    static Paint Linear(glm::vec2 from, Rgba fromColour, glm::vec2 to, Rgba toColour);
    static Paint Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer);
    // A vertical gradient from top to bottom.
    static Paint Vertical(float top, Rgba topColour, float bottom, Rgba bottomColour);

    // Colour at a point, premultiplied by its alpha, channels in 0..1.
    glm::vec4 PremultipliedAt(glm::vec2 p) const;

private:
    enum class Kind { kSolid, kLinear, kRadial };
    Paint() = default;
    Kind kind_ = Kind::kSolid;
    glm::vec4 a_{0.0f};  // premultiplied
    glm::vec4 b_{0.0f};  // premultiplied
    glm::vec2 p0_{0.0f};
    glm::vec2 p1_{0.0f};
    float radius_ = 1.0f;
};

class PixelCanvas {
public:
    PixelCanvas() = default;
    PixelCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }
    // Row-major 0xRRGGBBAA words with straight alpha (see the top of this file).
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    // Hands the pixels over, leaving the canvas empty.
    std::vector<uint32_t> TakePixels() {
        width_ = height_ = 0;
        return std::move(pixels_);
    }

    Rgba GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba colour);
    void Clear(Rgba colour = Palette::kTransparent);

    // Paints `paint` over the canvas wherever the shape covers it ("over" compositing).
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    // Paints a band `width` pixels wide centred on the shape's edge.
    void Stroke(const Shape& shape, float width, const Paint& paint, float opacity = 1.0f);

    void FillCircle(glm::vec2 centre, float radius, const Paint& paint);
    void FillRing(glm::vec2 centre, float outerRadius, float innerRadius, const Paint& paint);
    void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint);
    void FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint);
    void FillStar(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                  const Paint& paint, float cornerRadius = 0.0f);
    // A rounded rect filled with a vertical gradient from `top` to `bottom`.
    void FillLinearGradient(glm::vec2 min, glm::vec2 max, float radius, Rgba top, Rgba bottom);

    // A soft, blurred copy of the shape in `colour`, shifted by `offset`, painted under
    // whatever is painted next. `blur` is the softness in pixels (about two standard deviations).
    void DropShadow(const Shape& shape, glm::vec2 offset, float blur, Rgba colour);
    // A soft shadow inside the shape, as if its edge were raised and lit from `-offset`.
    void InnerShadow(const Shape& shape, glm::vec2 offset, float blur, Rgba colour);
    // A soft glow of `colour` around and inside the shape (an unshifted blurred copy).
    void Glow(const Shape& shape, float blur, Rgba colour);
    // A glossy highlight over the upper part of the shape, fading downwards.
    void Gloss(const Shape& shape, float strength = 0.55f);

    // Paints another canvas over this one with its top-left corner at (x, y).
    void Composite(const PixelCanvas& source, int x, int y, float opacity = 1.0f);

private:
    void BlendPremultiplied(int x, int y, glm::vec4 colour);
    // Coverage of `shape` over a box, blurred; the box is returned through its origin.
    std::vector<float> BlurredMask(const Shape& shape, glm::vec2 offset, float blur, int& x0,
                                   int& y0, int& w, int& h) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// 0xRRGGBBAA packing of a colour and back.
constexpr uint32_t Pack(Rgba c) {
    return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a};
}
constexpr Rgba Unpack(uint32_t v) {
    return Rgba{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

}  // namespace Art
