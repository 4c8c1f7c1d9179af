#pragma once
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/desktop/ArtCache.h"
#include "platform/engine/Artwork.h"
#include "platform/engine/Sprite.h"

// Textures of the generated art (painted by the wired painter at the size they are drawn at,
// rounded up to a size step so that a handful of sizes serve every element; large ones kept
// in the art cache between runs), of downloaded pictures and of a few shapes the renderer
// itself needs. Unused textures are dropped after a while.
class SpriteTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        PictureInfo info;  // borders for nine-slice drawing
        long lastUsed = 0;
    };

    SpriteTextures(SDL_Renderer* renderer, ArtCache cache);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // A generated sprite at its natural aspect, longer side at least `pixels` (stepped).
    // `grey`: the not-interactable look, colour taken out.
    const Entry* Natural(const std::string& name, float pixels, bool grey = false);
    // A generated sprite painted at exactly width x height pixels (drawn without scaling, and
    // nine-slice borders that match the size). Null when this frame's painting budget is
    // spent and the size is new. A side past SideCap is painted at SideCap; the software
    // renderer, which would stretch it anew every frame, gets it stretched once to the size
    // asked for.
    const Entry* Exact(const std::string& name, int width, int height, bool grey = false);
    // A downloaded picture.
    const Entry* Pixels(const Sprite& sprite);
    // A 1 x 1 white texel (plain rectangles that rotate).
    const Entry* White();
    // A one pixel wide vertical gradient `height` pixels tall (skies, backdrops): drawn
    // stretched sideways, it costs far less than shading every pixel.
    const Entry* Gradient(Color top, Color bottom, int height);
    // The natural width / height of what a sprite draws.
    float Aspect(const Sprite& sprite);
    // Whether the wired painter paints `name` (false with none wired).
    static bool Known(const std::string& name);
    // The borders of `name` when its longer side is `size` (none without a painter).
    static PictureInfo Describe(const std::string& name, int size);

    void BeginFrame(long frame);
    size_t size() const { return entries_.size() + pictures_.size(); }

    // The longest side `name` is painted at: kMaxSide, or less for a smooth picture.
    static int SideCap(const std::string& name);
    // The size step a drawn size rounds up to: 8, 12, 16, 24, 32, 48, ... capped at `cap`.
    static int Step(float pixels, int cap = 1024);

    static constexpr int kMaxSide = 1024;
    static constexpr int kPaintBudget = 6;
    // Pictures of at least this many pixels are worth a cache file; smaller ones paint in
    // less time than a file takes to open.
    static constexpr int kCachedArea = 64 * 64;

private:
    // Uploads `picture` (its pixels are spent on the way).
    const Entry* Upload(PicturePixels picture, Entry& e, bool grey = false);
    // The painter's picture, from the cache when it holds a valid one. `height` 0: natural
    // aspect with the longer side `width`.
    PicturePixels Painted(const std::string& name, int width, int height);
    // SideCap of `name`, asked of the painter once (an unknown name is then warned of once):
    // every sprite drawn asks it every frame.
    int CapOf(const std::string& name);

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's own software renderer
    ArtCache cache_;
    long frame_ = 0;
    int paintedThisFrame_ = 0;
    // By name, size and kind (natural 0, exact 1, +2 greyed).
    std::map<std::tuple<std::string, int, int, int>, Entry> entries_;
    struct Picture {
        std::shared_ptr<const std::vector<unsigned char>> pixels;
        Entry entry;
    };
    std::map<const void*, Picture> pictures_;
    Entry white_;
    std::map<std::tuple<uint32_t, uint32_t, int>, Entry> gradients_;
    std::unordered_map<std::string, int> caps_;
};
