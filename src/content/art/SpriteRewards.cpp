// Stars, coins, gifts, chests and the reward wheel.

#include <array>
#include <cmath>
#include <glm/vec3.hpp>
#include <numbers>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

using Palette::Darken;
using Palette::Lighten;
using Palette::WithAlpha;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Wheel segment colours, picked from the accents so neighbours always contrast.
constexpr std::array<std::size_t, 8> kWheelAccents{0, 1, 2, 4, 6, 7, 8, 9};

// A pie slice between two angles (clockwise from the top), reaching past `radius`.
Shape Wedge(glm::vec2 centre, float radius, float from, float to) {
    // The centre comes first, then nine rim points, so the polygon closes along the two straight
    // sides of the slice. Taking a quarter turn off the angle moves zero from the right to the
    // top, since y grows downwards.
    std::vector<glm::vec2> pts{centre};
    constexpr int kSteps = 8;
    // Straight chords between the rim points dip slightly inside the circle they follow. Pushing
    // them out by a fifth keeps the whole arc beyond `radius`, and the caller trims the slice to a
    // true circle.
    const float reach = radius * 1.2f;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kSteps - kPi * 0.5f;
        pts.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * reach);
    }
    return Shape::Polygon(std::move(pts));
}

// Paints from back to front: a dark disc lowered by 0.12 r as the coin's thickness, the face, a
// ring and the flat centre. Every size derives from `r`, so one routine serves the large coin and
// the small ones in the chest. It casts no shadow itself; that is left to the caller.
void CoinAt(PixelCanvas& canvas, const Frame& f, glm::vec2 c, float r) {
    const float edge = r * 0.12f;
    canvas.Fill(Shape::Circle(c + glm::vec2(0.0f, edge), r), Darken(Palette::kGoldDark, 0.1f));
    const Shape face = Shape::Circle(c, r);
    canvas.Fill(face, Paint::Radial(c - glm::vec2(r * 0.3f), r * 1.5f,
                                    Lighten(Palette::kGold, 0.4f), Palette::kGoldDark));
    const Shape inner = Shape::Circle(c, r * 0.78f);
    // This gradient runs dark to light downwards, against the light on the face, which makes the
    // ring look sunken.
    canvas.Fill(inner, Paint::Vertical(c.y - r, Palette::kGoldDark, c.y + r,
                                       Lighten(Palette::kGold, 0.2f)));
    canvas.Fill(Shape::Circle(c, r * 0.70f),
                Paint::Radial(c - glm::vec2(r * 0.25f), r * 1.2f, Lighten(Palette::kGold, 0.3f),
                              Palette::kGold));
    (void)f;
}

}  // namespace

void Star(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 c = f.P(50, 53);
    const Shape star = Shape::Star(c, f.L(46), f.L(22), 5, 0.0f, f.L(6));
    SoftShadow(canvas, f, star);
    canvas.Fill(star, Paint::Radial(f.P(42, 36), f.L(62), Lighten(Palette::kGold, 0.45f),
                                    Palette::kGoldDark));
    // The sign of the offset picks the edge: a negative y shades the lower edges, a positive y the
    // upper ones. Dark below and white above together make the star look raised.
    canvas.InnerShadow(star, glm::vec2(0.0f, -f.L(4)), f.L(7),
                       WithAlpha(Darken(Palette::kGoldDark, 0.3f), 130));
    canvas.InnerShadow(star, glm::vec2(0.0f, f.L(3)), f.L(4), WithAlpha(Palette::kWhite, 140));
    canvas.Gloss(star, 0.55f);
    // The outline is first shrunk by half the line width, so a stroke centred on it ends at the
    // star's own edge instead of widening it.
    canvas.Stroke(star.Grown(-f.L(0.8f)), f.L(1.6f),
                  WithAlpha(Darken(Palette::kGoldDark, 0.2f), 200));
}

