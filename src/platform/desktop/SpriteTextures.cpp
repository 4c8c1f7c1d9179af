/*
 * Turns sprites into SDL textures and keeps them in maps, so that asking again costs only a
 * lookup. Natural and Exact pick a pixel size within CapOf, let Painted get the picture from the
 * painter or the art cache, and let Upload make the texture; Pixels, White and Gradient build
 * their words here. Entries carry the frame they were last asked for, taken from the counter
 * BeginFrame sets. BeginFrame also renews the painting budget of Exact and sweeps stale entries,
 * so a returned pointer must not be kept across it.
 */
#include "platform/desktop/SpriteTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/RenderContext.h"
#include "platform/services/Log.h"

namespace {

// A largest side the software renderer's stretched-once pictures may take.
constexpr int kMaxStretchedSide = 4096;

// `picture` (RGBA8888 words) stretched with linear filtering to width x height, as the
// renderer would stretch it when drawing; the picture itself when that fails.
PicturePixels StretchedTo(PicturePixels picture, int width, int height) {
    PicturePixels out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0);
    // Both surfaces only wrap the pixel vectors without copying, so `picture` and `out` have to
    // outlive them. The pitch is 4 bytes per pixel with no padding.
    SDL_Surface* from =
        SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                           picture.width * 4, SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.pixels.data(), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA8888);
    const bool stretched = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    // SDL_FreeSurface accepts null, so a surface that could not be made needs no case of its own.
    // The vectors keep their memory, which the surfaces never owned.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return stretched ? out : picture;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, ArtCache cache)
    : renderer_(renderer), cache_(std::move(cache)) {
    // A null renderer or a failed query leaves software_ false, and Exact then leaves stretching
    // to the moment of drawing.
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                std::string(info.name) == "software";
}

SpriteTextures::~SpriteTextures() {
    // The textures belong to renderer_, so this object has to be destroyed before the renderer is.
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
    for (auto& [k, p] : pictures_) SDL_DestroyTexture(p.entry.texture);
    if (white_.texture) SDL_DestroyTexture(white_.texture);
    for (auto& [k, e] : gradients_) SDL_DestroyTexture(e.texture);
}

int SpriteTextures::Step(float pixels, int cap) {
    cap = std::min(cap, kMaxSide);
    // The 0.01 absorbs float noise: 64.005 wants 64, not 65.
    int want = std::max(1, (int)std::ceil(pixels - 0.01f));
    int step = 8;
    // Each round tries one and a half times the step, then doubles it. For 40 the steps 8, 12, 16,
    // 24 and 32 are too small and 48 fits; for 30 the half step 24 is too small and doubling to 32
    // ends the loop.
    while (step < want && step < cap) {
        // 8, 12, 16, 24, 32, 48, 64, ...
        int half = step + step / 2;
        if (want <= half) {
            step = half;
            break;
        }
        step *= 2;
    }
    // The loop can pass a cap that is not a step itself: 90 with a cap of 80 reaches 96 and comes
    // back as 80.
    return std::min(step, cap);
}

int SpriteTextures::CapOf(const std::string& name) {
    auto it = caps_.find(name);
    if (it != caps_.end()) return it->second;
    if (!Known(name))
        Debug::LogWarning(
            fmt::format("No sprite named \"{}\"; drawing the missing-sprite look", name));
    // The cap stays for the life of this object, so a name first asked for before a painter is
    // wired keeps the cap found then.
    return caps_.emplace(name, SideCap(name)).first->second;
}

bool SpriteTextures::Known(const std::string& name) {
    const PicturePainter* p = Artwork::painter();
    return p && p->Knows(name);
}

int SpriteTextures::SideCap(const std::string& name) {
    const int smooth = Describe(name, kMaxSide).maxSide;
    // A positive maxSide can only lower the limit; zero or less leaves kMaxSide.
    return smooth > 0 ? std::min(smooth, kMaxSide) : kMaxSide;
}

PictureInfo SpriteTextures::Describe(const std::string& name, int size) {
    const PicturePainter* p = Artwork::painter();
    return p ? p->Describe(name, size) : PictureInfo{};
}

