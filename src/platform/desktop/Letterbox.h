#pragma once
#include <glm/glm.hpp>
#include <optional>

// How the 540 x 960 canvas sits in a window: scaled to fit with its aspect kept and centred,
// the rest filled with bars. Window coordinates have their origin top-left, y down; canvas
// units have their origin bottom-left, y up.
struct Letterbox {
    static constexpr float kCanvasWidth = 540.0f;
    static constexpr float kCanvasHeight = 960.0f;

    float scale = 1.0f;                    // window pixels per canvas unit
    float offsetX = 0.0f, offsetY = 0.0f;  // top-left of the canvas in the window
    int windowWidth = 540, windowHeight = 960;

    static Letterbox Fit(int windowWidth, int windowHeight);

    float canvasPixelWidth() const { return kCanvasWidth * scale; }
    float canvasPixelHeight() const { return kCanvasHeight * scale; }
    glm::vec2 ToWindow(glm::vec2 canvasPoint) const;
    // Canvas point of a window point, nothing when it lies on a bar or outside the window.
    std::optional<glm::vec2> ToCanvas(glm::vec2 windowPoint) const;
    // The same point without the bounds check (a drag that leaves the canvas).
    glm::vec2 ToCanvasUnclamped(glm::vec2 windowPoint) const;
};
