#pragma once

// The game's one colour palette. Every sprite and every scene takes its colours from here so
// the whole game keeps the same bright, candy look. It sits below the platform, as plain
// constants with no dependencies, because the backend's own chrome (toggles, letterbox bars,
// the ad overlay, the default backdrop) wears the same colours as the painted art above it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Palette {

// One colour with straight (not premultiplied) alpha, 0..255 per channel.
struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr bool operator==(const Rgba&) const = default;
};

// The colour with its alpha replaced.
constexpr Rgba WithAlpha(Rgba c, uint8_t alpha) {
    return Rgba{c.r, c.g, c.b, alpha};
}

// Linear mix of two colours, t = 0 gives a, t = 1 gives b (all four channels).
constexpr Rgba Mix(Rgba a, Rgba b, float t) {
    auto lerp = [t](uint8_t x, uint8_t y) {
        const float v = static_cast<float>(x) + (static_cast<float>(y) - x) * t;
        return static_cast<uint8_t>(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v + 0.5f));
    };
    return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

// Towards white (amount 0..1), keeping alpha.
constexpr Rgba Lighten(Rgba c, float amount) {
    return Mix(c, Rgba{255, 255, 255, c.a}, amount);
}

// Towards black (amount 0..1), keeping alpha.
constexpr Rgba Darken(Rgba c, float amount) {
    return Mix(c, Rgba{0, 0, 0, c.a}, amount);
}

// Screen background: a soft sky-to-lavender gradient.
inline constexpr Rgba kBackgroundTop{118, 206, 255, 255};
inline constexpr Rgba kBackgroundBottom{176, 144, 255, 255};

// Cards and dialogs.
inline constexpr Rgba kPanel{255, 250, 242, 255};
inline constexpr Rgba kPanelEdge{255, 226, 200, 255};
inline constexpr Rgba kPanelShadow{66, 38, 130, 110};

// Buttons and state colours.
inline constexpr Rgba kPrimaryButton{255, 150, 46, 255};
inline constexpr Rgba kSecondaryButton{60, 168, 255, 255};
inline constexpr Rgba kDanger{255, 82, 110, 255};
inline constexpr Rgba kSuccess{70, 206, 104, 255};
inline constexpr Rgba kGold{255, 204, 44, 255};
inline constexpr Rgba kGoldDark{222, 140, 20, 255};

// Text.
inline constexpr Rgba kTextDark{64, 44, 100, 255};
inline constexpr Rgba kTextLight{255, 255, 255, 255};

// Neutral helpers.
inline constexpr Rgba kWhite{255, 255, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kTransparent{0, 0, 0, 0};
inline constexpr Rgba kSoftShadow{40, 20, 80, 90};

// Wood and treasure.
inline constexpr Rgba kWood{196, 112, 58, 255};
inline constexpr Rgba kWoodDark{134, 70, 36, 255};

// Pancakes, butter and syrup.
inline constexpr Rgba kPancake{246, 186, 94, 255};
inline constexpr Rgba kPancakeEdge{205, 126, 52, 255};
inline constexpr Rgba kButter{255, 236, 140, 255};
inline constexpr Rgba kSyrup{206, 110, 26, 240};

// Vivid accents for bubbles, the wheel and confetti.
inline constexpr std::array<Rgba, 10> kAccents{{
    {255, 84, 104, 255},   // cherry
    {255, 146, 48, 255},   // tangerine
    {255, 214, 50, 255},   // lemon
    {136, 214, 60, 255},   // lime
    {38, 196, 130, 255},   // mint
    {32, 200, 214, 255},   // aqua
    {58, 150, 255, 255},   // sky
    {112, 102, 255, 255},  // blueberry
    {184, 92, 255, 255},   // grape
    {255, 100, 196, 255},  // bubblegum
}};
inline constexpr std::size_t kAccentCount = kAccents.size();

// The colour pop board's 20 tint swatches: a rainbow walk with a few pastels and neutrals.
inline constexpr std::array<Rgba, 20> kSwatches{{
    {255, 72, 96, 255},    // red
    {255, 128, 150, 255},  // rose
    {255, 140, 40, 255},   // orange
    {255, 186, 120, 255},  // peach
    {255, 210, 40, 255},   // yellow
    {250, 240, 150, 255},  // cream yellow
    {150, 220, 50, 255},   // lime
    {60, 190, 90, 255},    // green
    {120, 230, 180, 255},  // mint
    {20, 180, 160, 255},   // teal
    {40, 206, 240, 255},   // cyan
    {140, 200, 255, 255},  // baby blue
    {50, 120, 240, 255},   // blue
    {90, 80, 220, 255},    // indigo
    {150, 90, 240, 255},   // violet
    {200, 160, 255, 255},  // lavender
    {230, 70, 200, 255},   // magenta
    {255, 150, 220, 255},  // pink
    {150, 100, 70, 255},   // cocoa
    {245, 245, 250, 255},  // white
}};
inline constexpr std::size_t kSwatchCount = kSwatches.size();

}  // namespace Palette
