/*
 * Draws the current notification as a card that slides in from the top of the canvas. Draw splits
 * emoji out of the title and text lines, since they are shown as a picture and not as letters, and
 * the first one found gets a texture from the emoji font. Font and textures live in one shared
 * cache that is tied to a renderer and emptied by Release. Canvas y grows upwards, so lower rows
 * have smaller y.
 */
#include "platform/desktop/NotificationToastView.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/Letterbox.h"
#include "platform/desktop/UiDraw.h"
#include "platform/services/Log.h"
#include "platform/sim/NotificationToast.h"

namespace NotificationToastView {

namespace {
constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr float W = Letterbox::kCanvasWidth, H = Letterbox::kCanvasHeight;
constexpr float kSlideSeconds = 0.25f;

// The emoji font's pictures, one texture per code point, for the renderer they were made on.
struct EmojiCache {
    SDL_Renderer* renderer = nullptr;
    TTF_Font* font = nullptr;
    bool failed = false;
    std::map<uint32_t, SDL_Texture*> textures;
};
EmojiCache& Cache() {
    static EmojiCache c;
    return c;
}

bool IsEmoji(uint32_t cp) {
    // U+FE0F (emoji style selector) and U+200D (joiner) have no picture of their own, but count as
    // emoji here so that they leave the text too.
    return cp >= 0x1F000 || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0xFE0F || cp == 0x200D;
}

std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; a byte that fits no pattern is taken
        // as one code point by itself. E2 98 80 has length 3 and yields 0x2, then 0x98, then
        // 0x2600.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        // The bound on s.size() keeps a sequence cut off at the end of the string from reading
        // past it.
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

// The reverse of Decode: the value's size picks one to four bytes. U+00B7 becomes C2 B7.
std::string Encode(const std::vector<uint32_t>& cps) {
    std::string s;
    for (uint32_t cp : cps) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

// The text without its emoji (they are drawn as pictures) and the emoji found, in order.
std::string SplitEmoji(const std::string& text, std::vector<uint32_t>& emoji) {
    std::vector<uint32_t> rest;
    for (uint32_t cp : Decode(text)) {
        if (!IsEmoji(cp))
            rest.push_back(cp);
        else if (cp != 0xFE0F && cp != 0x200D)
            emoji.push_back(cp);
    }
    std::string s = Encode(rest);
    // Taking an emoji out can leave a space at the edge: a gift picture followed by " Ready"
    // becomes "Ready". Text of nothing but spaces becomes empty.
    size_t a = s.find_first_not_of(" "), b = s.find_last_not_of(" ");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

SDL_Texture* EmojiTexture(SDL_Renderer* renderer, uint32_t cp) {
    EmojiCache& c = Cache();
    if (c.renderer != renderer) {
        c.textures.clear();  // made on a renderer that is gone
        c.renderer = renderer;
    }
    if (auto it = c.textures.find(cp); it != c.textures.end()) return it->second;
    // The font is opened at the first emoji needed. A failure is remembered, so the error is
    // logged once and not on each frame, until Release resets it.
    if (!c.font && !c.failed) {
        if (!TTF_WasInit() && TTF_Init() != 0) c.failed = true;
        // The colour font holds one bitmap size; the nearest is picked.
        if (!c.failed) c.font = TTF_OpenFont(kEmojiFont, 109);
        if (!c.font) {
            c.failed = true;
            Debug::LogErrorf("Emoji font {}: {} (install fonts-noto-color-emoji)", kEmojiFont,
                             TTF_GetError());
        }
    }
    SDL_Texture* tex = nullptr;
    if (c.font) {
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(c.font, cp, SDL_Color{255, 255, 255, 255})) {
            tex = SDL_CreateTextureFromSurface(renderer, s);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
        }
    }
    // A null is stored as well, so a glyph that cannot be drawn is not tried again every frame.
    c.textures[cp] = tex;
    return tex;
}

// Slides down from above the window in its first quarter second.
float SlideOffset(float elapsed) {
    float t = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
    // Eases out, quick at first and slow at the end. With a card height of 132 the offset is 156
    // at the start, 39 after 0.125 s and 0 from 0.25 s on; 156 puts the card's lower edge 10 units
    // above the canvas.
    float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return (1.0f - eased) * (Card().height + 24.0f);
}
}  // namespace

Rect Card() {
    return {14, H - 14 - 132, W - 28, 132};
}

bool HitTest(glm::vec2 p) {
    // Tests the resting place of the card, also while it is still sliding in.
    return NotificationToast::current().has_value() && Card().Contains(p);
}

void Draw(RenderContext& ctx) {
    const auto& toast = NotificationToast::current();
    if (!toast) return;
    using UiDraw::Pal;
    Rect card = Card();
    // The parts below are placed relative to this shifted card, so they slide along with it.
    card.y += SlideOffset(toast->elapsed);
    UiDraw::SpriteRect(ctx, "panel", card, Colors::white, true);

    std::vector<uint32_t> emoji;
    // The title goes first, so its emoji is preferred over those of the text for the picture.
    std::string title = SplitEmoji(toast->notification.title, emoji);
    std::string text = toast->notification.text;
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        size_t nl = text.find('\n', from);
        // For the last line nl is npos, and substr cuts the oversized length down to the rest of
        // the string. An empty text still gives one empty line.
        lines.push_back(SplitEmoji(text.substr(from, nl - from), emoji));
        if (nl == std::string::npos) break;
        from = nl + 1;
    }

    // The game's icon and the name line, as a phone's shade shows them.
    Rect icon{card.x + 18, card.y + card.height - 44, 28, 28};
    UiDraw::SpriteRect(ctx, "logo_stack", icon, Colors::white);
    UiDraw::TextRect(ctx, title + "  \u00b7  now", {icon.x + 36, icon.y, 300, 28}, 18, true,
                     Pal(Palette::kTextDark, 0.7f), TextAnchor::MiddleLeft);

    float textX = card.x + 22;
    if (!emoji.empty()) {
        Rect pic{card.x + 20, card.y + 18, 64, 64};
        if (SDL_Texture* tex = EmojiTexture(ctx.renderer, emoji.front())) {
            int w = 0, h = 0;
            SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
            TexRegion r{tex, 0, 0, (float)w, (float)h, w, h};
            Draw2D::Textured(ctx, r, Quad::FromRect(pic.x, pic.y, pic.width, pic.height),
                             Colors::white);
        }
        // The text moves right whenever there is an emoji, even if its texture could not be made.
        // It then starts 98 units into the card instead of 22.
        textX = pic.x + pic.width + 14;
    }
    float textW = card.x + card.width - 18 - textX;
    float y = card.y + 56;
    // Two lines fit: the first starts 56 units above the card's lower edge, the second at 22.
    // Further lines are not drawn.
    for (size_t i = 0; i < lines.size() && i < 2; ++i) {
        UiDraw::TextRect(ctx, lines[i], {textX, y, textW, 32}, i == 0 ? 18 : 19, i == 0,
                         i == 0 ? Pal(Palette::kTextDark) : Pal(Palette::kPrimaryButton),
                         TextAnchor::MiddleLeft);
        y -= 34;
    }
}

void Release() {
    EmojiCache& c = Cache();
    for (auto& [cp, tex] : c.textures)
        if (tex) SDL_DestroyTexture(tex);
    c.textures.clear();
    c.renderer = nullptr;
    if (c.font) TTF_CloseFont(c.font);
    c.font = nullptr;
    // Lets the next Draw try the font again.
    c.failed = false;
}

}  // namespace NotificationToastView
