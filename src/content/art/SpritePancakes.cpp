// A single pancake and the splash logo's stack of pancakes on a plate.

#include <array>
#include <glm/vec3.hpp>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

using Palette::Darken;
using Palette::Lighten;
using Palette::WithAlpha;

namespace {

// A pancake seen from a little above: a flat cylinder, its top at `top`.
void PancakeLayer(PixelCanvas& canvas, const Frame& f, glm::vec2 top, glm::vec2 radii,
                  float thickness, bool spots) {
    // L converts one length, so L(1) serves as the pixels-per-unit factor that scales both radii
    // at once. The two faces are the same ellipse, `thickness` apart.
    const Shape topFace = Shape::Ellipse(f.P(top.x, top.y), f.L(1.0f) * radii);
    const Shape bottomFace = Shape::Ellipse(f.P(top.x, top.y + thickness), f.L(1.0f) * radii);
    // The square-cornered box joins the widest points of both ellipses, and the lower ellipse
    // gives the side its curved bottom. The box's flat top edge is hidden by the top face, which
    // must be painted later.
    const Shape side = Shape::RoundedRect(f.P(top.x - radii.x, top.y),
                                          f.P(top.x + radii.x, top.y + thickness), 0.0f)
                           .Union(bottomFace);
    canvas.Fill(side, Paint::Vertical(f.P(0, top.y).y, Palette::kPancakeEdge,
                                      f.P(0, top.y + thickness + radii.y).y,
                                      Darken(Palette::kPancakeEdge, 0.22f)));
    // The soft crumb line along the side.
    canvas.Fill(
        bottomFace.Translated(glm::vec2(0.0f, -f.L(thickness * 0.55f)))
            .Subtract(bottomFace.Translated(glm::vec2(0.0f, -f.L(thickness * 0.55f) - f.L(1.6f))))
            .Intersect(side),
        WithAlpha(Lighten(Palette::kPancake, 0.35f), 150));
    // The gradient's centre sits up and to the left of the middle, so the light seems to come from
    // there.
    canvas.Fill(topFace, Paint::Radial(f.P(top.x - radii.x * 0.15f, top.y - radii.y * 0.3f),
                                       f.L(radii.x * 1.05f), Lighten(Palette::kPancake, 0.25f),
                                       Darken(Palette::kPancake, 0.08f)));
    // Shrinking by 1.2 before a stroke of 1.4 keeps the rim light 0.5 to 1.9 units inside the
    // edge, so it doesn't spill onto the side.
    canvas.Stroke(topFace.Grown(-f.L(1.2f)), f.L(1.4f),
                  WithAlpha(Lighten(Palette::kPancake, 0.4f), 140));
    if (spots) {
        // x and y are offsets as fractions of the two radii, z is the spot's half width as a
        // fraction of the horizontal radius. In Pancake the first spot lands at (30.2, 38) and is
        // about 4 units in half width.
        const std::array<glm::vec3, 5> browned{{{-0.45f, -0.2f, 0.09f},
                                                {0.2f, -0.35f, 0.07f},
                                                {0.4f, 0.15f, 0.1f},
                                                {-0.1f, 0.3f, 0.08f},
                                                {-0.6f, 0.25f, 0.06f}}};
        for (const glm::vec3& s : browned) {
            const glm::vec2 c = f.P(top.x + s.x * radii.x, top.y + s.y * radii.y);
            canvas.Fill(
                Shape::Ellipse(c, glm::vec2(f.L(s.z * radii.x), f.L(s.z * radii.x * 0.45f))),
                WithAlpha(Palette::kPancakeEdge, 110));
        }
    }
}

}  // namespace

void Pancake(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 radii(44, 20);
    const float thickness = 14.0f;
    const glm::vec2 top(50, 42);
    // The shadow follows the bottom ellipse, where the pancake would touch the ground, and comes
    // first so that the pancake covers its inner part.
    SoftShadow(canvas, f, Shape::Ellipse(f.P(top.x, top.y + thickness), f.L(1.0f) * radii));
    PancakeLayer(canvas, f, top, radii, thickness, true);
    // The highlight spans y = 29 to 39, the same range as its gradient, so it has faded to nothing
    // at its lower edge.
    canvas.Fill(Shape::Ellipse(f.P(40, 34), glm::vec2(f.L(16), f.L(5))),
                Paint::Vertical(f.P(0, 29).y, WithAlpha(Palette::kWhite, 120), f.P(0, 39).y,
                                WithAlpha(Palette::kWhite, 0)));
}

namespace {
// The plate's pictures are drawn this much above the middle, and the plate stops short of the
// sides, so that its soft shadow (cast downwards, blurred) fades out inside the picture
// instead of being cut along its edge.
constexpr float kPlateLift = 6.0f;

// Moving the origin shifts whatever is placed through P, while lengths from L stay the same. The
// plate's lowest point, 84 + 11 = 95, thus lands at 89 on the unlifted grid.
Frame PlateFrame(const PixelCanvas& canvas) {
    Frame f(canvas);
    f.origin.y -= f.L(kPlateLift);
    return f;
}

// The plate under the stack, with its soft shadow.
void Plate(PixelCanvas& canvas, const Frame& f) {
    const Shape plate = Shape::Ellipse(f.P(50, 84), glm::vec2(f.L(43), f.L(11)));
    SoftShadow(canvas, f, plate);
    canvas.Fill(plate, Paint::Vertical(f.P(0, 73).y, Rgba{220, 236, 255, 255}, f.P(0, 95).y,
                                       Rgba{160, 190, 240, 255}));
    // The inner ellipse is the plate's flat middle, set 2 units higher than the outer one, which
    // makes the front rim look wider than the back.
    canvas.Fill(Shape::Ellipse(f.P(50, 82), glm::vec2(f.L(33), f.L(7))),
                Paint::Vertical(f.P(0, 75).y, Rgba{250, 252, 255, 255}, f.P(0, 89).y,
                                Rgba{214, 228, 250, 255}));
}
}  // namespace

