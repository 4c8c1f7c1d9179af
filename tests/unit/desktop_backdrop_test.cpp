// The backdrop is two gradients: it is painted small and stretched as it is drawn, and on a
// phone's tall screen it looks as it would painted at full size.
#include "content/art/Sprites.h"
#include "desktop_fixture.h"
#include "platform/desktop/SpriteTextures.h"

class DesktopBackdropTest : public DesktopFixture {};

TEST_F(DesktopBackdropTest, TheBackdropIsPaintedSmallAndLooksTheSameStretched) {
    EXPECT_LE(SpriteTextures::SideCap("background"), 256);
    EXPECT_EQ(SpriteTextures::SideCap("panel"), SpriteTextures::kMaxSide);

    Open(780, 1688);
    MakeImage(MakeCanvas(), "Backdrop", {0, 0, 540, 960}, Colors::white, "background");
    Draw();
    // The canvas fills the window's width; the backdrop as painted at the size it is shown.
    const Letterbox box = Letterbox::Fit(780, 1688);
    const int w = (int)std::lround(box.canvasPixelWidth());
    const int h = (int)std::lround(box.canvasPixelHeight());
    const Art::PixelCanvas full = Art::MakeSprite("background", w, h);
    int worst = 0;
    for (int y = 2; y < h - 2; y += 37)
        for (int x = 2; x < w - 2; x += 29) {
            const Rgba got = Window((int)box.offsetX + x, (int)box.offsetY + y);
            const Palette::Rgba want = full.GetPixel(x, y);
            worst = std::max({worst, std::abs(got.r - want.r), std::abs(got.g - want.g),
                              std::abs(got.b - want.b)});
        }
    EXPECT_LE(worst, 3) << "the largest difference in a colour channel";
}
