/*
 * Renders the generated sprites in memory and checks the pixels themselves, with no reference
 * images to compare against. Several tests walk SpriteNames, so a newly listed sprite falls under
 * their rules without an edit here. DescribeSprite gives the expected size and nine-slice borders,
 * and the canvas from MakeSprite has to agree with them. Pixels are packed with alpha in the low
 * byte, which both the opacity count and the PNG export depend on. Each test renders what it
 * needs, so no order links them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "content/art/Canvas.h"
#include "content/art/Sprites.h"
#include "support/Sandbox.h"

namespace {

using Art::MakeSprite;
using Art::PixelCanvas;

// Counts a pixel when its low byte, the alpha, is at least 128, which leaves out soft shadows and
// the fainter part of smoothed edges. 0xFF00007F ends in 127 and adds 0; 0xFF000080 adds 1.
int CountOpaque(const PixelCanvas& c) {
    int n = 0;
    for (uint32_t p : c.Pixels()) n += (p & 0xFF) >= 128;
    return n;
}

// The tolerance is inclusive and applies to each channel separately, alpha too, so differences do
// not add up across channels. The subtraction happens in int: 3 - 5 gives -2 and then 2, with no
// wrap-around.
bool SameLook(const Palette::Rgba& a, const Palette::Rgba& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

TEST(ArtSpritesTest, EveryNamedSpriteIsListedAndKnown) {
    const std::vector<std::string> names = Art::SpriteNames();
    // The set drops duplicates, so its size equals the list's size only when no name is repeated.
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "names are listed once";
    // This list is a minimum: further sprites in SpriteNames pass, while a missing one fails with
    // its name in the message.
    std::vector<std::string> wanted = {"panel",
                                       "button",
                                       "button_pressed",
                                       "circle",
                                       "star",
                                       "coin",
                                       "gift",
                                       "chest",
                                       "chest_open",
                                       "icon_sound",
                                       "icon_sound_off",
                                       "icon_music",
                                       "icon_music_off",
                                       "icon_vibration",
                                       "icon_vibration_off",
                                       "icon_settings",
                                       "icon_back",
                                       "icon_home",
                                       "icon_play",
                                       "icon_lock",
                                       "icon_spin",
                                       "icon_shop",
                                       "icon_close",
                                       "icon_check",
                                       "logo_stack",
                                       "pancake",
                                       "piano_key_white",
                                       "piano_key_black",
                                       "wheel"};
    // Adds sixteen names, from bubble_0 and bubble_0_pressed up to bubble_7_pressed.
    for (int i = 0; i < 8; ++i) {
        wanted.push_back("bubble_" + std::to_string(i));
        wanted.push_back("bubble_" + std::to_string(i) + "_pressed");
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(unique.count(name)) << name;
        EXPECT_TRUE(Art::IsKnownSprite(name)) << name;
    }
    // Near misses: an index out of range, wrong letter case, a bare prefix and a doubled suffix.
    // They fail a lookup that accepts prefixes or ignores case.
    for (const char* unknown : {"", "bubble_99", "Panel", "icon_", "button_pressed_pressed"}) {
        EXPECT_FALSE(Art::IsKnownSprite(unknown)) << unknown;
    }
}

TEST(ArtSpritesTest, EverySpriteRendersWithTransparentCornersAtItsSize) {
    // The two sizes fall on either side of the 48 pixel limit used for the corners below, so both
    // the lenient and the strict allowance are exercised.
    for (int kSize : {24, 96})
        for (const std::string& name : Art::SpriteNames()) {
            SCOPED_TRACE(name + " at " + std::to_string(kSize));
            const PixelCanvas sprite = MakeSprite(name, kSize);
            const Art::SpriteInfo info = Art::DescribeSprite(name, kSize);
            EXPECT_EQ(sprite.Width(), info.width);
            EXPECT_EQ(sprite.Height(), info.height);
            // The requested size is the longer side; a sprite that is not square gets a shorter
            // other side.
            EXPECT_EQ(std::max(sprite.Width(), sprite.Height()), kSize);
            const int area = sprite.Width() * sprite.Height();
            // A picture that came out blank or nearly so fails here. At 24 by 24 the area is 576
            // and 576 / 10 is 57, so at least 58 pixels must be opaque.
            EXPECT_GT(CountOpaque(sprite), area / 10) << "too little drawn";
            if (name == "background") continue;  // fills the whole screen by design
            // The corners come from the sprite's own width and height, since a wide or tall sprite
            // does not fill a square.
            for (const auto& [x, y] : {std::pair{0, 0}, std::pair{sprite.Width() - 1, 0},
                                       std::pair{0, sprite.Height() - 1},
                                       std::pair{sprite.Width() - 1, sprite.Height() - 1}}) {
                // Tiny sprites may keep a trace of their soft shadow, never a visible box.
                EXPECT_LE(sprite.GetPixel(x, y).a, kSize < 48 ? 8 : 0)
                    << "corner " << x << "," << y;
            }
        }
}

// A shadow that reaches past the picture is cut along its edge, and the cut shows as a faint
// box around the sprite on screen: the pictures shown large on their own (the splash's and the
// menu's logo, the runner's plates, the chest game's open chest) fade out inside their edges.
TEST(ArtSpritesTest, NothingIsCutAtTheEdgeOfThePictures) {
    for (int size : {96, 300})
        for (const char* name : {"logo_stack", "plate_empty", "pancake", "chest_open"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size));
            const PixelCanvas sprite = MakeSprite(name, size);
            const int w = sprite.Width(), h = sprite.Height();
            // Collects the highest alpha found on the four border lines. Corner pixels are read
            // twice, which does not change a maximum.
            int edge = 0;
            for (int x = 0; x < w; ++x)
                edge = std::max(
                    {edge, int{sprite.GetPixel(x, 0).a}, int{sprite.GetPixel(x, h - 1).a}});
            for (int y = 0; y < h; ++y)
                edge = std::max(
                    {edge, int{sprite.GetPixel(0, y).a}, int{sprite.GetPixel(w - 1, y).a}});
            // An alpha of 4 out of 255 is under two percent, too faint to show as a line.
            EXPECT_LE(edge, 4) << "the most opaque pixel on the edge";
        }
}

TEST(ArtSpritesTest, NaturalShapesAndExactSizes) {
    // Both flags false means square, because the checks below then require that neither side is
    // longer than the other.
    struct Case {
        const char* name;
        bool wide;
        bool tall;
    };
    // The last case has an unknown name: describing it still works and gives a square.
    for (const Case& c :
         {Case{"panel", false, false}, Case{"button", true, false},
          Case{"button_pressed", true, false}, Case{"bubble_0", false, false},
          Case{"piano_key_white", false, true}, Case{"piano_key_black", false, true},
          Case{"wheel", false, false}, Case{"no_such_sprite", false, false}}) {
        const Art::SpriteInfo info = Art::DescribeSprite(c.name, 200);
        EXPECT_EQ(info.width > info.height, c.wide) << c.name;
        EXPECT_EQ(info.height > info.width, c.tall) << c.name;
    }
    // Giving both width and height overrides the natural shape, so the button comes out at exactly
    // 300 by 90.
    const PixelCanvas exact = MakeSprite("button", 300, 90);
    EXPECT_EQ(exact.Width(), 300);
    EXPECT_EQ(exact.Height(), 90);
    // Sizes below 1 are raised to 1 on each axis separately: -5 by 8 becomes 1 by 8, and 0 by 0
    // becomes a single pixel.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{-5, 8}, std::pair{1, 1}}) {
        const PixelCanvas tiny = MakeSprite("star", w, h);
        EXPECT_EQ(tiny.Width(), std::max(w, 1));
        EXPECT_EQ(tiny.Height(), std::max(h, 1));
    }
    // The form that takes a single size has the same lower limit.
    EXPECT_EQ(MakeSprite("coin", 0).Width(), 1);
}

TEST(ArtSpritesTest, UnknownNameGivesTheMissingChecker) {
    const PixelCanvas missing = MakeSprite("not_a_sprite", 64);
    // The size is asserted first because the probes below read fixed positions inside a 64 by 64
    // picture.
    ASSERT_EQ(missing.Width(), 64);
    ASSERT_EQ(missing.Height(), 64);
    EXPECT_EQ(CountOpaque(missing), 64 * 64);
    // The three probes follow a checker: 8 pixels to the right black turns to magenta, and 8
    // pixels down from there it is black again.
    EXPECT_EQ(missing.GetPixel(0, 0), (Palette::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(missing.GetPixel(8, 0), (Palette::Rgba{255, 0, 255, 255}));
    EXPECT_EQ(missing.GetPixel(8, 8), (Palette::Rgba{0, 0, 0, 255}));
    EXPECT_FALSE(Art::DescribeSprite("not_a_sprite", 64).nineSlice);
}

TEST(ArtSpritesTest, PressedLooksDifferAndBubbleColoursDiffer) {
    // Each bubble is compared with its own pressed form and with the colour just before it, so
    // this loop covers neighbouring colours, not every pair.
    for (int i = 0; i < static_cast<int>(Palette::kAccentCount); ++i) {
        const std::string name = "bubble_" + std::to_string(i);
        const PixelCanvas up = MakeSprite(name, 64);
        const PixelCanvas down = MakeSprite(name + "_pressed", 64);
        EXPECT_NE(up.Pixels(), down.Pixels()) << name;
        // Pressed is a dimple: its middle is darker than the raised bubble's.
        const Palette::Rgba a = up.GetPixel(32, 32);
        // Both samples come from the centre of the 64 pixel picture, and the sum of red, green and
        // blue serves as a simple brightness.
        const Palette::Rgba b = down.GetPixel(32, 32);
        EXPECT_LT(b.r + b.g + b.b, a.r + a.g + a.b) << name;
        if (i > 0) {
            EXPECT_NE(up.Pixels(), MakeSprite("bubble_" + std::to_string(i - 1), 64).Pixels());
        }
    }
    for (const char* base :
         {"button", "button_secondary", "button_danger", "button_success", "piano_key_white",
          "piano_key_black", "chest", "icon_sound", "icon_music", "icon_vibration"}) {
        // The second state has a different suffix per family: icon_sound pairs with
        // icon_sound_off, chest with chest_open, and the others, such as button, with a _pressed
        // name.
        const std::string other =
            std::string(base) + (std::string(base).starts_with("icon_") ? "_off"
                                 : std::string(base) == "chest"         ? "_open"
                                                                        : "_pressed");
        EXPECT_NE(MakeSprite(base, 64).Pixels(), MakeSprite(other, 64).Pixels()) << base;
    }
}

TEST(ArtSpritesTest, RenderingIsDeterministic) {
    for (const std::string& name : Art::SpriteNames()) {
        // Two separate renders must match bit for bit, so a sprite may not depend on the time,
        // unseeded randomness or anything left by an earlier render.
        EXPECT_EQ(MakeSprite(name, 48).Pixels(), MakeSprite(name, 48).Pixels()) << name;
    }
}

// Nine-slice sprites must look the same along the stretched middle.
TEST(ArtSpritesTest, NineSliceMiddlesAreEven) {
    struct Case {
        const char* name;
        int width;
        int height;
        // True when the middle may also be stretched downwards. Buttons have it false, because
        // their shading may change from top to bottom.
        bool evenVertically;
    };
    for (const Case& c : {Case{"panel", 120, 100, true}, Case{"panel", 64, 64, true},
                          Case{"button", 260, 100, false}, Case{"button_pressed", 200, 80, false},
                          Case{"button_success", 130, 50, false}}) {
        SCOPED_TRACE(c.name);
        const Art::SpriteInfo info = Art::DescribeSprite(c.name, c.width, c.height);
        // Asserted rather than expected, because the borders serve as loop limits and sample
        // positions below.
        ASSERT_TRUE(info.nineSlice);
        EXPECT_GT(info.cornerRadius, 0.0f);
        // Strictly less leaves at least one middle column, so the reference pixel at borderLeft
        // lies in the stretched part. With borders of 20 and 20 on a width of 120, columns 20 to
        // 99 are compared.
        ASSERT_LT(info.borderLeft + info.borderRight, c.width);
        ASSERT_LT(info.borderTop + info.borderBottom, c.height);
        if (!c.evenVertically) {
            EXPECT_EQ(info.borderTop + info.borderBottom, 0) << "buttons stretch sideways only";
        }
        const PixelCanvas sprite = MakeSprite(c.name, c.width, c.height);
        for (int y = 0; y < c.height; ++y) {
            // Every row has its own reference pixel, so a vertical gradient passes while a change
            // along the row fails.
            const Palette::Rgba ref = sprite.GetPixel(info.borderLeft, y);
            for (int x = info.borderLeft; x < c.width - info.borderRight; ++x) {
                // A difference of 2 per channel leaves room for rounding. The assert stops at the
                // first bad pixel instead of reporting thousands.
                ASSERT_TRUE(SameLook(sprite.GetPixel(x, y), ref, 2)) << x << "," << y;
            }
        }
        if (!c.evenVertically) continue;
        for (int x = 0; x < c.width; ++x) {
            // The same check turned round: each column is compared with its first pixel below the
            // top border.
            const Palette::Rgba ref = sprite.GetPixel(x, info.borderTop);
            for (int y = info.borderTop; y < c.height - info.borderBottom; ++y) {
                ASSERT_TRUE(SameLook(sprite.GetPixel(x, y), ref, 2)) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(Art::DescribeSprite("coin", 64).nineSlice);
}

// Lays every sprite out on the game's background and saves it, so the art can be looked at.
TEST(ArtSpritesTest, ContactSheetIsWritten) {
    const std::vector<std::string> names = Art::SpriteNames();
    // A 128 pixel sprite in a 150 pixel cell keeps a gap of 11 pixels on each side.
    constexpr int kCell = 150;
    constexpr int kSprite = 128;
    constexpr int kColumns = 10;
    // Rounds up so that a partly filled last row gets its space: 11 names give (11 + 9) / 10 = 2
    // rows.
    const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
    PixelCanvas sheet(kCell * kColumns, kCell * rows);
    // A rounded rectangle with radius 0 is a plain one, so the gradient covers the whole sheet.
    sheet.Fill(
        Art::Shape::RoundedRect(glm::vec2(0.0f), glm::vec2(sheet.Width(), sheet.Height()), 0.0f),
        Art::Paint::Vertical(0.0f, Palette::kBackgroundTop, static_cast<float>(sheet.Height()),
                             Palette::kBackgroundBottom));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const PixelCanvas sprite = MakeSprite(names[i], kSprite);
        // The centre of the cell, so that sprites of different shapes line up. Index 13 is column
        // 3, row 1, which gives cx 525 and cy 225.
        const int cx = static_cast<int>(i % kColumns) * kCell + kCell / 2;
        const int cy = static_cast<int>(i / kColumns) * kCell + kCell / 2;
        sheet.Composite(sprite, cx - sprite.Width() / 2, cy - sprite.Height() / 2);
    }
    const TestTempDir dir;
    const std::filesystem::path out = dir.path("sprites.png");
    // The surface borrows the sheet's pixels without copying them, so the sheet must outlive it.
    // SDL takes a non-const pointer, hence the cast, though saving only reads. The pitch is in
    // bytes, four per pixel, and RGBA8888 has alpha in the low byte just as the canvas does.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(sheet.Pixels().data()), sheet.Width(), sheet.Height(), 32,
        sheet.Width() * 4, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    EXPECT_EQ(IMG_SavePNG(surface, out.string().c_str()), 0) << IMG_GetError();
    // Releases only the surface; the pixel memory still belongs to the sheet.
    SDL_FreeSurface(surface);
    EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
