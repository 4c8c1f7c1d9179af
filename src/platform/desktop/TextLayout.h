#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/RichText.h"
#include "platform/engine/UI.h"

// Font measurements in pixels, supplied by the font backend (or a fake in tests).
struct FontMetrics {
    std::function<float(const std::string& text, bool bold, int px)> width;
    std::function<float(int px)> lineHeight;  // distance between baselines
    std::function<float(int px)> ascent;      // baseline below the line top
};

// A run of text placed in the label's box: x from the box's left edge, `top` from the box's
// top edge (y down), in pixels.
struct PlacedRun {
    std::string text;
    bool bold = false;
    std::optional<glm::vec4> color;
    int px = 0;
    float x = 0, top = 0, width = 0;
};

struct TextLayout {
    int px = 0;  // the label's font size after shrinking to fit
    std::vector<PlacedRun> runs;
    std::vector<float> lineWidths;
    float height = 0;  // of all lines
    bool fits = true;  // every line fits the box's width and the lines fit its height
};

struct TextLayoutRequest {
    std::vector<TextRun> runs;
    int px = 28;              // the label's font size in pixels
    float pxPerUnit = 1.0f;   // for <size=n> tags, given in canvas units
    glm::vec2 box{100, 100};  // pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = true;  // shrink until it fits
    bool wrap = true;
};

// Word-wrapped lines aligned in the box. With bestFit the size shrinks step by step until the
// text fits; a word too long for a line even at the smallest size is broken between letters.
TextLayout LayoutText(const TextLayoutRequest& request, const FontMetrics& metrics);
