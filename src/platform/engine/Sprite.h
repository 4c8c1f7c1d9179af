#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

// A picture by name. The desktop backend draws the named picture (generated art or a
// downloaded texture); headless runs only keep the name.
struct Sprite {
    std::string name;
    glm::vec2 size{64, 64};
    // Pixels of a downloaded picture (RGBA8, row-major), empty for generated art.
    std::shared_ptr<const std::vector<unsigned char>> pixels;
    int pixelWidth = 0, pixelHeight = 0;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// The shared sprite of a generated picture name.
SpritePtr GetSprite(const std::string& name);

// Colours are RGBA floats in 0..1.
using Color = glm::vec4;
namespace Colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
}  // namespace Colors
