// White icon glyphs with a soft candy shadow; the "_off" looks cross the glyph out.

#include <numbers>
#include <string_view>

#include "content/art/SpriteDrawing.h"

namespace Art::Draw {

using Palette::WithAlpha;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The cone's left edge at x = 30 lies inside the body, which ends at 32, so the union leaves no
// gap; growing the cone by 3 rounds its corners.
Shape Speaker(const Frame& f) {
    const Shape body = Shape::RoundedRect(f.P(12, 37), f.P(32, 63), f.L(4));
    const Shape cone =
        Shape::Polygon({f.P(30, 39), f.P(48, 22), f.P(48, 78), f.P(30, 61)}).Grown(f.L(3));
    return body.Union(cone);
}

Shape SoundGlyph(const Frame& f) {
    // Both waves are arcs about the grid's middle, opening to the right of the cone. Their bands
    // span radii 11 to 19 and 26 to 34, which leaves a clear gap of 7 units between them.
    const glm::vec2 c = f.P(50, 50);
    return Speaker(f)
        .Union(Shape::Arc(c, f.L(15), f.L(4), -0.8f, 0.8f))
        .Union(Shape::Arc(c, f.L(30), f.L(4), -0.85f, 0.85f));
}

// The second note is the first moved 40 right and 9 up, and the beam rises at about the same
// slope, so both stems end inside it. The negative angle tilts the heads anticlockwise, raising
// their right ends.
Shape MusicGlyph(const Frame& f) {
    const Shape head1 =
        Shape::Ellipse(f.P(31, 74), glm::vec2(f.L(12), f.L(9))).Rotated(f.P(31, 74), -0.35f);
    const Shape head2 =
        Shape::Ellipse(f.P(71, 65), glm::vec2(f.L(12), f.L(9))).Rotated(f.P(71, 65), -0.35f);
    const Shape stem1 = Shape::Capsule(f.P(40, 72), f.P(40, 26), f.L(4));
    const Shape stem2 = Shape::Capsule(f.P(80, 63), f.P(80, 17), f.L(4));
    const Shape beam =
        Shape::Polygon({f.P(38, 22), f.P(82, 12), f.P(82, 26), f.P(38, 36)}).Grown(f.L(2));
    return head1.Union(head2).Union(stem1).Union(stem2).Union(beam);
}

// The screen and the button are holes cut from the phone, so whatever lies behind the icon shows
// through them.
Shape VibrationGlyph(const Frame& f) {
    const Shape phone = Shape::RoundedRect(f.P(33, 14), f.P(67, 86), f.L(9))
                            .Subtract(Shape::RoundedRect(f.P(40, 23), f.P(60, 68), f.L(3)))
                            .Subtract(Shape::Circle(f.P(50, 77), f.L(3.5f)));
    Shape glyph = phone;
    // The sign mirrors the bars about x = 50: the long ones land at x = 22 and 78, the short ones
    // at 10 and 90.
    for (float side : {-1.0f, 1.0f}) {
        glyph =
            glyph.Union(Shape::Capsule(f.P(50 + side * 28, 36), f.P(50 + side * 28, 64), f.L(3.5f)))
                .Union(Shape::Capsule(f.P(50 + side * 40, 42), f.P(50 + side * 40, 58), f.L(3.5f)));
    }
    return glyph;
}

Shape SettingsGlyph(const Frame& f) {
    const glm::vec2 c = f.P(50, 50);
    Shape gear = Shape::Circle(c, f.L(29));
    // Each tooth is the same upright block at the top, turned about the centre in steps of 45
    // degrees. It reaches from 41 down to 20 units from the centre, so it overlaps the disc of
    // radius 29 and sticks out by 12.
    for (int i = 0; i < 8; ++i) {
        gear = gear.Union(Shape::RoundedRect(f.P(42, 9), f.P(58, 30), f.L(3.5f))
                              .Rotated(c, static_cast<float>(i) * kPi / 4.0f));
    }
    return gear.Subtract(Shape::Circle(c, f.L(12)));
}

// The three strokes share the point (28, 50), so their round ends merge into one smooth tip.
Shape BackGlyph(const Frame& f) {
    const float r = f.L(7.5f);
    return Shape::Capsule(f.P(28, 50), f.P(76, 50), r)
        .Union(Shape::Capsule(f.P(28, 50), f.P(50, 28), r))
        .Union(Shape::Capsule(f.P(28, 50), f.P(50, 72), r));
}

Shape HomeGlyph(const Frame& f) {
    const Shape roof = Shape::Polygon({f.P(50, 16), f.P(86, 48), f.P(14, 48)}).Grown(f.L(4));
    const Shape chimney = Shape::RoundedRect(f.P(64, 18), f.P(76, 40), f.L(2));
    const Shape body = Shape::RoundedRect(f.P(22, 40), f.P(78, 86), f.L(6));
    // The door runs to y = 96, past the body's bottom at 86, so the cut is open at the floor and
    // the door's lower rounded corners never show.
    const Shape door = Shape::RoundedRect(f.P(41, 60), f.P(59, 96), f.L(5));
    return roof.Union(chimney).Union(body).Subtract(door);
}

// Growing by 8 both rounds the corners and enlarges the triangle: its left side moves from x = 36
// to 28 and its tip from 74 to 82.
Shape PlayGlyph(const Frame& f) {
    return Shape::Polygon({f.P(36, 27), f.P(36, 73), f.P(74, 50)}).Grown(f.L(8));
}

Shape LockGlyph(const Frame& f) {
    const float t = f.L(5.5f);
    // Angles grow clockwise on screen, so pi to 2 pi is the upper half circle. The legs start at
    // its ends, x = 50 - 17 and 50 + 17, and run down to y = 52, inside the body that begins at
    // 46.
    const Shape shackle = Shape::Arc(f.P(50, 40), f.L(17), t, kPi, 2.0f * kPi)
                              .Union(Shape::Capsule(f.P(33, 40), f.P(33, 52), t))
                              .Union(Shape::Capsule(f.P(67, 40), f.P(67, 52), t));
    const Shape body = Shape::RoundedRect(f.P(20, 46), f.P(80, 88), f.L(10));
    const Shape keyhole =
        Shape::Circle(f.P(50, 62), f.L(6.5f))
            .Union(
                Shape::Polygon({f.P(47, 64), f.P(53, 64), f.P(55, 78), f.P(45, 78)}).Grown(f.L(1)));
    return shackle.Union(body).Subtract(keyhole);
}

Shape ShopGlyph(const Frame& f) {
    const float t = f.L(4.5f);
    const Shape handle = Shape::Arc(f.P(50, 36), f.L(15), t, kPi, 2.0f * kPi)
                             .Union(Shape::Capsule(f.P(35, 36), f.P(35, 44), t))
                             .Union(Shape::Capsule(f.P(65, 36), f.P(65, 44), t));
    const Shape bag =
        Shape::Polygon({f.P(22, 40), f.P(78, 40), f.P(82, 84), f.P(18, 84)}).Grown(f.L(5));
    // These angles lie between 0 and pi, the lower half of the circle, so the arc curves like a
    // smile; the handle above uses the upper half.
    const Shape smile = Shape::Arc(f.P(50, 56), f.L(12), f.L(3.5f), 0.45f, kPi - 0.45f);
    return handle.Union(bag).Subtract(smile);
}

Shape CloseGlyph(const Frame& f) {
    return Shape::Capsule(f.P(27, 27), f.P(73, 73), f.L(8.5f))
        .Union(Shape::Capsule(f.P(73, 27), f.P(27, 73), f.L(8.5f)));
}

Shape CheckGlyph(const Frame& f) {
    return Shape::Capsule(f.P(20, 52), f.P(40, 72), f.L(8.5f))
        .Union(Shape::Capsule(f.P(40, 72), f.P(80, 30), f.L(8.5f)));
}

// An envelope with its flap folded down.
Shape MailGlyph(const Frame& f) {
    const Shape envelope = Shape::RoundedRect(f.P(14, 26), f.P(86, 76), f.L(8));
    // The fold is a V-shaped groove cut through the envelope, with both strokes meeting at (50,
    // 56).
    const float t = f.L(4.5f);
    const Shape flap = Shape::Capsule(f.P(22, 34), f.P(50, 56), t)
                           .Union(Shape::Capsule(f.P(50, 56), f.P(78, 34), t));
    return envelope.Subtract(flap);
}

// Points down, at what it marks.
Shape DownGlyph(const Frame& f) {
    // The same arrow as BackGlyph with equal stroke lengths, its tip now at (50, 72).
    const float r = f.L(7.5f);
    return Shape::Capsule(f.P(50, 24), f.P(50, 72), r)
        .Union(Shape::Capsule(f.P(50, 72), f.P(28, 50), r))
        .Union(Shape::Capsule(f.P(50, 72), f.P(72, 50), r));
}

Shape BellGlyph(const Frame& f) {
    // A radius of 20 on a box 42 wide makes the top almost a half circle; the skirt and rim cover
    // the box's rounded lower corners.
    const Shape dome = Shape::RoundedRect(f.P(29, 24), f.P(71, 72), f.L(20));
    const Shape skirt =
        Shape::Polygon({f.P(30, 50), f.P(70, 50), f.P(82, 72), f.P(18, 72)}).Grown(f.L(3));
    const Shape rim = Shape::Capsule(f.P(17, 73), f.P(83, 73), f.L(5));
    return dome.Union(skirt)
        .Union(rim)
        .Union(Shape::Circle(f.P(50, 84), f.L(8)))
        .Union(Shape::Circle(f.P(50, 19), f.L(6)));
}

Shape ShieldGlyph(const Frame& f) {
    const Shape shield = Shape::Polygon({f.P(50, 12), f.P(82, 24), f.P(78, 56), f.P(50, 88),
                                         f.P(22, 56), f.P(18, 24)})
                             .Grown(f.L(3));
    const Shape tick = Shape::Capsule(f.P(35, 50), f.P(46, 61), f.L(5))
                           .Union(Shape::Capsule(f.P(46, 61), f.P(66, 37), f.L(5)));
    return shield.Subtract(tick);
}

// Expects the name with any "_off" already removed and matches it exactly. An unknown name gives
// the empty shape, so Icon paints no glyph for it instead of failing.
Shape GlyphFor(std::string_view base, const Frame& f) {
    if (base == "sound") return SoundGlyph(f);
    if (base == "music") return MusicGlyph(f);
    if (base == "vibration") return VibrationGlyph(f);
    if (base == "settings") return SettingsGlyph(f);
    if (base == "back") return BackGlyph(f);
    if (base == "home") return HomeGlyph(f);
    if (base == "play") return PlayGlyph(f);
    if (base == "lock") return LockGlyph(f);
    if (base == "shop") return ShopGlyph(f);
    if (base == "close") return CloseGlyph(f);
    if (base == "check") return CheckGlyph(f);
    if (base == "mail") return MailGlyph(f);
    if (base == "bell") return BellGlyph(f);
    if (base == "down") return DownGlyph(f);
    if (base == "shield") return ShieldGlyph(f);
    return Shape();
}

// Paints from back to front: a blurred shadow, a crisp darker copy 2.5 units lower that reads as
// thickness, then the white face. Inside holes the copy also shows as a thin band under the upper
// edge.
void PaintGlyph(PixelCanvas& canvas, const Frame& f, const Shape& glyph) {
    const Rgba shade{70, 40, 130, 255};
    canvas.DropShadow(glyph, glm::vec2(0.0f, f.L(3)), f.L(6), WithAlpha(shade, 110));
    canvas.Fill(glyph.Translated(glm::vec2(0.0f, f.L(2.5f))), WithAlpha(shade, 120));
    canvas.Fill(glyph, Paint::Vertical(f.P(0, 10).y, Palette::kWhite, f.P(0, 90).y,
                                       Rgba{232, 230, 248, 255}));
}

}  // namespace

