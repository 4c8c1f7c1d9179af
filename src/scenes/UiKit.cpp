/*
 * Builds the user interface in layers. MakeObject creates a game object and places it, MakeImage
 * and MakeLabel add a drawing component to such an object, and the panel, button, pill and title
 * functions combine those with fixed sprites, proportions and palette colours. A composite hangs
 * its icon or text under the image that forms its body, so placing the body places the whole. No
 * state is kept here: each call builds new objects, and the returned pointer is the caller's
 * handle on them.
 */
#include "scenes/UiKit.h"

#include "effects/BackdropBubbles.h"

namespace Ui {

// The float divisor keeps the fraction: a channel of 51 becomes 0.2, where whole-number division
// would give 0.
Color C(Palette::Rgba c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

GameObject* MakeObject(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size) {
    auto* o = GameObject::Create(name, parent);
    o->transform().SetRect(anchor, pos, size);
    return o;
}

Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite,
                 glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color) {
    auto* o = MakeObject(parent, name, anchor, pos, size);
    auto* img = o->AddComponent<Image>();
    // An empty sprite name skips the lookup, so the image keeps what its component starts with and
    // takes only the colour.
    if (!sprite.empty()) img->sprite(GetSprite(sprite));
    img->color(color);
    return img;
}

GameObject* MakeOverlayHolder(const std::string& rootName, const std::string& holderName) {
    GameObject* root = GameObject::Create(rootName);
    // Order 10 puts the overlay above canvases of a lower order. MakeScreen sets no order on its
    // own canvas.
    root->AddComponent<Canvas>()->sortingOrder(10);
    GameObject* holder = MakeObject(root, holderName, Anchor::Center, {0, 0}, {540, 960});
    // The 540 x 960 rectangle is only the starting size; stretching makes the holder follow the
    // root canvas instead.
    holder->transform().Stretch();
    return holder;
}

GameObject* MakeScreen(const std::string& name, bool decorations) {
    auto* canvas = GameObject::Create(name);
    canvas->AddComponent<Canvas>();
    auto* bg = MakeImage(canvas, "Background", "background", Anchor::Center, {0, 0}, {540, 960});
    bg->transform().Stretch();
    // The background covers the whole screen, so it must not be a target for touches.
    bg->raycastTarget(false);
    if (decorations) {
        struct Dot {
            glm::vec2 pos;
            float size;
            // Number of the bubble sprite: the first entry is a 90 unit "bubble_0", 200 units left
            // of the centre and 330 above it.
            int colour;
        } dots[] = {{{-200, 330}, 90, 0},  {{210, 250}, 60, 3}, {{-180, -300}, 70, 5},
                    {{200, -380}, 110, 1}, {{30, 420}, 40, 7},  {{-230, 40}, 44, 2}};
        // The component learns of the bubbles only through its list, so each one made in the loop
        // has to be pushed there.
        auto* keepClear = bg->gameObject()->AddComponent<BackdropBubbles>();
        int i = 0;
        for (auto& d : dots) {
            auto* img = MakeImage(bg->gameObject(), "Bubble" + std::to_string(i++),
                                  "bubble_" + std::to_string(d.colour), Anchor::Center, d.pos,
                                  {d.size, d.size}, Color(1, 1, 1, 0.35f));
            img->raycastTarget(false);
            keepClear->bubbles.push_back(img);
        }
    }
    return canvas;
}

Image* MakePanel(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                 glm::vec2 size) {
    auto* img = MakeImage(parent, name, "panel", anchor, pos, size);
    // Sliced drawing stretches the middle of the sprite and keeps its corners, so one sprite
    // serves cards of different sizes.
    img->type(Image::Type::Sliced);
    return img;
}

Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color, TextAnchor align,
                bool bold) {
    auto* o = MakeObject(parent, name, anchor, pos, size);
    auto* t = o->AddComponent<Text>();
    t->text(text);
    t->fontSize(fontSize);
    t->color(color);
    t->alignment(align);
    t->bold(bold);
    return t;
}

static const char* ButtonSprite(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::Primary:
            return "button";
        case ButtonStyle::Secondary:
            return "button_secondary";
        case ButtonStyle::Danger:
            return "button_danger";
        case ButtonStyle::Success:
            return "button_success";
    }
    // Reached only by a value outside the named styles, such as one made by a cast. With no
    // default case in the switch, a compiler can warn when a new style has no sprite.
    return "button";
}

Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                   glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, ButtonStyle style,
                   int fontSize) {
    auto* img = MakeImage(parent, name, ButtonSprite(style), anchor, pos, size);
    img->type(Image::Type::Sliced);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The label box is 24 units narrower and 16 lower than the button, so a 200 x 80 button gets a
    // 176 x 64 box. It sits 4 units above the centre.
    auto* t =
        MakeLabel(img->gameObject(), "Label", label, fontSize, Anchor::Center, {0, 4},
                  size - glm::vec2(24, 16), C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    t->outlineColor(Color(0, 0, 0, 0.25f));
    return b;
}

Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& icon,
                       glm::vec2 anchor, glm::vec2 pos, float size, ButtonStyle style) {
    auto* img = MakeImage(parent, name, ButtonSprite(style), anchor, pos, {size, size});
    img->type(Image::Type::Sliced);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The icon takes 58% of the button's side, so a 100 unit button gets a 58 unit icon.
    auto* ic = MakeImage(img->gameObject(), "Icon", icon, Anchor::Center, {0, 3},
                         {size * 0.58f, size * 0.58f});
    // The icon lies over the button's own image and must let touches through to it.
    ic->raycastTarget(false);
    ic->preserveAspect(true);
    return b;
}

Text* MakeCounterPill(GameObject* parent, const std::string& name, const std::string& icon,
                      glm::vec2 anchor, glm::vec2 pos) {
    auto* pill = MakeImage(parent, name, "pill", anchor, pos, {190, 64}, Color(1, 1, 1, 1));
    pill->type(Image::Type::Sliced);
    pill->raycastTarget(false);
    auto* ic = MakeImage(pill->gameObject(), "Icon", icon, Anchor::Left, {30, 0}, {54, 54});
    ic->raycastTarget(false);
    // With rectangles centred on their positions, the icon covers -92 to -38 from the pill's
    // centre and this box -38 to 82, so the two meet without overlapping. "00" stands there until
    // the caller sets a count on the returned text.
    auto* t = MakeLabel(pill->gameObject(), "Count", "00", 30, Anchor::Center, {22, 2}, {120, 50},
                        C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    return t;
}

Text* MakeCoinDisplay(GameObject* parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 pos) {
    return MakeCounterPill(parent, name, "coin", anchor, pos);
}

Text* MakeCardTitle(GameObject* card, const std::string& text, float y, int fontSize) {
    // The card needs its final size before this call, since the width is read once: a 460 unit
    // card gives a 300 unit title box.
    const float width = card->transform().sizeDelta().x - 160;
    return MakeLabel(card, "Title", text, fontSize, Anchor::Top, {0, y}, {width, fontSize * 1.5f},
                     C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
}

Text* MakeTitle(GameObject* parent, const std::string& name, const std::string& text,
                glm::vec2 anchor, glm::vec2 pos, int fontSize) {
    // The width is fixed at 500 units whatever the text, while the height follows the font: size
    // 64 gives 102.4.
    auto* t = MakeLabel(parent, name, text, fontSize, anchor, pos, {500, fontSize * 1.6f},
                        C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    // Alpha is given on the 0 to 255 scale here and C converts it, so 160 ends up at about 0.63.
    t->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 160)));
    return t;
}

}  // namespace Ui