PicturePixels SpriteTextures::Painted(const std::string& name, int width, int height) {
    const PicturePainter* painter = Artwork::painter();
    if (!painter) return {};
    // With a height of 0 the real area is not known yet, so width * width stands in for it. The
    // bound is 4096 pixels: 64 x 64 goes through the cache, 64 x 63 (4032) is painted anew.
    bool cached = cache_.enabled() && painter->Knows(name) &&
                  (height > 0 ? width * height : width * width) >= kCachedArea;
    std::string key;
    if (cached) {
        // The painter's fingerprint is part of the key, so a picture stored under another
        // fingerprint is not found and gets painted again.
        key = fmt::format("picture|{}|{}|{}|{}", painter->Fingerprint(), name, width, height);
        if (auto hit = cache_.LoadPicture(key)) return std::move(*hit);
    }
    PicturePixels p =
        height > 0 ? painter->Paint(name, width, height) : painter->Paint(name, width);
    if (cached) cache_.StorePicture(key, p);
    return p;
}

const SpriteTextures::Entry* SpriteTextures::Upload(PicturePixels picture, Entry& e, bool grey) {
    // MakeTexture gets a bare pointer, so a pixel count that does not match the sides is refused
    // here. This also turns away the empty picture Painted returns without a painter.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != (size_t)picture.width * picture.height)
        return nullptr;
    e.width = picture.width;
    e.height = picture.height;
    uint32_t* px = picture.pixels.data();
    if (grey) {
        // The shading stays, the colour goes: a light grey of each pixel's brightness.
        for (size_t i = 0; i < picture.pixels.size(); ++i) {
            uint32_t v = px[i];
            // Brightness 0..1 is squeezed into 0.3..0.95, so black turns into 77 and white into
            // 242. The alpha in the low byte is kept.
            float l =
                (0.3f * (v >> 24) + 0.59f * ((v >> 16) & 255) + 0.11f * ((v >> 8) & 255)) / 255.0f;
            uint32_t g = (uint32_t)std::lround(std::clamp(0.3f + 0.65f * l, 0.0f, 1.0f) * 255.0f);
            px[i] = (g << 24) | (g << 16) | (g << 8) | (v & 255);
        }
    }
    e.texture = Draw2D::MakeTexture(renderer_, e.width, e.height, px);
    if (!e.texture) return nullptr;
    e.lastUsed = frame_;
    return &e;
}

const SpriteTextures::Entry* SpriteTextures::Natural(const std::string& name, float pixels,
                                                     bool grey) {
    // Nearby sizes share a texture this way: under a cap of 1024, both 100 and 120 are painted at
    // 128.
    int size = Step(pixels, CapOf(name));
    auto key = std::make_tuple(name, size, 0, grey ? 2 : 0);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // The entry goes into the map first so that Upload can fill it in place. On failure it is
    // taken out again, or the next lookup would return an entry without a texture.
    Entry& e = entries_[key];
    e.info = Describe(name, size);
    if (!Upload(Painted(name, size, 0), e, grey)) {
        entries_.erase(key);
        return nullptr;
    }
    return &e;
}

const SpriteTextures::Entry* SpriteTextures::Exact(const std::string& name, int width, int height,
                                                   bool grey) {
    int w = std::max(width, 1), h = std::max(height, 1);
    const int shownW = w, shownH = h;
    const int cap = CapOf(name);
    if (w > cap || h > cap) {
        // One factor for both sides keeps the shape: 2000 x 500 under a cap of 1024 gives k =
        // 0.512 and is painted at 1024 x 256.
        float k = (float)cap / std::max(w, h);
        w = std::max(1, (int)std::lround(w * k));
        h = std::max(1, (int)std::lround(h * k));
    }
    // (A nine-slice picture keeps its painted borders: it is stretched as it is drawn.)
    const bool stretchOnce = software_ && (w != shownW || h != shownH) &&
                             std::max(shownW, shownH) <= kMaxStretchedSide &&
                             !Describe(name, std::max(w, h)).nineSlice;
    // The shown size is the key only when the picture is stretched here. Otherwise requests that
    // shrink to the same capped size share one texture, as 2000 x 500 and 4000 x 1000 do under a
    // cap of 1024.
    auto key =
        std::make_tuple(name, stretchOnce ? shownW : w, stretchOnce ? shownH : h, grey ? 3 : 1);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Something resizing every frame would repaint every frame: past the budget the caller
    // falls back to the stepped sizes.
    if (paintedThisFrame_ >= kPaintBudget) return nullptr;
    // Counted before painting, so an attempt that fails uses up budget as well.
    ++paintedThisFrame_;
    Entry& e = entries_[key];
    const PicturePainter* painter = Artwork::painter();
    e.info = painter ? painter->Describe(name, w, h) : PictureInfo{};
    PicturePixels picture = Painted(name, w, h);
    if (stretchOnce) picture = StretchedTo(std::move(picture), shownW, shownH);
    if (!Upload(std::move(picture), e, grey)) {
        entries_.erase(key);
        return nullptr;
    }
    return &e;
}