void Coin(PixelCanvas& canvas) {
    const Frame f(canvas);
    // The centre sits above the middle to leave room below. With radius 42 the face starts at 4,
    // and the lowered edge disc ends at about 93, before the shadow is added.
    const glm::vec2 c = f.P(50, 46);
    const float r = f.L(42);
    // The shadow belongs to the lowered edge disc, so the 0.12 here has to match the edge offset
    // in CoinAt.
    SoftShadow(canvas, f, Shape::Circle(c + glm::vec2(0.0f, r * 0.12f), r));
    CoinAt(canvas, f, c, r);
    // An engraved star: a light lower lip, a darker sunken face shaded from the top.
    const Shape star = Shape::Star(c, r * 0.48f, r * 0.23f, 5, 0.0f, r * 0.06f);
    canvas.Fill(star.Translated(glm::vec2(0.0f, r * 0.04f)), Lighten(Palette::kGold, 0.6f));
    canvas.Fill(star, Paint::Vertical(c.y - r * 0.5f, Palette::kGoldDark, c.y + r * 0.5f,
                                      Darken(Palette::kGold, 0.05f)));
    canvas.InnerShadow(star, glm::vec2(0.0f, r * 0.05f), r * 0.06f,
                       WithAlpha(Darken(Palette::kGoldDark, 0.4f), 160));
    canvas.Gloss(Shape::Circle(c, r), 0.45f);
    canvas.Stroke(Shape::Circle(c, r - 0.5f), 1.0f,
                  WithAlpha(Darken(Palette::kGoldDark, 0.3f), 140));
    // The glint goes on last so that neither the gloss nor the outline dulls it.
    canvas.Fill(Shape::Star(f.P(74, 22), f.L(9), f.L(2.5f), 4), WithAlpha(Palette::kWhite, 230));
}

void Gift(PixelCanvas& canvas) {
    const Frame f(canvas);
    const Rgba box = Rgba{255, 86, 140, 255};
    const Rgba ribbon = Palette::kGold;
    const Shape body = Shape::RoundedRect(f.P(16, 46), f.P(84, 90), f.L(6));
    const Shape lid = Shape::RoundedRect(f.P(10, 33), f.P(90, 51), f.L(6));
    // One shadow for the joined outline. Two separate ones would add up to a darker patch where
    // box and lid overlap, between 46 and 51.
    SoftShadow(canvas, f, body.Union(lid));
    canvas.Fill(body, Paint::Vertical(f.P(0, 46).y, box, f.P(0, 90).y, Darken(box, 0.18f)));
    // The shade the lid throws on the box. The strip starts at 50 but the lid, painted next,
    // covers it down to 51, so no gap can show between them; the visible part runs from 51 to 57.
    canvas.Fill(Shape::RoundedRect(f.P(16, 50), f.P(84, 57), 0.0f).Intersect(body),
                WithAlpha(Darken(box, 0.5f), 90));
    canvas.Fill(lid, Paint::Vertical(f.P(0, 33).y, Lighten(box, 0.2f), f.P(0, 51).y, box));
    canvas.Gloss(lid, 0.45f);
    // Ribbon down the middle of lid and box.
    const Shape band =
        Shape::RoundedRect(f.P(43, 33), f.P(57, 90), 0.0f).Intersect(body.Union(lid));
    // The band has square ends, so it is clipped to the gift's outline. It hides the middle of the
    // lid's shade, which is why a strip of shade is painted again on top of it.
    canvas.Fill(band,
                Paint::Linear(f.P(43, 0), Darken(ribbon, 0.1f), f.P(57, 0), Lighten(ribbon, 0.3f)));
    canvas.Fill(Shape::RoundedRect(f.P(43, 51), f.P(57, 55), 0.0f),
                WithAlpha(Palette::kGoldDark, 140));
    // The bow: two loops and a knot.
    for (int side = -1; side <= 1; side += 2) {
        // The two sides mirror each other: the loop centres fall at x 35 and 65, and with a
        // half-width of 15 the loops meet around x 50. The tilt changes sign with the side as
        // well.
        const glm::vec2 lc = f.P(50 + side * 15.0f, 23);
        const Shape loop =
            Shape::Ellipse(lc, glm::vec2(f.L(15), f.L(9.5f))).Rotated(lc, side * 0.42f);
        const Shape hole =
            Shape::Ellipse(lc + glm::vec2(side * f.L(1.5f), f.L(1)), glm::vec2(f.L(7), f.L(3.5f)))
                .Rotated(lc, side * 0.42f);
        canvas.DropShadow(loop, glm::vec2(0.0f, f.L(1.5f)), f.L(3), WithAlpha(Palette::kBlack, 50));
        canvas.Fill(loop, Paint::Vertical(f.P(0, 13).y, Lighten(ribbon, 0.35f), f.P(0, 33).y,
                                          Palette::kGoldDark));
        canvas.Fill(hole, Darken(Palette::kGoldDark, 0.25f));
    }
    // Painted after both loops, because it has to cover the place where their inner ends meet.
    const Shape knot = Shape::RoundedRect(f.P(42, 20), f.P(58, 35), f.L(5));
    canvas.Fill(knot, Paint::Vertical(f.P(0, 20).y, Lighten(ribbon, 0.4f), f.P(0, 35).y,
                                      Darken(ribbon, 0.1f)));
    canvas.Stroke(body.Grown(-0.5f), 1.0f, WithAlpha(Darken(box, 0.5f), 120));
    canvas.Stroke(lid.Grown(-0.5f), 1.0f, WithAlpha(Darken(box, 0.5f), 120));
}

