/*
 * Paints whole labels into textures with SDL_ttf and caches them by their text and look. Open has
 * to succeed before Font and Paint return anything. Paint looks in the cache, lays the label out
 * through LayoutText with the measurements of Metrics, blends the glyphs into a float buffer and
 * uploads the result. BeginFrame sets the frame number that marks labels as used and drops the
 * stale ones, so a pointer from Paint must not be kept across it.
 */
#include "platform/desktop/TextRenderer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/desktop/RenderContext.h"
#include "platform/services/Log.h"

TextRenderer::~TextRenderer() {
    for (auto& [k, p] : cache_) SDL_DestroyTexture(p.texture);
    // Fonts are closed before the files are unmapped, because SDL_ttf keeps reading from the
    // mapped bytes while a font is open.
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    for (Mapped m : {regular_, bold_})
        if (m.data) munmap(const_cast<void*>(m.data), m.size);
}

TextRenderer::Mapped TextRenderer::Map(const char* path) {
    Mapped m;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return m;
    struct stat st {};
    // mmap refuses a length of 0, so an empty file is left unmapped like one that cannot be
    // opened, and Font then tries the path itself.
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        void* p = mmap(nullptr, (size_t)st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            m.data = p;
            m.size = (size_t)st.st_size;
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    return m;
}

bool TextRenderer::Open() {
    if (open_) return true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Debug::LogError(fmt::format("Fonts: {}", TTF_GetError()));
        return false;
    }
    // Font returns null while open_ is false, so the flag is set before the two trial fonts and
    // taken back if either fails. Trying both weights here shows a missing font file before the
    // first label is painted.
    open_ = true;
    if (!Font(false, 16) || !Font(true, 16)) {
        open_ = false;
        return false;
    }
    return true;
}

