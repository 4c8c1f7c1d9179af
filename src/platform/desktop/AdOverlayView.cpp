/*
 * Draws the sample ads and the review card and decides what a pointer press on them means. The
 * state is kept in AdOverlay; these functions read it and hold none of their own. The rectangle
 * functions serve both drawing and HitTest, so a picture and its clickable area move together. A
 * press goes through HitTest, and the resulting Hit is handed to Activate, which changes
 * AdOverlay. Heights grow upwards: y 0 is the bottom edge of the canvas.
 */
#include "platform/desktop/AdOverlayView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/UiDraw.h"
#include "platform/services/Application.h"
#include "platform/sim/AdOverlay.h"

namespace AdOverlayView {

namespace {
constexpr float W = Letterbox::kCanvasWidth, H = Letterbox::kCanvasHeight;
constexpr float kBannerHeight = AdOverlay::kBannerStrip;

// A negative d shrinks the rectangle: the close icon uses -11, which makes 54 units into 32.
Rect Grow(Rect r, float d) {
    return {r.x - d, r.y - d, r.width + 2 * d, r.height + 2 * d};
}

std::string NetworkLabel(const std::string& network) {
    if (network.empty()) return "Test network";
    std::string s = network;
    // toupper needs a value in the range of unsigned char; a negative char passed directly would
    // be undefined behaviour.
    s[0] = (char)std::toupper((unsigned char)s[0]);
    return s + " network";
}

// Seconds until the close control shows (an interstitial may close after a second).
int CloseIn(const AdOverlay::FullScreen& ad) {
    float until = ad.kind == AdOverlay::Kind::Rewarded ? ad.length : std::min(1.0f, ad.length);
    // Rounded up and held at 1, so the label does not read 0 while the control is still missing.
    // An interstitial of 5 s at 0.3 s gives min(1, 5) - 0.3 = 0.7, shown as 1.
    return std::max(1, (int)std::ceil(until - ad.elapsed));
}

void DrawFullScreen(RenderContext& ctx, const AdOverlay::FullScreen& ad) {
    using UiDraw::Pal;
    const Color dark = Pal(Palette::Darken(Palette::kTextDark, 0.45f));
    Draw2D::Gradient(ctx, Quad::FromRect(0, 0, W, H), dark,
                     Pal(Palette::Darken(Palette::kAccents[7], 0.35f)));

    // A badge in the top-left corner says what this is.
    Rect badge{24, H - 78, 170, 50};
    UiDraw::SpriteRect(ctx, "button_success", badge, Colors::white, true);
    UiDraw::TextRect(ctx, "Sample ad",
                     {badge.x + 10, badge.y + 8, badge.width - 20, badge.height - 14}, 22, true,
                     Colors::white);

    // The advert itself: a card with a gift, the network and the kind of ad.
    Rect card{50, 290, 440, 470};
    UiDraw::SpriteRect(ctx, "panel", card, Colors::white, true);
    UiDraw::TextRect(ctx, "Sample ad",
                     {card.x + 30, card.y + card.height - 110, card.width - 60, 64}, 46, true,
                     Pal(Palette::kTextDark));
    UiDraw::SpriteRect(ctx, ad.kind == AdOverlay::Kind::Rewarded ? "chest" : "gift",
                       {W * 0.5f - 85, card.y + 150, 170, 170}, Colors::white);
    std::string kind = ad.kind == AdOverlay::Kind::Rewarded ? "Rewarded video" : "Interstitial";
    UiDraw::TextRect(ctx, kind, {card.x + 30, card.y + 92, card.width - 60, 40}, 28, true,
                     Pal(Palette::kPrimaryButton));
    UiDraw::TextRect(ctx, NetworkLabel(ad.network), {card.x + 30, card.y + 50, card.width - 60, 36},
                     24, false, Pal(Palette::kTextDark, 0.75f));

    // Progress of the video and the countdown.
    float length = std::max(ad.length, 0.01f);
    // The floor of 0.01 above keeps a zero length from dividing by zero. With 3 of 12 seconds
    // gone, t is 0.25 and the gold bar fills 100 of its 400 units.
    float t = std::clamp(ad.elapsed / length, 0.0f, 1.0f);
    Rect bar{70, 200, 400, 16};
    UiDraw::SpriteRect(ctx, "", bar, Pal(Palette::kWhite, 0.2f));
    UiDraw::SpriteRect(ctx, "", {bar.x, bar.y, bar.width * t, bar.height}, Pal(Palette::kGold));
    // Rounded up, so the count reaches 0 only when the full length has passed: 11.2 of 12 seconds
    // still shows 1.
    int left = (int)std::ceil(std::max(0.0f, ad.length - ad.elapsed));
    std::string status;
    if (ad.kind == AdOverlay::Kind::Rewarded)
        status = left > 0 ? fmt::format("Reward in {} s", left) : "Reward earned!";
    else
        status = ad.closeable() ? "Tap \u00d7 to close" : fmt::format("Close in {} s", CloseIn(ad));
    UiDraw::TextRect(ctx, status, {40, 130, W - 80, 50}, 30, true, Colors::white);

    Rect close = CloseButton();
    if (ad.closeable()) {
        UiDraw::SpriteRect(ctx, "circle", {close.x, close.y - 3, close.width, close.height},
                           Pal(Palette::kSoftShadow));
        UiDraw::SpriteRect(ctx, "circle", close, Pal(Palette::kDanger));
        UiDraw::SpriteRect(ctx, "icon_close", Grow(close, -11), Colors::white);
    } else {
        int shown = ad.kind == AdOverlay::Kind::Rewarded
                        ? left
                        : std::max(1, (int)std::ceil(1.0f - ad.elapsed));
        UiDraw::SpriteRect(ctx, "circle", close, Pal(Palette::kWhite, 0.18f));
        UiDraw::TextRect(ctx, std::to_string(shown), close, 26, true, Colors::white);
    }
}

void DrawBanner(RenderContext& ctx, const AdOverlay::Banner& b) {
    using UiDraw::Pal;
    Rect r = BannerStrip();
    UiDraw::SpriteRect(ctx, "", r, Pal(Palette::Darken(Palette::kTextDark, 0.3f), 0.96f));
    // The gold line lies on the edge facing the game: the lower one for a strip at the top, the
    // upper one for a strip at the bottom.
    UiDraw::SpriteRect(ctx, "", {r.x, b.top ? r.y : r.y + r.height - 3, r.width, 3},
                       Pal(Palette::kGold));
    Rect badge{r.x + 12, r.y + 16, 46, 32};
    UiDraw::SpriteRect(ctx, "button", badge, Colors::white, true);
    UiDraw::TextRect(ctx, "Ad", {badge.x + 4, badge.y + 6, badge.width - 8, badge.height - 10}, 16,
                     true, Colors::white);
    UiDraw::TextRect(ctx, "Sample banner", {r.x + 72, r.y + 26, 300, 30}, 22, true, Colors::white,
                     TextAnchor::MiddleLeft);
    UiDraw::TextRect(ctx, NetworkLabel(b.network), {r.x + 72, r.y + 6, 300, 22}, 15, false,
                     Pal(Palette::kWhite, 0.7f), TextAnchor::MiddleLeft);
}

void DrawReviewCard(RenderContext& ctx) {
    using UiDraw::Pal;
    UiDraw::SpriteRect(ctx, "", {0, 0, W, H}, Pal(Palette::kBlack, 0.45f));
    Rect card = ReviewCard();
    UiDraw::SpriteRect(ctx, "panel", card, Colors::white, true);
    UiDraw::TextRect(ctx, "Enjoying " + Application::productName() + "?",
                     {card.x + 30, card.y + card.height - 90, card.width - 60, 50}, 32, true,
                     Pal(Palette::kTextDark));
    UiDraw::TextRect(ctx, "Tap a star to rate it on the store.",
                     {card.x + 30, card.y + card.height - 130, card.width - 60, 34}, 20, false,
                     Pal(Palette::kTextDark, 0.7f));
    // Five stars of 56 and four gaps of 8 make 312, so the row starts 156 left of the middle and
    // each star is 64 further on.
    float size = 56, gap = 8, total = size * 5 + gap * 4;
    for (int i = 0; i < 5; ++i)
        UiDraw::SpriteRect(ctx, "star",
                           {W * 0.5f - total * 0.5f + i * (size + gap), card.y + 118, size, size},
                           Colors::white);
    Rect b = NotNowButton();
    UiDraw::SpriteRect(ctx, "button_secondary", b, Colors::white, true);
    UiDraw::TextRect(ctx, "Not now", {b.x + 16, b.y + 14, b.width - 32, b.height - 24}, 26, true,
                     Colors::white);
}

}  // namespace

Rect CloseButton() {
    return {W - 76, H - 80, 54, 54};
}
Rect ReviewCard() {
    return {60, 330, 420, 320};
}
// Placed on the canvas, not relative to the card: its 360 to 436 lies inside the card's 330 to 650
// and under the stars, which start at 448. Moving ReviewCard means moving this as well.
Rect NotNowButton() {
    return {W * 0.5f - 110, 360, 220, 76};
}
Rect BannerStrip() {
    return AdOverlay::banner().top ? Rect{0, H - kBannerHeight, W, kBannerHeight}
                                   : Rect{0, 0, W, kBannerHeight};
}

// The banner is left out: it takes presses on its own strip and leaves the rest to the game.
bool Modal() {
    return AdOverlay::fullScreen().kind != AdOverlay::Kind::None || AdOverlay::reviewCard().visible;
}

// Asks in the reverse of Draw's order, so the picture on top answers first. An open ad or card
// ends the search even when its button is missed: Blocked keeps the press from what lies below.
Hit HitTest(glm::vec2 p) {
    const auto& ad = AdOverlay::fullScreen();
    if (ad.kind != AdOverlay::Kind::None) {
        // The target reaches 12 units beyond the circle on each side, 78 across instead of 54.
        // Before the ad is closeable the same spot is Blocked.
        if (ad.closeable() && Grow(CloseButton(), 12).Contains(p)) return Hit::Close;
        return Hit::Blocked;
    }
    if (AdOverlay::reviewCard().visible) {
        if (NotNowButton().Contains(p)) return Hit::NotNow;
        return Hit::Blocked;
    }
    if (AdOverlay::banner().visible && BannerStrip().Contains(p)) return Hit::Banner;
    return Hit::None;
}

// The state is checked again because the ad or card may have gone since the hit was found. Hits
// other than Close and NotNow do nothing.
void Activate(Hit hit) {
    if (hit == Hit::Close && AdOverlay::fullScreen().kind != AdOverlay::Kind::None &&
        AdOverlay::fullScreen().closeable())
        AdOverlay::Close();
    else if (hit == Hit::NotNow && AdOverlay::reviewCard().visible)
        AdOverlay::DismissReviewCard();
}

void Draw(RenderContext& ctx) {
    // Drawn from bottom to top: a full-screen ad covers the card, and the card's dimming covers
    // the banner.
    if (AdOverlay::banner().visible) DrawBanner(ctx, AdOverlay::banner());
    if (AdOverlay::reviewCard().visible) DrawReviewCard(ctx);
    if (AdOverlay::fullScreen().kind != AdOverlay::Kind::None)
        DrawFullScreen(ctx, AdOverlay::fullScreen());
}

}  // namespace AdOverlayView
