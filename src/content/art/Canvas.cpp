/*
 * Draws antialiased pictures in software from signed distance functions. A Shape pairs a function
 * that is negative inside and positive outside with a bounding box; the combining methods wrap
 * copies of these functions in new ones, so nothing is computed until a canvas samples the shape
 * at its pixel centres. PixelCanvas turns each distance into coverage, multiplies it by the
 * Paint's colour at that point and blends the result over the stored pixel. Colours are blended
 * premultiplied but stored with straight alpha. Shadows and glows take the same path with a
 * blurred coverage mask.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <numbers>
#include <utility>

namespace Art {

namespace {

// Stands for "nowhere near" in an empty shape and for the edges of an unbounded one. It is finite,
// so box arithmetic and the casts to int in Fill still work.
constexpr float kFar = 1.0e6f;
constexpr float kPi = std::numbers::pi_v<float>;

glm::vec4 ToPremultiplied(Rgba c) {
    const float a = c.a / 255.0f;
    return glm::vec4(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
}

// Share of a pixel covered by a shape whose distance at the pixel centre is d.
float Coverage(float d) {
    // An edge through the pixel centre (d = 0) covers half, d = 0.25 covers a quarter, and from
    // half a pixel outside nothing is covered. This ramp is the antialiasing, so distances must be
    // in pixels.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

// ---- Shape ----------------------------------------------------------------------------------

Shape::Shape() : distance_([](glm::vec2) { return kFar; }), min_(0.0f), max_(0.0f) {}

// The box must hold all pixels the shape touches, soft edge included, because Fill samples nothing
// outside it. The basic shapes add a margin of one pixel for this.
Shape::Shape(Distance distance, glm::vec2 min, glm::vec2 max)
    : distance_(std::move(distance)), min_(min), max_(max) {}

Shape Shape::Circle(glm::vec2 centre, float radius) {
    return Shape([=](glm::vec2 p) { return glm::length(p - centre) - radius; },
                 centre - glm::vec2(radius + 1.0f), centre + glm::vec2(radius + 1.0f));
}

Shape Shape::Ellipse(glm::vec2 centre, glm::vec2 radii) {
    // A close approximation of the true distance that is exact on the axes.
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 q = p - centre;
            const float k0 = glm::length(q / radii);
            const float k1 = glm::length(q / (radii * radii));
            // At the centre k1 is zero and the quotient below undefined, so the distance to the
            // nearest side is returned. Elsewhere, with radii (4, 2) and q = (6, 0), k0 is 1.5 and
            // k1 0.375, which gives 2, the true distance.
            if (k1 < 1.0e-6f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1.0f) / k1;
        },
        centre - radii - glm::vec2(1.0f), centre + radii + glm::vec2(1.0f));
}

Shape Shape::RoundedRect(glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side would turn the rectangle inside out: a 10 by 4 box
    // asked for 5 gets 2 and ends in half circles.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(r);
            // The first term measures to the corner or side from outside, the second is negative
            // only inside; one of them is zero at any point.
            return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) -
                   r;
        },
        min - glm::vec2(1.0f), max + glm::vec2(1.0f));
}

Shape Shape::Polygon(std::vector<glm::vec2> points) {
    // Fewer than three points enclose no area, so the result is the empty shape, which draws
    // nothing.
    if (points.size() < 3) return Shape();
    glm::vec2 lo = points[0];
    glm::vec2 hi = points[0];
    for (const glm::vec2& v : points) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return Shape(
        [pts = std::move(points)](glm::vec2 p) {
            const std::size_t n = pts.size();
            // Distances stay squared through the loop, so a single square root at the end is
            // enough.
            float d = glm::dot(p - pts[0], p - pts[0]);
            float s = 1.0f;
            for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                const glm::vec2 e = pts[j] - pts[i];
                const glm::vec2 w = p - pts[i];
                // The projection is clamped to 0..1 so that it stays on the edge; past either end
                // the nearest point is the vertex.
                const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
                d = std::min(d, glm::dot(b, b));
                const bool c1 = p.y >= pts[i].y;
                const bool c2 = p.y < pts[j].y;
                const bool c3 = e.x * w.y > e.y * w.x;
                // The sign flips for each edge that a horizontal ray from p crosses, so an odd
                // number of crossings means inside. The points may therefore run clockwise or
                // anticlockwise. Testing one end with >= and the other with < counts a vertex
                // shared by two edges only once.
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
            return s * std::sqrt(d);
        },
        lo - glm::vec2(1.0f), hi + glm::vec2(1.0f));
}

Shape Shape::Star(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                  float rotation, float cornerRadius) {
    const int n = std::max(points, 2);
    // The limit keeps the inner radius at a tenth of its size or more. With radii 10 and 5 and a
    // corner radius of 1, the star is built with 9 and 4 and then grown by 1, so its rounded tips
    // reach 10 again.
    const float shrink = std::clamp(cornerRadius, 0.0f, innerRadius * 0.9f);
    // Growing a smaller star back to size rounds its tips by the growth.
    const float outer = outerRadius - shrink;
    const float inner = innerRadius - shrink;
    std::vector<glm::vec2> pts;
    pts.reserve(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n * 2; ++i) {
        // Starts a quarter turn back so that the first tip points up, as y grows downwards. Five
        // points give ten vertices, 36 degrees apart, alternating between tip and notch.
        const float a = rotation - kPi * 0.5f + kPi * static_cast<float>(i) / n;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return Polygon(std::move(pts)).Grown(shrink);
}

Shape Shape::Ring(glm::vec2 centre, float outerRadius, float innerRadius) {
    // The distance is taken from the middle line of the band. For radii 10 and 6 that line is at 8
    // with a half width of 2, so a point at 9 gives 1 - 2 = -1, inside.
    const float mid = (outerRadius + innerRadius) * 0.5f;
    const float half = (outerRadius - innerRadius) * 0.5f;
    return Shape([=](glm::vec2 p) { return std::abs(glm::length(p - centre) - mid) - half; },
                 centre - glm::vec2(outerRadius + 1.0f), centre + glm::vec2(outerRadius + 1.0f));
}

Shape Shape::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 pa = p - a;
            const glm::vec2 ba = b - a;
            const float len2 = glm::dot(ba, ba);
            // When both ends coincide there is no direction to project on; h = 0 then makes the
            // capsule a circle.
            const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(pa - ba * h) - radius;
        },
        glm::min(a, b) - glm::vec2(radius + 1.0f), glm::max(a, b) + glm::vec2(radius + 1.0f));
}

// Angles are in radians and run from `from` to `to`. If `to` is smaller the span is zero and just
// a round dot is left; a span above a full turn is cut to one. The box is that of the whole
// circle, which is larger than needed but simple.
Shape Shape::Arc(glm::vec2 centre, float radius, float halfThickness, float from, float to) {
    const float span = std::clamp(to - from, 0.0f, 2.0f * kPi);
    const glm::vec2 e0 = centre + glm::vec2(std::cos(from), std::sin(from)) * radius;
    const glm::vec2 e1 = centre + glm::vec2(std::cos(from + span), std::sin(from + span)) * radius;
    const float reach = radius + halfThickness + 1.0f;
    return Shape(
        [=](glm::vec2 p) {
            const glm::vec2 q = p - centre;
            float a = std::atan2(q.y, q.x) - from;
            // Measures the angle from the start of the arc and wraps it to 0..2 pi, so arcs across
            // the atan2 seam work. From 350 to 370 degrees, a point at 0 gives -350, wrapped to
            // 10, which lies within the span of 20.
            a = std::fmod(a, 2.0f * kPi);
            if (a < 0.0f) a += 2.0f * kPi;
            if (a <= span) return std::abs(glm::length(q) - radius) - halfThickness;
            // Beyond the span the nearer end point counts, which gives the arc round caps.
            return std::min(glm::length(p - e0), glm::length(p - e1)) - halfThickness;
        },
        centre - glm::vec2(reach), centre + glm::vec2(reach));
}

Shape Shape::HalfPlane(glm::vec2 point, glm::vec2 outwardNormal) {
    // Without unit length the dot product would not be in pixels and the edge would come out too
    // soft or too hard. The normal must not be zero.
    const glm::vec2 n = glm::normalize(outwardNormal);
    return Shape([=](glm::vec2 p) { return glm::dot(p - point, n); }, glm::vec2(-kFar),
                 glm::vec2(kFar));
}

// The smaller distance wins, so a point is inside if either shape holds it. The lambda owns copies
// of both shapes, so the originals may go away.
Shape Shape::Union(const Shape& other) const {
    return Shape([a = *this, b = other](glm::vec2 p) { return std::min(a(p), b(p)); },
                 glm::min(min_, other.min_), glm::max(max_, other.max_));
}

Shape Shape::Intersect(const Shape& other) const {
    glm::vec2 lo = glm::max(min_, other.min_);
    glm::vec2 hi = glm::min(max_, other.max_);
    // Boxes that don't overlap would give a negative size; the result shrinks to a point instead.
    if (hi.x < lo.x || hi.y < lo.y) hi = lo;
    return Shape([a = *this, b = other](glm::vec2 p) { return std::max(a(p), b(p)); }, lo, hi);
}

Shape Shape::Subtract(const Shape& other) const {
    // Negating the other distance swaps its inside and outside. Cutting away can't enlarge the
    // shape, so its box is kept.
    return Shape([a = *this, b = other](glm::vec2 p) { return std::max(a(p), -b(p)); }, min_, max_);
}

// A negative amount shrinks the shape; the box then stays as it was, since it may be too large but
// not too small.
Shape Shape::Grown(float amount) const {
    const glm::vec2 pad(std::max(amount, 0.0f));
    return Shape([a = *this, amount](glm::vec2 p) { return a(p) - amount; }, min_ - pad,
                 max_ + pad);
}

Shape Shape::Translated(glm::vec2 offset) const {
    return Shape([a = *this, offset](glm::vec2 p) { return a(p - offset); }, min_ + offset,
                 max_ + offset);
}

Shape Shape::Rotated(glm::vec2 pivot, float angle) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Takes the sine as a parameter so that one lambda turns both ways: the cosine is the same for
    // an angle and its negative.
    auto turn = [=](glm::vec2 v, float sn) {
        const glm::vec2 d = v - pivot;
        return pivot + glm::vec2(d.x * c - d.y * sn, d.x * sn + d.y * c);
    };
    glm::vec2 lo(kFar);
    glm::vec2 hi(-kFar);
    // All four corners are turned, because any of them can become the extreme one, and the new box
    // is the upright one around them.
    for (const glm::vec2 corner :
         {min_, max_, glm::vec2(min_.x, max_.y), glm::vec2(max_.x, min_.y)}) {
        const glm::vec2 t = turn(corner, s);
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    // Sampling a rotated shape means turning the point the other way.
    return Shape([a = *this, turn, s](glm::vec2 p) { return a(turn(p, -s)); }, lo, hi);
}

// ---- Paint ----------------------------------------------------------------------------------

Paint::Paint(Rgba colour) : a_(ToPremultiplied(colour)), b_(a_) {}

Paint Paint::Solid(Rgba colour) {
    return Paint(colour);
}

Paint Paint::Linear(glm::vec2 from, Rgba fromColour, glm::vec2 to, Rgba toColour) {
    Paint p;
    p.kind_ = Kind::kLinear;
    p.a_ = ToPremultiplied(fromColour);
    p.b_ = ToPremultiplied(toColour);
    p.p0_ = from;
    p.p1_ = to;
    return p;
}

Paint Paint::Radial(glm::vec2 centre, float radius, Rgba inner, Rgba outer) {
    Paint p;
    p.kind_ = Kind::kRadial;
    p.a_ = ToPremultiplied(inner);
    p.b_ = ToPremultiplied(outer);
    p.p0_ = centre;
    // The lower limit keeps PremultipliedAt from dividing by zero.
    p.radius_ = std::max(radius, 1.0e-3f);
    return p;
}

Paint Paint::Vertical(float top, Rgba topColour, float bottom, Rgba bottomColour) {
    return Linear(glm::vec2(0.0f, top), topColour, glm::vec2(0.0f, bottom), bottomColour);
}

// Points before the start or past the end take the nearest end colour, and a gradient of zero
// length takes the first. From y = 10 to y = 20, a point at 15 has t = 0.5. Mixing premultiplied
// values keeps the hidden colour of a transparent end from tinting the fade.
glm::vec4 Paint::PremultipliedAt(glm::vec2 p) const {
    float t = 0.0f;
    switch (kind_) {
        case Kind::kSolid:
            return a_;
        case Kind::kLinear: {
            const glm::vec2 axis = p1_ - p0_;
            const float len2 = glm::dot(axis, axis);
            t = len2 > 0.0f ? glm::dot(p - p0_, axis) / len2 : 0.0f;
            break;
        }
        case Kind::kRadial:
            t = glm::length(p - p0_) / radius_;
            break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return a_ + (b_ - a_) * t;
}

// ---- PixelCanvas ----------------------------------------------------------------------------

PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0u) {}

Rgba PixelCanvas::GetPixel(int x, int y) const {
    // Reads outside the canvas give transparent and writes there are dropped, so callers of these
    // two need not clip.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Palette::kTransparent;
    return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void PixelCanvas::SetPixel(int x, int y, Rgba colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(colour);
}

// Overwrites the pixels without blending, so a transparent colour erases the picture.
void PixelCanvas::Clear(Rgba colour) {
    std::fill(pixels_.begin(), pixels_.end(), Pack(colour));
}

// Puts src over the stored pixel. x and y are not checked here: each caller clips first. The
// stored colour is premultiplied for the sum and divided by the new alpha afterwards. Half-opaque
// white on opaque black gives 0.5 with alpha 1, stored as 128.
void PixelCanvas::BlendPremultiplied(int x, int y, glm::vec4 src) {
    if (src.a <= 0.0f) return;
    uint32_t& word = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const Rgba d = Unpack(word);
    const float da = d.a / 255.0f;
    const glm::vec4 dst(d.r / 255.0f * da, d.g / 255.0f * da, d.b / 255.0f * da, da);
    const glm::vec4 out = src + dst * (1.0f - src.a);
    // Guards the division by alpha below.
    if (out.a <= 0.0f) {
        word = 0u;
        return;
    }
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
    };
    word = Pack(Rgba{channel(out.r / out.a), channel(out.g / out.a), channel(out.b / out.a),
                     channel(out.a)});
}

// Only the part of the shape's box that lies on the canvas is visited. The paint's premultiplied
// colour is scaled by coverage and opacity together, so its alpha falls along with it.
void PixelCanvas::Fill(const Shape& shape, const Paint& paint, float opacity) {
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.Max().x)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.Max().y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            const float cover = Coverage(shape(p)) * opacity;
            if (cover <= 0.0f) continue;
            BlendPremultiplied(x, y, paint.PremultipliedAt(p) * cover);
        }
    }
}

// The line is centred on the outline: a width of 4 reaches 2 pixels to either side. The box grows
// by as much, or the outer half would be cut off.
void PixelCanvas::Stroke(const Shape& shape, float width, const Paint& paint, float opacity) {
    const float half = width * 0.5f;
    const Shape band([shape, half](glm::vec2 p) { return std::abs(shape(p)) - half; },
                     shape.Min() - glm::vec2(half + 1.0f), shape.Max() + glm::vec2(half + 1.0f));
    Fill(band, paint, opacity);
}

void PixelCanvas::FillCircle(glm::vec2 centre, float radius, const Paint& paint) {
    Fill(Shape::Circle(centre, radius), paint);
}

void PixelCanvas::FillRing(glm::vec2 centre, float outerRadius, float innerRadius,
                           const Paint& paint) {
    Fill(Shape::Ring(centre, outerRadius, innerRadius), paint);
}

void PixelCanvas::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint) {
    Fill(Shape::RoundedRect(min, max, radius), paint);
}

void PixelCanvas::FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint) {
    Fill(Shape::Polygon(points), paint);
}

void PixelCanvas::FillStar(glm::vec2 centre, float outerRadius, float innerRadius, int points,
                           const Paint& paint, float cornerRadius) {
    Fill(Shape::Star(centre, outerRadius, innerRadius, points, 0.0f, cornerRadius), paint);
}

void PixelCanvas::FillLinearGradient(glm::vec2 min, glm::vec2 max, float radius, Rgba top,
                                     Rgba bottom) {
    Fill(Shape::RoundedRect(min, max, radius), Paint::Vertical(min.y, top, max.y, bottom));
}

// Fills x0, y0, w and h with the part of the canvas the mask covers; the mask is row by row, w
// wide. A shape that lies off the canvas gives a zero size and an empty mask.
std::vector<float> PixelCanvas::BlurredMask(const Shape& shape, glm::vec2 offset, float blur,
                                            int& x0, int& y0, int& w, int& h) const {
    // Each of the three passes spreads the mask by r pixels, so the pad must be at least 3 * r. A
    // blur of 8 gives r = 4, a window of 9 pixels and a pad of 14.
    const int r = std::max(1, static_cast<int>(std::lround(blur * 0.5f)));
    const int pad = 3 * r + 2;
    x0 = std::max(0, static_cast<int>(std::floor(shape.Min().x + offset.x)) - pad);
    y0 = std::max(0, static_cast<int>(std::floor(shape.Min().y + offset.y)) - pad);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(shape.Max().x + offset.x)) + pad);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(shape.Max().y + offset.y)) + pad);
    w = std::max(0, x1 - x0);
    h = std::max(0, y1 - y0);
    std::vector<float> mask(static_cast<std::size_t>(w) * h, 0.0f);
    if (w == 0 || h == 0) return mask;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(x0 + x + 0.5f, y0 + y + 0.5f);
            // Subtracting the offset from the sample point moves the shape by plus the offset.
            mask[static_cast<std::size_t>(y) * w + x] = Coverage(shape(p - offset));
        }
    }
    // Three box passes each way come close to a Gaussian blur.
    std::vector<float> line(static_cast<std::size_t>(std::max(w, h)));
    // One routine serves both directions: `stride` steps along a line and `lineStride` from one
    // line to the next.
    auto boxPass = [&](int count, int stride, int lines, int lineStride) {
        for (int l = 0; l < lines; ++l) {
            float* base = mask.data() + static_cast<std::size_t>(l) * lineStride;
            // Works from a copy, because the sum still needs old values that have been overwritten
            // in the mask.
            for (int i = 0; i < count; ++i) line[i] = base[static_cast<std::size_t>(i) * stride];
            float sum = 0.0f;
            // The sum for the first pixel. Positions beyond the ends count as zero but the divisor
            // stays the full window.
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < count) ? line[i] : 0.0f;
            const float norm = 1.0f / static_cast<float>(2 * r + 1);
            for (int i = 0; i < count; ++i) {
                // The window then slides by one, dropping `out` and adding `in`, so the cost
                // doesn't depend on the blur. With r = 1 the first sum is line[0] + line[1]; the
                // next adds line[2] and drops nothing, as -1 is outside.
                base[static_cast<std::size_t>(i) * stride] = sum * norm;
                const int out = i - r;
                const int in = i + r + 1;
                if (out >= 0) sum -= line[out];
                if (in < count) sum += line[in];
            }
        }
    };
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first, with neighbours 1 apart, then columns, with neighbours w apart.
        boxPass(w, 1, h, w);
        boxPass(h, w, w, 1);
    }
    return mask;
}

// Paints the full blurred silhouette, including the part under the shape, so call it before
// filling the shape itself.
void PixelCanvas::DropShadow(const Shape& shape, glm::vec2 offset, float blur, Rgba colour) {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    const std::vector<float> mask = BlurredMask(shape, offset, blur, x0, y0, w, h);
    const glm::vec4 c = ToPremultiplied(colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float m = mask[static_cast<std::size_t>(y) * w + x];
            if (m > 0.0f) BlendPremultiplied(x0 + x, y0 + y, c * m);
        }
    }
}

void PixelCanvas::Glow(const Shape& shape, float blur, Rgba colour) {
    DropShadow(shape, glm::vec2(0.0f), blur, colour);
}

void PixelCanvas::InnerShadow(const Shape& shape, glm::vec2 offset, float blur, Rgba colour) {
    // The outside of the shape, shifted and blurred, seen through the shape itself.
    const Shape outside([shape](glm::vec2 p) { return -shape(p); },
                        shape.Min() - glm::vec2(blur * 3.0f), shape.Max() + glm::vec2(blur * 3.0f));
    int x0 = 0, y0 = 0, w = 0, h = 0;
    const std::vector<float> mask = BlurredMask(outside, offset, blur, x0, y0, w, h);
    const glm::vec4 c = ToPremultiplied(colour);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p(x0 + x + 0.5f, y0 + y + 0.5f);
            // Keeps the shadow within the shape and softens it along the edge. With an offset of
            // (0, 2) the shifted outside reaches in from above, so the top edge is shaded.
            const float inside = Coverage(shape(p));
            const float m = mask[static_cast<std::size_t>(y) * w + x] * inside;
            if (m > 0.0f) BlendPremultiplied(x0 + x, y0 + y, c * m);
        }
    }
}

void PixelCanvas::Gloss(const Shape& shape, float strength) {
    // Takes off the one-pixel margin that the basic shapes add to their box, so the proportions
    // below refer to the visible size.
    const glm::vec2 lo = shape.Min() + glm::vec2(1.0f);
    const glm::vec2 hi = shape.Max() - glm::vec2(1.0f);
    const glm::vec2 size = hi - lo;
    const float inset = std::max(1.0f, std::min(size.x, size.y) * 0.06f);
    const Shape cap = Shape::Ellipse(glm::vec2((lo.x + hi.x) * 0.5f, lo.y + size.y * 0.26f),
                                     glm::vec2(size.x * 0.40f, size.y * 0.24f));
    // The highlight stays clear of the rim and inside an ellipse in the upper half. For a size of
    // 100 by 100 the inset is 6 and the ellipse spans 2 to 50 from the top, so it starts at 6; the
    // white fades out at 52, just below its end.
    const Shape region = shape.Grown(-inset).Intersect(cap);
    const uint8_t alpha = static_cast<uint8_t>(std::clamp(strength, 0.0f, 1.0f) * 255.0f);
    Fill(region, Paint::Vertical(lo.y + inset, Palette::WithAlpha(Palette::kWhite, alpha),
                                 lo.y + size.y * 0.52f, Palette::WithAlpha(Palette::kWhite, 0)));
}

// Blends the source with its top left corner at (x, y), which may be negative: at x = -2 the first
// two source columns are skipped. The clipping here is what BlendPremultiplied relies on.
void PixelCanvas::Composite(const PixelCanvas& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height_; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            BlendPremultiplied(dx, dy, ToPremultiplied(source.GetPixel(sx, sy)) * opacity);
        }
    }
}

}  // namespace Art