TTF_Font* TextRenderer::Font(bool bold, int px, int outline) {
    if (!open_) return nullptr;
    // Clamped before the key is made, so sizes past a bound share one font.
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(bold, px, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    Mapped& file = bold ? bold_ : regular_;
    if (!file.data) file = Map(bold ? kBoldFont : kRegularFont);
    // The 1 lets SDL_ttf free the SDL_RWops along with the font. The bytes behind it stay with the
    // mapping, which serves each size of that weight.
    TTF_Font* f = file.data ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data, (int)file.size), 1, px)
                            : TTF_OpenFont(bold ? kBoldFont : kRegularFont, px);
    if (!f) {
        Debug::LogError(
            fmt::format("Font {}: {}", bold ? kBoldFont : kRegularFont, TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is a setting of the font object, so the key holds it too. Changing a shared font
    // would alter the plain text drawn with it.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

FontMetrics TextRenderer::Metrics() {
    // The functions capture `this`, so they must not outlive the renderer.
    FontMetrics m;
    m.width = [this](const std::string& t, bool bold, int px) -> float {
        TTF_Font* f = Font(bold, px);
        int w = 0, h = 0;
        if (!f || t.empty() || TTF_SizeUTF8(f, t.c_str(), &w, &h) != 0) return 0.0f;
        return (float)w;
    };
    m.lineHeight = [this](int px) -> float {
        TTF_Font* f = Font(false, px);
        // Without a font the measures are estimated from the size: 20 gives a line of 23.4 with
        // its baseline at 18.6.
        return f ? (float)TTF_FontLineSkip(f) : px * 1.17f;
    };
    m.ascent = [this](int px) -> float {
        TTF_Font* f = Font(false, px);
        return f ? (float)TTF_FontAscent(f) : px * 0.93f;
    };
    return m;
}

namespace {

// A tintable label is painted white, so its colour stays out of the key and a change of colour
// reuses the texture. For the others the label's alpha is left out, since Paint does not bake it
// in.
std::string KeyOf(const TextRenderer::Label& l, bool tintable) {
    std::string k = fmt::format("{}|{}|{}|{:.3f}|{:.1f}x{:.1f}|{}|{}|", l.rich, l.bold, l.px,
                                l.pxPerUnit, l.box.x, l.box.y, (int)l.alignment, l.bestFit);
    if (!tintable)
        k += fmt::format("{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f},{:.3f}|", l.color.r, l.color.g,
                         l.color.b, l.outline.r, l.outline.g, l.outline.b, l.outline.a);
    return k + l.text;
}

// Paints a white glyph surface (ARGB8888) in `color` over straight-alpha RGBA pixels.
void Composite(std::vector<glm::vec4>& dst, int dw, int dh, SDL_Surface* glyphs, int x0, int y0,
               Color color) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        int dy = y0 + y;
        // Glyphs can reach past the buffer, whose sides are limited, so pixels outside it are
        // skipped.
        if (dy < 0 || dy >= dh) continue;
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= dw) continue;
            // Only the glyph's alpha is used, as its coverage. Coverage 0.5 in an opaque colour
            // over an existing alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            float a = ((row[x] >> 24) & 255) / 255.0f * color.a;
            if (a <= 0) continue;
            glm::vec4& d = dst[(size_t)dy * dw + dx];
            // Premultiplied "over", converted back at the end.
            glm::vec3 src = glm::vec3(color) * a;
            d = glm::vec4(src + glm::vec3(d) * (1 - a), a + d.a * (1 - a));
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

const TextRenderer::Painted* TextRenderer::Paint(const Label& l) {
    if (!open_ || l.text.empty() || l.box.x <= 0 || l.box.y <= 0) return nullptr;
    std::vector<TextRun> runs = l.rich ? ParseRichText(l.text, l.bold)
                                       : std::vector<TextRun>{TextRun{l.text, l.bold, {}, 0}};
    bool coloured =
        std::any_of(runs.begin(), runs.end(), [](const TextRun& r) { return r.color.has_value(); });
    // A colour tag or an outline can put several colours into one texture, and a tint on drawing
    // would change them all.
    bool tintable = !coloured && l.outline.a <= 0;
    std::string key = KeyOf(l, tintable);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    TextLayoutRequest q;
    q.runs = runs;
    q.px = l.px;
    q.pxPerUnit = l.pxPerUnit;
    q.box = l.box;
    q.alignment = l.alignment;
    q.bestFit = l.bestFit;
    FontMetrics m = Metrics();
    TextLayout layout = LayoutText(q, m);

    // The outline follows the size after shrinking: 28 gives 3 pixels (2.52 rounded), 10 gives 1.
    int outline = l.outline.a > 0 ? std::max(1, (int)std::lround(layout.px * 0.09f)) : 0;
    // Bounds of the placed runs.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& r : layout.runs) {
        // Runs of spaces paint nothing and do not widen the bounds. If there is nothing else, the
        // bounds stay inverted and the check below returns null.
        if (r.text.find_first_not_of(' ') == std::string::npos) continue;
        minX = std::min(minX, r.x);
        maxX = std::max(maxX, r.x + r.width);
        minY = std::min(minY, r.top);
        maxY = std::max(maxY, r.top + m.lineHeight(r.px));
    }
    if (maxX <= minX || maxY <= minY) return nullptr;
    // A margin of the outline plus a pixel leaves room for soft edges. With minX 10.2, maxX 50.6
    // and an outline of 3, x0 is 6 and w is 50. The origin may be negative, since a label can
    // stick out of its box.
    int x0 = (int)std::floor(minX) - outline - 1, y0 = (int)std::floor(minY) - outline - 1;
    int w = (int)std::ceil(maxX) + outline + 2 - x0, h = (int)std::ceil(maxY) + outline + 2 - y0;
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    std::vector<glm::vec4> px((size_t)w * h, glm::vec4(0));
    const SDL_Color white{255, 255, 255, 255};
    // Pass 0 paints the outlines of all runs before pass 1 fills any letters, so that an outline
    // cannot cover the letters of a neighbouring run. Without an outline, pass 0 is skipped.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        for (auto& r : layout.runs) {
            if (r.text.find_first_not_of(' ') == std::string::npos) continue;
            TTF_Font* f = Font(r.bold, r.px, pass == 0 ? outline : 0);
            if (!f) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
            if (!s) continue;
            Color c = tintable ? Colors::white : (r.color ? *r.color : l.color);
            if (pass == 0) c = l.outline;
            // The fill takes its alpha from a colour tag or is opaque; l.color.a does not go into
            // the texture.
            if (!tintable && pass == 1) c.a = r.color ? r.color->a : 1.0f;
            // An outlined glyph surface is larger by the outline on each side, so it moves up and
            // left by that much to surround the fill.
            int ox = pass == 0 ? -outline : 0;
            Composite(px, w, h, s, (int)std::lround(r.x) - x0 + ox,
                      (int)std::lround(r.top) - y0 + ox, c);
            SDL_FreeSurface(s);
        }
    }
    std::vector<Uint32> rgba((size_t)w * h);
    for (size_t i = 0; i < px.size(); ++i) {
        glm::vec4 p = px[i];
        // The buffer is premultiplied and the texture is not, so the colour is divided by alpha.
        // Untouched pixels have alpha 0 and skip the division.
        glm::vec3 c = p.a > 0 ? glm::vec3(p) / p.a : glm::vec3(0);
        auto b = [](float v) { return (Uint32)std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
        rgba[i] = (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(p.a);
    }
    SDL_Texture* tex = Draw2D::MakeTexture(renderer_, w, h, rgba.data());
    if (!tex) return nullptr;
    // Stored only once the texture exists, so a failed label leaves no entry and is tried again at
    // the next call.
    Painted& p = cache_[key];
    p.texture = tex;
    p.offset = {(float)x0, (float)y0};
    p.size = {(float)w, (float)h};
    p.tintable = tintable;
    p.px = layout.px;
    p.lastUsed = frame_;
    return &p;
}

void TextRenderer::BeginFrame(long frame) {
    frame_ = frame;
    // Checked on multiples of 30: a label last used at frame 20 is kept at 90 and dropped at 120,
    // after 100 frames.
    if (frame % 30 != 0) return;
    // Labels that change every frame (counters, timers) leave old textures behind.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame - it->second.lastUsed > 90) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}