namespace {

// A closed chest, an open one with its coins in a glow, or an open one with nothing in it.
void DrawChest(PixelCanvas& canvas, bool open, bool full) {
    const Frame f(canvas);
    const Rgba wood = Palette::kWood;
    const Rgba dark = Palette::kWoodDark;
    // Lid and body overlap on purpose when closed: the body starts at 52 and the lid ends at 56.
    // The open body starts a little lower, at 54, and hides the bottom of the opening behind it.
    const float top = open ? 54.0f : 52.0f;
    const Shape body = Shape::RoundedRect(f.P(12, top), f.P(88, 90), f.L(6));
    // The union gives the lid a wide curve of 16 at the top but tight corners of 5 at the bottom,
    // where it meets the box.
    const Shape lid = Shape::RoundedRect(f.P(12, 22), f.P(88, 56), f.L(16))
                          .Union(Shape::RoundedRect(f.P(12, 40), f.P(88, 56), f.L(5)));
    // Growing by 3 rounds the corners and stretches the lid from 12..42 to 9..45, which is where
    // its gradients start and stop.
    const Shape openLid =
        Shape::Polygon({f.P(20, 12), f.P(80, 12), f.P(86, 42), f.P(14, 42)}).Grown(f.L(3));
    // Two straps, 22 to 30 and 70 to 78, mirrored about the middle. They are built at full picture
    // height and clipped to the given region, so the straps on lid and body line up without
    // sharing any measurements.
    auto goldBand = [&](const Shape& region) {
        for (float x : {22.0f, 70.0f}) {
            const Shape strip =
                Shape::RoundedRect(f.P(x, 0), f.P(x + 8, 100), 0.0f).Intersect(region);
            canvas.Fill(strip, Paint::Linear(f.P(x, 0), Lighten(Palette::kGold, 0.3f),
                                             f.P(x + 8, 0), Palette::kGoldDark));
        }
    };

    if (open) {
        // Light pours out of a full chest, fading out inside the picture.
        const glm::vec2 glowCentre = f.P(50, 50);
        // The rays are longer than their fade: the colour is fully clear at 49 units while the
        // polygon ends at 56, so its far edge never shows. With the centre at 50, a fade of 49
        // also stays inside the picture.
        const float reach = f.L(56), fade = f.L(49);
        for (int i = 0; i < (full ? 9 : 0); ++i) {
            // Ray 4 points straight up and the others fan out in steps of 0.3 radians, up to 1.2
            // radians to either side.
            const float a = -kPi * 0.5f + (static_cast<float>(i) - 4.0f) * 0.3f;
            const glm::vec2 dir(std::cos(a), std::sin(a));
            // The ray direction turned by a quarter, used to spread the far end 7 units each way,
            // so a ray widens from a point to 14 units.
            const glm::vec2 side(-dir.y, dir.x);
            canvas.Fill(
                Shape::Polygon({glowCentre, glowCentre + dir * reach + side * f.L(7),
                                glowCentre + dir * reach - side * f.L(7)}),
                Paint::Radial(glowCentre, fade, WithAlpha(Lighten(Palette::kGold, 0.55f), 230),
                              WithAlpha(Palette::kGold, 0)));
        }
        // The lid is painted over the rays, so the light seems to come from behind it and out
        // around its edges.
        canvas.Fill(openLid, Paint::Vertical(f.P(0, 9).y, dark, f.P(0, 45).y, Darken(dark, 0.3f)));
        canvas.Stroke(
            openLid.Grown(-f.L(2)), f.L(4),
            Paint::Vertical(f.P(0, 9).y, Palette::kGold, f.P(0, 45).y, Palette::kGoldDark));
        // Reaches down to 60 although the body starts at 54; the body is painted later and covers
        // the rest, so no seam can open between them.
        const Shape opening = Shape::RoundedRect(f.P(14, 42), f.P(86, 60), f.L(6));
        canvas.Fill(opening, Paint::Vertical(f.P(0, 42).y, Rgba{70, 34, 18, 255}, f.P(0, 60).y,
                                             Rgba{110, 56, 24, 255}));
        if (full) {
            canvas.Fill(opening, Paint::Radial(f.P(50, 48), f.L(34),
                                               WithAlpha(Lighten(Palette::kGold, 0.5f), 230),
                                               WithAlpha(Palette::kGold, 0)));
        } else {
            // Nothing inside but the dark.
            canvas.Fill(opening, Paint::Radial(f.P(50, 54), f.L(30), Rgba{40, 18, 8, 230},
                                               Rgba{40, 18, 8, 0}));
        }
        // Each entry is x, y and radius in frame units. Later coins cover earlier ones, and the
        // body painted afterwards hides what hangs below its top edge: the first coin reaches down
        // to 60, so its lower part disappears into the chest.
        const std::array<glm::vec3, 7> coins{{{26, 52, 8},
                                              {38, 47, 8.5f},
                                              {50, 50, 8.5f},
                                              {62, 45, 8.5f},
                                              {74, 51, 8},
                                              {44, 41, 7.5f},
                                              {58, 40, 7.5f}}};
        // An empty chest gets an array of zeros, and the zero radius makes the loop skip each
        // entry. The range loop keeps the chosen temporary array alive until it ends.
        for (const glm::vec3& coin : full ? coins : std::array<glm::vec3, 7>{}) {
            if (coin.z <= 0) continue;
            CoinAt(canvas, f, f.P(coin.x, coin.y), f.L(coin.z));
            canvas.Gloss(Shape::Circle(f.P(coin.x, coin.y), f.L(coin.z)), 0.4f);
        }
    } else {
        SoftShadow(canvas, f, body.Union(lid));
    }
    // Comes after the lid, light and coins so the shadow can fall on them too, and before the body
    // so the body covers its middle.
    if (open) SoftShadow(canvas, f, body, 0.7f);

    canvas.Fill(body, Paint::Vertical(f.P(0, top).y, wood, f.P(0, 90).y, Darken(wood, 0.2f)));
    canvas.Fill(Shape::Capsule(f.P(14, 72), f.P(86, 72), f.L(0.8f)), WithAlpha(dark, 150));
    // The body's straps must be down before the closed lid is painted, or they would show on top
    // of it in the overlap.
    goldBand(body);
    if (!open) {
        canvas.Fill(lid, Paint::Vertical(f.P(0, 22).y, Lighten(wood, 0.2f), f.P(0, 56).y, wood));
        canvas.Fill(Shape::Capsule(f.P(16, 38), f.P(84, 38), f.L(0.8f)), WithAlpha(dark, 120));
        goldBand(lid);
        canvas.Gloss(lid, 0.35f);
        canvas.Stroke(lid.Grown(-f.L(1)), f.L(2), dark);
        // A dark seam over the overlap from 52 to 56. Its square ends also fill the small notches
        // left between the rounded corners of lid and body.
        canvas.Fill(Shape::RoundedRect(f.P(12, 52), f.P(88, 56), 0.0f), WithAlpha(dark, 200));
    }
    canvas.InnerShadow(body, glm::vec2(0.0f, f.L(3)), f.L(4), WithAlpha(Darken(dark, 0.3f), 140));
    canvas.Stroke(body.Grown(-f.L(1)), f.L(2), dark);
    // Lock plate with a keyhole.
    const float plateTop = open ? 56.0f : 46.0f;
    const Shape plate = Shape::RoundedRect(f.P(41, plateTop), f.P(59, plateTop + 19), f.L(4));
    canvas.DropShadow(plate, glm::vec2(0.0f, f.L(1.5f)), f.L(3), WithAlpha(Palette::kBlack, 80));
    canvas.Fill(plate, Paint::Vertical(f.P(0, plateTop).y, Lighten(Palette::kGold, 0.4f),
                                       f.P(0, plateTop + 19).y, Palette::kGoldDark));
    canvas.Stroke(plate.Grown(-0.5f), 1.0f, Darken(Palette::kGoldDark, 0.3f));
    const Shape keyhole =
        Shape::Circle(f.P(50, plateTop + 7.5f), f.L(3))
            .Union(Shape::Polygon({f.P(48, plateTop + 8), f.P(52, plateTop + 8),
                                   f.P(53, plateTop + 15), f.P(47, plateTop + 15)}));
    canvas.Fill(keyhole, Rgba{70, 36, 14, 255});
    if (open && full) {
        canvas.Fill(Shape::Star(f.P(24, 30), f.L(7), f.L(2), 4), Palette::kWhite);
        canvas.Fill(Shape::Star(f.P(78, 26), f.L(5), f.L(1.5f), 4), Palette::kWhite);
        canvas.Fill(Shape::Star(f.P(60, 18), f.L(4), f.L(1.2f), 4),
                    WithAlpha(Palette::kWhite, 220));
    }
}

}  // namespace

