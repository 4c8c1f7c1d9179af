#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

// A piece of a label with one style. Colours are RGBA 0..1; `size` is a font size in canvas
// units (0 keeps the label's size).
struct TextRun {
    std::string text;
    bool bold = false;
    std::optional<glm::vec4> color;
    int size = 0;
    bool operator==(const TextRun&) const = default;
};

// Splits a label into styled runs. Understands <b>, <i>, <color=#rgb[a]|#rrggbb[aa]|name>,
// <size=n> and their closing tags; other tags in angle brackets are dropped, and text that
// only looks like a tag ("a < b") stays. Runs with the same style are merged.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold);
// The label without tags.
std::string StripRichText(const std::string& text);
// "#ff8800", "#ff880080", "#f80", or a few colour names; nothing when not a colour.
std::optional<glm::vec4> ParseTagColor(const std::string& value);
