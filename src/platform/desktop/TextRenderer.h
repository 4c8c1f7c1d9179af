#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/desktop/TextLayout.h"
#include "platform/engine/Sprite.h"

// Labels drawn with the system's DejaVu Sans (regular and bold): laid out in their box,
// painted once into a texture and kept while they are drawn.
class TextRenderer {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Label {
        std::string text;
        bool rich = true;
        bool bold = false;
        int px = 28;              // font size in pixels
        float pxPerUnit = 1.0f;   // pixels per canvas unit (for <size> tags)
        glm::vec2 box{100, 100};  // pixels
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bestFit = true;
        Color color = Colors::white;
        Color outline = Colors::clear;
    };
    // The painted label: the texture covers `size` pixels placed at `offset` from the box's
    // top-left corner. `tintable`: the texture is white and takes the label colour as a tint.
    struct Painted {
        SDL_Texture* texture = nullptr;
        glm::vec2 offset{0}, size{0};
        bool tintable = false;
        int px = 0;  // the size the label was laid out at
        long lastUsed = 0;
    };

    explicit TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False (with a logged error) when the fonts cannot be opened.
    bool Open();
    const Painted* Paint(const Label& label);
    // Measures with the real fonts.
    FontMetrics Metrics();
    TTF_Font* Font(bool bold, int px, int outline = 0);
    void BeginFrame(long frame);
    size_t size() const { return cache_.size(); }

private:
    SDL_Renderer* renderer_;
    bool open_ = false;
    long frame_ = 0;
    // A font file mapped into memory once: every size reads it from there, not through a
    // seek and a read per glyph.
    struct Mapped {
        const void* data = nullptr;
        size_t size = 0;
    };
    static Mapped Map(const char* path);
    Mapped regular_, bold_;
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Painted> cache_;
};