// The `full` flag only matters for an open chest; a closed one looks the same either way.
void Chest(PixelCanvas& canvas, bool open) {
    DrawChest(canvas, open, true);
}

void ChestEmpty(PixelCanvas& canvas) {
    DrawChest(canvas, true, false);
}

// Paints the rim disc, segments, dividers, bulbs and hub in that order, each covering the rough
// edges of the one before. Everything is measured from `c` and `radius`, so callers can place it
// at any size. It draws no shadow, which lets WheelTurning go without one.
void WheelFace(PixelCanvas& canvas, const Frame& f, glm::vec2 c, float radius, bool bulbs) {
    const float rimWidth = radius * (bulbs ? 0.15f : 0.12f);
    const Shape wheel = Shape::Circle(c, radius);
    canvas.Fill(wheel, Paint::Vertical(c.y - radius, Rgba{136, 82, 230, 255}, c.y + radius,
                                       Rgba{82, 40, 160, 255}));
    const float inner = radius - rimWidth;
    const Shape disc = Shape::Circle(c, inner);
    for (std::size_t i = 0; i < kWheelAccents.size(); ++i) {
        // The half step centres segment 0 on the top: it runs from -22.5 to 22.5 degrees, so a
        // pointer at the top aims at the middle of a segment and not at a divider.
        const float from = (static_cast<float>(i) - 0.5f) * kPi / 4.0f;
        const Rgba col = Palette::kAccents[kWheelAccents[i]];
        // Wedge overshoots the radius, so cutting with the disc is what gives the segments their
        // common round edge and keeps them off the rim.
        canvas.Fill(Wedge(c, inner, from, from + kPi / 4.0f).Intersect(disc),
                    Paint::Radial(c, inner, Lighten(col, 0.18f), Darken(col, 0.04f)));
    }
    for (int i = 0; i < 8; ++i) {
        // The same start angles as the segments, so each divider covers a seam. The quarter turn
        // is taken off here because Wedge does it internally and this code does not use it.
        const float a = (static_cast<float>(i) - 0.5f) * kPi / 4.0f - kPi * 0.5f;
        // The floor of 0.7 pixels keeps the dividers visible on small wheels; it takes over below
        // a radius of 28 pixels.
        canvas.Fill(Shape::Capsule(c, c + glm::vec2(std::cos(a), std::sin(a)) * inner,
                                   std::max(0.7f, radius * 0.025f)),
                    WithAlpha(Palette::kWhite, 230));
    }
    canvas.InnerShadow(disc, glm::vec2(0.0f, radius * 0.04f), radius * 0.08f,
                       WithAlpha(Palette::kBlack, 90));
    if (bulbs) {
        for (int i = 0; i < 16; ++i) {
            const float a = static_cast<float>(i) * kPi / 8.0f;
            const glm::vec2 p =
                c + glm::vec2(std::cos(a), std::sin(a)) * (radius - rimWidth * 0.5f);
            // Sixteen bulbs is an even number, so lit and unlit ones alternate all the way round
            // without two equal neighbours where the ring closes.
            const bool lit = i % 2 == 0;
            const float br = rimWidth * 0.28f;
            if (lit) {
                canvas.Fill(
                    Shape::Circle(p, br * 2.0f),
                    Paint::Radial(p, br * 2.0f, WithAlpha(Lighten(Palette::kGold, 0.6f), 180),
                                  WithAlpha(Palette::kGold, 0)));
            }
            canvas.Fill(Shape::Circle(p, br), lit ? Lighten(Palette::kGold, 0.6f) : Palette::kGold);
        }
    }
    // The hub has to come after the dividers, since it hides the crowded point where all of them
    // meet.
    const float hubR = radius * 0.2f;
    const Shape hub = Shape::Circle(c, hubR);
    canvas.DropShadow(hub, glm::vec2(0.0f, hubR * 0.15f), hubR * 0.4f,
                      WithAlpha(Palette::kBlack, 90));
    canvas.Fill(hub, Paint::Radial(c - glm::vec2(hubR * 0.3f), hubR * 1.6f,
                                   Lighten(Palette::kGold, 0.5f), Palette::kGoldDark));
    canvas.Fill(
        Shape::Circle(c, hubR * 0.55f),
        Paint::Radial(c - glm::vec2(hubR * 0.2f), hubR, Palette::kWhite, Rgba{230, 226, 240, 255}));
    canvas.Gloss(wheel, 0.22f);
    (void)f;
}