void EmptyPlate(PixelCanvas& canvas) {
    const Frame f = PlateFrame(canvas);
    Plate(canvas, f);
    // A few crumbs where the stack stood.
    const std::array<glm::vec3, 4> crumbs{
        {{40, 81, 1.6f}, {55, 83, 1.3f}, {61, 80, 1.1f}, {47, 85, 1.0f}}};
    // Each entry holds the position in x and y and the radius in z, all in grid units.
    for (const glm::vec3& c : crumbs)
        canvas.Fill(Shape::Circle(f.P(c.x, c.y), f.L(c.z)), Palette::kPancakeEdge);
}

void LogoStack(PixelCanvas& canvas) {
    const Frame f = PlateFrame(canvas);
    Plate(canvas, f);

    const glm::vec2 radii(37, 10);
    const float thickness = 9.0f;
    // Listed from bottom to top, which is also the painting order. The tops are 10 apart and a
    // layer is 9 thick, so each layer overlaps the one below; the small shifts in x make the stack
    // look uneven.
    const std::array<glm::vec2, 4> tops{{{50, 70}, {48, 60}, {51.5f, 50}, {49, 40}}};
    for (std::size_t i = 0; i < tops.size(); ++i) {
        // The shadow falls on the layer already painted below, so it must precede its own layer.
        // The lowest one rests on the plate and gets none.
        if (i > 0) {
            canvas.DropShadow(
                Shape::Ellipse(f.P(tops[i].x, tops[i].y + thickness), f.L(1.0f) * radii),
                glm::vec2(0.0f, f.L(1.5f)), f.L(3),
                WithAlpha(Darken(Palette::kPancakeEdge, 0.5f), 90));
        }
        // Only the last layer has browned spots, because the others have their top faces mostly
        // covered.
        PancakeLayer(canvas, f, tops[i], radii, thickness, i + 1 == tops.size());
    }

    // Syrup over the top pancake, dripping down its side.
    const glm::vec2 t = tops.back();
    Shape syrup = Shape::Ellipse(f.P(t.x + 1, t.y + 0.5f), glm::vec2(f.L(28), f.L(7)));
    const std::array<glm::vec3, 4> drips{
        {{26, 13, 3.2f}, {38, 19, 3.6f}, {60, 15, 3.4f}, {72, 9, 2.8f}}};
    // x is a grid position, y the length below the pancake's top and z the radius. {38, 19, 3.6}
    // runs from (38, 42), inside the pool, to (38, 59). Joining the drips to the pool lets one
    // shadow and one gradient cover them without seams.
    for (const glm::vec3& d : drips) {
        syrup = syrup.Union(Shape::Capsule(f.P(d.x, t.y + 2), f.P(d.x, t.y + d.y), f.L(d.z)));
    }
    canvas.DropShadow(syrup, glm::vec2(0.0f, f.L(1)), f.L(2), WithAlpha(Palette::kWoodDark, 100));
    canvas.Fill(syrup, Paint::Vertical(f.P(0, t.y - 6).y, Lighten(Palette::kSyrup, 0.15f),
                                       f.P(0, t.y + 20).y, Darken(Palette::kSyrup, 0.2f)));
    canvas.Fill(Shape::Ellipse(f.P(t.x - 8, t.y - 2.5f), glm::vec2(f.L(12), f.L(2.2f))),
                WithAlpha(Palette::kWhite, 120));
    // Puts a small glint up and to the left of the middle of each drip's round end, sized from the
    // drip's radius.
    for (const glm::vec3& d : drips) {
        canvas.Fill(Shape::Circle(f.P(d.x - d.z * 0.35f, t.y + d.y - d.z * 0.2f), f.L(d.z * 0.35f)),
                    WithAlpha(Palette::kWhite, 130));
    }

    // A pat of butter.
    const glm::vec2 bc = f.P(50, 34);
    // Turned slightly anticlockwise about its own centre, so it stays in place on the stack; the
    // gradient below remains vertical.
    const Shape butter =
        Shape::RoundedRect(bc - glm::vec2(f.L(10), f.L(6)), bc + glm::vec2(f.L(10), f.L(6)), f.L(3))
            .Rotated(bc, -0.12f);
    canvas.DropShadow(butter, glm::vec2(0.0f, f.L(1.5f)), f.L(3),
                      WithAlpha(Palette::kWoodDark, 110));
    canvas.Fill(butter, Paint::Vertical(bc.y - f.L(6), Lighten(Palette::kButter, 0.4f),
                                        bc.y + f.L(6), Darken(Palette::kButter, 0.08f)));
    // The gloss comes after the fill, which would otherwise paint over it.
    canvas.Gloss(butter, 0.6f);

    // A little sparkle.
    canvas.Fill(Shape::Star(f.P(80, 26), f.L(7), f.L(1.8f), 4), Palette::kWhite);
    canvas.Fill(Shape::Star(f.P(20, 34), f.L(5), f.L(1.4f), 4), WithAlpha(Palette::kWhite, 220));
}

}  // namespace Art::Draw
