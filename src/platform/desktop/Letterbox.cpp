/*
 * Fits the fixed canvas into a window and converts points both ways, flipping y.
 */
#include "platform/desktop/Letterbox.h"

#include <algorithm>

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
    Letterbox b;
    // At least 1, so scale stays above zero and the conversions back can divide by it.
    b.windowWidth = std::max(windowWidth, 1);
    b.windowHeight = std::max(windowHeight, 1);
    // The tighter axis decides: a 1080 x 1080 window gives min(2, 1.125) = 1.125, a canvas 607.5
    // wide and an offsetX of 236.25.
    b.scale = std::min(b.windowWidth / kCanvasWidth, b.windowHeight / kCanvasHeight);
    b.offsetX = (b.windowWidth - kCanvasWidth * b.scale) * 0.5f;
    b.offsetY = (b.windowHeight - kCanvasHeight * b.scale) * 0.5f;
    return b;
}

glm::vec2 Letterbox::ToWindow(glm::vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (kCanvasHeight - p.y) * scale};
}

glm::vec2 Letterbox::ToCanvasUnclamped(glm::vec2 w) const {
    return {(w.x - offsetX) / scale, kCanvasHeight - (w.y - offsetY) / scale};
}

std::optional<glm::vec2> Letterbox::ToCanvas(glm::vec2 w) const {
    glm::vec2 c = ToCanvasUnclamped(w);
    if (c.x < 0 || c.x > kCanvasWidth || c.y < 0 || c.y > kCanvasHeight) return std::nullopt;
    return c;
}