void Wheel(PixelCanvas& canvas) {
    const Frame f(canvas);
    // With radius 46 around y 49 the wheel spans 3 to 95, leaving a little more room below for its
    // shadow.
    const glm::vec2 c = f.P(50, 49);
    SoftShadow(canvas, f, Shape::Circle(c, f.L(46)));
    WheelFace(canvas, f, c, f.L(46), true);
}

void WheelTurning(PixelCanvas& canvas) {
    const Frame f(canvas);
    // Exactly centred and without a shadow, unlike Wheel. A picture turned about its middle would
    // otherwise wobble and swing its shadow round with it.
    WheelFace(canvas, f, f.P(50, 50), f.L(49), true);
}

void WheelPointer(PixelCanvas& canvas) {
    const Frame f(canvas);
    // The sides of the triangle lie 19 units from the circle's centre. Growing it by 3 brings them
    // to 22, the circle's radius, so they leave the circle smoothly without a kink. Changing one
    // of these numbers means adjusting the others.
    const Shape pointer =
        Shape::Circle(f.P(50, 34), f.L(22))
            .Union(
                Shape::Polygon({f.P(32.5f, 41.4f), f.P(67.5f, 41.4f), f.P(50, 83)}).Grown(f.L(3)));
    SoftShadow(canvas, f, pointer);
    canvas.Fill(pointer, Palette::kWhite);
    // Shrinking the same outline leaves an even white border of 4.5 units, round the tip as well.
    const Shape inner = pointer.Grown(-f.L(4.5f));
    canvas.Fill(inner, Paint::Vertical(f.P(0, 12).y, Lighten(Palette::kDanger, 0.2f), f.P(0, 88).y,
                                       Darken(Palette::kDanger, 0.2f)));
    canvas.Gloss(inner, 0.5f);
    const Shape stud = Shape::Circle(f.P(50, 34), f.L(8));
    canvas.DropShadow(stud, glm::vec2(0.0f, f.L(1.5f)), f.L(3), WithAlpha(Palette::kBlack, 80));
    canvas.Fill(stud, Paint::Radial(f.P(47, 31), f.L(11), Lighten(Palette::kGold, 0.5f),
                                    Palette::kGoldDark));
}

void SpinIcon(PixelCanvas& canvas) {
    const Frame f(canvas);
    const glm::vec2 c = f.P(50, 53);
    const float r = f.L(40);
    SoftShadow(canvas, f, Shape::Circle(c, r));
    canvas.Fill(Shape::Circle(c, r + f.L(4)), Palette::kWhite);
    WheelFace(canvas, f, c, r, false);
    // Painted last so that it overlaps the wheel: with its growth the marker reaches from about 2
    // to 24, while the white ring starts at 9 and the wheel at 13.
    const Shape tip = Shape::Polygon({f.P(40, 4), f.P(60, 4), f.P(50, 22)}).Grown(f.L(2));
    canvas.Fill(tip, Palette::kWhite);
    canvas.Fill(tip.Grown(-f.L(2.5f)), Palette::kDanger);
}

}  // namespace Art::Draw