const SpriteTextures::Entry* SpriteTextures::Pixels(const Sprite& sprite) {
    // The buffer may be longer than needed but not shorter, because the loop below reads 4 bytes
    // for each pixel.
    if (!sprite.pixels || sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0 ||
        sprite.pixels->size() < (size_t)sprite.pixelWidth * sprite.pixelHeight * 4)
        return nullptr;
    auto it = pictures_.find(sprite.pixels.get());
    if (it != pictures_.end()) {
        it->second.entry.lastUsed = frame_;
        return &it->second.entry;
    }
    Picture& p = pictures_[sprite.pixels.get()];
    // The map key is the buffer's address, so the entry shares ownership of the buffer. Without
    // that the buffer could be freed and its address reused, and another picture would then find
    // this texture.
    p.pixels = sprite.pixels;
    Entry& e = p.entry;
    e.width = sprite.pixelWidth;
    e.height = sprite.pixelHeight;
    e.info.width = e.width;
    e.info.height = e.height;
    // Bytes R, G, B, A in memory.
    std::vector<uint32_t> words((size_t)e.width * e.height);
    const unsigned char* b = sprite.pixels->data();
    // Packing with shifts puts R in the high byte whatever the machine's byte order.
    for (size_t k = 0; k < words.size(); ++k, b += 4)
        words[k] = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
    e.texture = Draw2D::MakeTexture(renderer_, e.width, e.height, words.data());
    if (!e.texture) {
        pictures_.erase(sprite.pixels.get());
        return nullptr;
    }
    e.lastUsed = frame_;
    return &e;
}

const SpriteTextures::Entry* SpriteTextures::White() {
    // Made on first use and held until the destructor; BeginFrame does not sweep it. After a
    // failure the next call tries again.
    if (!white_.texture) {
        PicturePixels c{1, 1, {0xFFFFFFFFu}};
        Upload(std::move(c), white_);
    }
    return white_.texture ? &white_ : nullptr;
}

const SpriteTextures::Entry* SpriteTextures::Gradient(Color top, Color bottom, int height) {
    height = std::clamp(height, 2, 4096);
    auto pack = [](Color c) {
        auto b = [](float v) { return (uint32_t)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
    };
    // Colours are compared as packed bytes, so shades that round to the same 8-bit values share a
    // texture.
    auto key = std::make_tuple(pack(top), pack(bottom), height);
    auto it = gradients_.find(key);
    if (it != gradients_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    PicturePixels c{1, height, std::vector<uint32_t>((size_t)height)};
    for (int y = 0; y < height; ++y) {
        // Rows are sampled at their centres, so neither end is quite the pure colour: 4 rows give
        // 0.125, 0.375, 0.625 and 0.875.
        float t = (y + 0.5f) / height;
        c.pixels[(size_t)y] = pack(glm::mix(top, bottom, t));
    }
    Entry& e = gradients_[key];
    if (!Upload(std::move(c), e)) {
        gradients_.erase(key);
        return nullptr;
    }
    // A single texel stretched sideways has no neighbour to blend with, so linear filtering would
    // add nothing there.
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    return &e;
}

float SpriteTextures::Aspect(const Sprite& sprite) {
    if (sprite.pixels && sprite.pixelWidth > 0 && sprite.pixelHeight > 0)
        return (float)sprite.pixelWidth / sprite.pixelHeight;
    // 256 is just a sample size for asking the shape, as only the ratio is used. Without a usable
    // height the sprite counts as square.
    PictureInfo info = Describe(sprite.name, 256);
    return info.height > 0 ? (float)info.width / info.height : 1.0f;
}

void SpriteTextures::BeginFrame(long frame) {
    frame_ = frame;
    paintedThisFrame_ = 0;
    // The sweep runs on multiples of 120, so entries can outstay the limit a little: one last used
    // at frame 10 is kept at 600 (590 unused) and dropped at 720.
    if (frame % 120 != 0) return;
    // Drop what has not been drawn for about ten seconds.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > 600) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = gradients_.begin(); it != gradients_.end();) {
        if (frame - it->second.lastUsed > 600) {
            SDL_DestroyTexture(it->second.texture);
            it = gradients_.erase(it);
        } else {
            ++it;
        }
    }
    // Erasing a picture also lets go of its share in the pixel buffer.
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame - it->second.entry.lastUsed > 600) {
            SDL_DestroyTexture(it->second.entry.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}
