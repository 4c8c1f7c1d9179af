/*
 * Keeps a table from sprite names to painting functions, natural proportions and slicing kinds,
 * and answers size queries and paints canvases from it. The table is built once, on the first
 * lookup, and is read-only afterwards. The calls that take a single size turn it into a width and
 * height with the entry's aspect and hand over to their two-dimensional overloads, so describing
 * and painting a sprite start from the same dimensions. Unknown names are no error: they count as
 * square and unsliced and get a fallback picture.
 */
#include "content/art/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/art/SpriteDrawing.h"

namespace Art {

namespace {

enum class Slicing { kNone, kPanel, kButton };

struct Entry {
    float aspect = 1.0f;  // natural width / height
    Slicing slicing = Slicing::kNone;
    std::function<void(PixelCanvas&)> draw;
    int maxSide = 0;  // see SpriteInfo::maxSide
};

// The backdrop is two gradients: at this size, stretched, it looks no different.
constexpr int kSmoothSide = 256;

// The map sorts its keys, so the vector keeps the order of registration for listing. Fill both
// through Add, or a sprite can be drawn but not listed.
struct Registry {
    std::vector<std::string> names;
    std::map<std::string, Entry, std::less<>> entries;

    void Add(std::string name, Entry entry) {
        // This copy has to come before the move below, which empties the name. A repeated name
        // would be listed twice while the map kept its first entry.
        names.push_back(name);
        entries.emplace(std::move(name), std::move(entry));
    }
};

// Width over height: a button asked for at size 260 comes out 260 x 100.
constexpr float kButtonAspect = 2.6f;

Registry BuildRegistry() {
    Registry r;
    r.Add("panel", {1.0f, Slicing::kPanel, Draw::Panel});
    struct ButtonLook {
        const char* suffix;
        Rgba colour;
    };
    for (const ButtonLook& look :
         {ButtonLook{"", Palette::kPrimaryButton},
          ButtonLook{"_secondary", Palette::kSecondaryButton},
          ButtonLook{"_danger", Palette::kDanger}, ButtonLook{"_success", Palette::kSuccess}}) {
        // The painters outlive this loop and its temporary list, so they capture their own copy of
        // the colour, not a reference to the look.
        const Rgba c = look.colour;
        r.Add(
            std::string("button") + look.suffix,
            {kButtonAspect, Slicing::kButton, [c](PixelCanvas& p) { Draw::Button(p, c, false); }});
        r.Add(std::string("button") + look.suffix + "_pressed",
              {kButtonAspect, Slicing::kButton, [c](PixelCanvas& p) { Draw::Button(p, c, true); }});
    }
    r.Add("circle", {1.0f, Slicing::kNone, Draw::Circle});
    // The side limit is only reported, through DescribeSprite. MakeSprite paints at whatever size
    // it is given, so a caller that wants the small version must ask for it.
    r.Add("background", {540.0f / 960.0f, Slicing::kNone, Draw::Background, kSmoothSide});
    r.Add("pill", {190.0f / 64.0f, Slicing::kNone, Draw::Pill});
    r.Add("soft_dot", {1.0f, Slicing::kNone, Draw::SoftDot});
    r.Add("sparkle", {1.0f, Slicing::kNone, Draw::Sparkle});
    for (std::size_t i = 0; i < Palette::kAccentCount; ++i) {
        const Rgba c = Palette::kAccents[i];
        r.Add("bubble_" + std::to_string(i),
              {1.0f, Slicing::kNone, [c](PixelCanvas& p) { Draw::Bubble(p, c, false); }});
        r.Add("bubble_" + std::to_string(i) + "_pressed",
              {1.0f, Slicing::kNone, [c](PixelCanvas& p) { Draw::Bubble(p, c, true); }});
    }
    r.Add("pop_dent", {1.0f, Slicing::kNone, Draw::PopDent});
    for (std::size_t i = 0; i < Palette::kSwatchCount; ++i) {
        const int index = static_cast<int>(i);
        r.Add("mark_" + std::to_string(i),
              {1.0f, Slicing::kNone, [index](PixelCanvas& p) { Draw::ColourMark(p, index); }});
    }
    // A pop in greys, for pictures that tint it with their shape's colour.
    r.Add("pop_dome", {1.0f, Slicing::kNone, [](PixelCanvas& p) {
                           Draw::Bubble(p, Rgba{236, 236, 242, 255}, false);
                       }});
    r.Add("star", {1.0f, Slicing::kNone, Draw::Star});
    r.Add("coin", {1.0f, Slicing::kNone, Draw::Coin});
    r.Add("gift", {1.0f, Slicing::kNone, Draw::Gift});
    r.Add("chest", {1.0f, Slicing::kNone, [](PixelCanvas& p) { Draw::Chest(p, false); }});
    r.Add("chest_open", {1.0f, Slicing::kNone, [](PixelCanvas& p) { Draw::Chest(p, true); }});
    r.Add("chest_empty", {1.0f, Slicing::kNone, Draw::ChestEmpty});
    for (const char* icon : {"sound", "sound_off", "music", "music_off", "vibration",
                             "vibration_off", "settings", "back", "home", "play", "lock", "spin",
                             "shop", "close", "check", "bell", "shield", "down", "mail"}) {
        // The lambda captures a string of its own, which Draw::Icon receives each time the icon is
        // painted.
        const std::string base = icon;
        r.Add("icon_" + base,
              {1.0f, Slicing::kNone, [base](PixelCanvas& p) { Draw::Icon(p, base); }});
    }
    r.Add("logo_stack", {1.0f, Slicing::kNone, Draw::LogoStack});
    r.Add("plate_empty", {1.0f, Slicing::kNone, Draw::EmptyPlate});
    r.Add("pancake", {1.0f, Slicing::kNone, Draw::Pancake});
    r.Add("icon_pause", {1.0f, Slicing::kNone, Draw::PauseIcon});
    r.Add("level_tile", {1.0f, Slicing::kNone, Draw::LevelTile});
    for (int earned = 0; earned < 3; ++earned)
        r.Add("level_stars_" + std::to_string(earned),
              {2.0f, Slicing::kNone, [earned](PixelCanvas& p) { Draw::LevelStars(p, earned); }});
    // Narrower than tall, so the requested size becomes the height: size 200 gives a key of 44 x
    // 200.
    r.Add("piano_key_white",
          {0.22f, Slicing::kNone, [](PixelCanvas& p) { Draw::PianoKey(p, false, false); }});
    r.Add("piano_key_white_pressed",
          {0.22f, Slicing::kNone, [](PixelCanvas& p) { Draw::PianoKey(p, false, true); }});
    r.Add("piano_key_black",
          {0.26f, Slicing::kNone, [](PixelCanvas& p) { Draw::PianoKey(p, true, false); }});
    r.Add("piano_key_black_pressed",
          {0.26f, Slicing::kNone, [](PixelCanvas& p) { Draw::PianoKey(p, true, true); }});
    r.Add("wheel", {1.0f, Slicing::kNone, Draw::Wheel});
    r.Add("wheel_turning", {1.0f, Slicing::kNone, Draw::WheelTurning});
    r.Add("wheel_pointer", {1.0f, Slicing::kNone, Draw::WheelPointer});
    r.Add("toy_duel", {1.0f, Slicing::kNone, Draw::DuelBoard});
    return r;
}

const Registry& GetRegistry() {
    // Built on the first call, and the language runs the initialiser once even if several threads
    // arrive together. Being const, it never moves the entries that Find points to.
    static const Registry registry = BuildRegistry();
    return registry;
}

// Returns null for an unknown name; each caller supplies its own fallback. The pointer stays valid
// after the call because the table is never changed.
const Entry* Find(const std::string& name) {
    const Registry& r = GetRegistry();
    const auto it = r.entries.find(name);
    return it == r.entries.end() ? nullptr : &it->second;
}

// Fits the aspect into a box whose longer side is the size. With aspect 0.5625, size 256 gives 144
// x 256. Sizes below 1 count as 1, and the shorter side is held at 1 too, since a very narrow
// sprite could round to 0.
glm::ivec2 NaturalSize(const Entry* entry, int size) {
    const int s = std::max(size, 1);
    const float aspect = entry ? entry->aspect : 1.0f;
    if (aspect >= 1.0f) {
        return {s, std::max(1, static_cast<int>(std::lround(s / aspect)))};
    }
    return {std::max(1, static_cast<int>(std::lround(s * aspect))), s};
}

}  // namespace

std::vector<std::string> SpriteNames() {
    return GetRegistry().names;
}

bool IsKnownSprite(const std::string& name) {
    return Find(name) != nullptr;
}

SpriteInfo DescribeSprite(const std::string& name, int size) {
    const glm::ivec2 s = NaturalSize(Find(name), size);
    return DescribeSprite(name, s.x, s.y);
}

SpriteInfo DescribeSprite(const std::string& name, int width, int height) {
    const int w = std::max(width, 1);
    const int h = std::max(height, 1);
    const Entry* entry = Find(name);
    const Slicing slicing = entry ? entry->slicing : Slicing::kNone;
    // Sliced sprites get their whole description from the drawing code, because their borders
    // depend on the painted size. The plain description below leaves the borders at their
    // defaults.
    if (slicing == Slicing::kPanel) return Draw::PanelInfo(w, h);
    if (slicing == Slicing::kButton) return Draw::ButtonInfo(w, h);
    SpriteInfo info;
    info.width = w;
    info.height = h;
    info.maxSide = entry ? entry->maxSide : 0;
    return info;
}

PixelCanvas MakeSprite(const std::string& name, int size) {
    const glm::ivec2 s = NaturalSize(Find(name), size);
    return MakeSprite(name, s.x, s.y);
}

// The exact size wins over the natural aspect, so the painter must cope with any proportions. Zero
// or negative sides become 1, as in DescribeSprite, which keeps the two in step.
PixelCanvas MakeSprite(const std::string& name, int width, int height) {
    PixelCanvas canvas(std::max(width, 1), std::max(height, 1));
    if (const Entry* entry = Find(name)) {
        entry->draw(canvas);
    } else {
        Draw::Missing(canvas);
    }
    return canvas;
}

}  // namespace Art