void Icon(PixelCanvas& canvas, const std::string& name) {
    // This icon is a full picture with its own painter, so it leaves before the glyph lookup,
    // which doesn't know the name.
    if (name == "spin") {
        SpinIcon(canvas);
        return;
    }
    const Frame f(canvas);
    constexpr std::string_view kOff = "_off";
    std::string_view base = name;
    // The name must be longer than the suffix, so a bare "_off" isn't cut down to an empty base.
    // For example "sound_off" has 9 characters against 4 and becomes "sound" with off set.
    const bool off = base.size() > kOff.size() && base.ends_with(kOff);
    if (off) base.remove_suffix(kOff.size());
    Shape glyph = GlyphFor(base, f);
    if (!off) {
        PaintGlyph(canvas, f, glyph);
        return;
    }
    const Shape slash = Shape::Capsule(f.P(16, 14), f.P(84, 86), f.L(6));
    // The half widths are nested: the cut is 6 + 5 = 11, the white rim 6 + 2.5 = 8.5 and the red
    // bar 6. This leaves a 2.5 unit gap between glyph and rim. The cut has to come before the
    // union, or it would remove the rim too.
    glyph = glyph.Subtract(slash.Grown(f.L(5)));
    PaintGlyph(canvas, f, glyph.Union(slash.Grown(f.L(2.5f))));
    // The red goes on last because PaintGlyph has just painted the whole rim white, including the
    // area under the bar.
    canvas.Fill(slash, Paint::Vertical(f.P(0, 14).y, Palette::Lighten(Palette::kDanger, 0.15f),
                                       f.P(0, 86).y, Palette::Darken(Palette::kDanger, 0.1f)));
}

}  // namespace Art::Draw
