/*
 * Assembles the small pictures and overlays of the shop from sprites and labels: toy icons, price
 * tags, the NEW badge, the purchase notice and the unlock banner. MakeToyIcon picks a drawing
 * function by purchase id, and these place their pieces as fractions of the icon's size around its
 * centre, so an icon scales as a whole. Pieces made later lie over earlier ones, which makes the
 * order of calls part of the picture. The notice and the banner start hidden, and their components
 * keep pointers to the parts they need.
 */
#include "scenes/ShopParts.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "rewards/PurchaseNotice.h"
#include "rewards/UnlockMoment.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"

using namespace Ui;

namespace ShopParts {

namespace {

// The colour pop board's own colour for the shape.
Color ShapeColour(const char* shape) {
    // Searches the board's shapes by name, so icon and board share one colour table; a name that
    // isn't found gives white.
    for (int i = 0; i < Scenes::kColorPopShapeCount; ++i)
        if (Scenes::ColorPopShapeName(i) == shape) return C(Scenes::ColorPopShapeColour(i));
    return Colors::white;
}

// Presses are turned off for each piece, so the picture doesn't take them from a button beneath
// it.
Image* Piece(GameObject* parent, const std::string& name, const std::string& sprite, glm::vec2 pos,
             glm::vec2 size, Color color) {
    Image* img = MakeImage(parent, name, sprite, Anchor::Center, pos, size, color);
    img->raycastTarget(false);
    return img;
}

void BubbleSheet(GameObject* icon, float s) {
    const float cell = s * 0.34f;
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Row plus column runs from 0 to 4, so the test holds just for a sum of 1: Bubble1
            // (top middle) and Bubble3 (middle left) are shown pressed.
            const bool popped = (row + col) % 4 == 1;
            Piece(icon, "Bubble" + std::to_string(n++), popped ? "bubble_6_pressed" : "bubble_6",
                  {(col - 1) * cell, (1 - row) * cell}, glm::vec2(cell * 0.96f), Colors::white);
        }
}

// Small pop buttons on a shape, in the shape's colour.
void Dimples(GameObject* icon, float s, Color colour, std::initializer_list<glm::vec2> at) {
    int n = 0;
    // Points are fractions of the icon size: at s = 100, {-0.24, 0} puts a dome 22 wide at 24 left
    // of the centre.
    for (glm::vec2 p : at)
        Piece(icon, "Pop" + std::to_string(n++), "pop_dome", p * s, glm::vec2(s * 0.22f), colour);
}

void Circle(GameObject* icon, float s) {
    const Color c = ShapeColour("Circle");
    Piece(icon, "Shape", "circle", {0, 0}, glm::vec2(s * 0.92f), c);
    // Neighbouring domes are 0.24 apart and 0.22 wide, so they don't touch, and the outer ones
    // reach 0.35, inside the disc's radius of 0.46.
    Dimples(icon, s, c, {{0, 0}, {-0.24f, 0}, {0.24f, 0}, {0, 0.24f}, {0, -0.24f}});
}

void Square(GameObject* icon, float s) {
    const Color c = ShapeColour("Square");
    Piece(icon, "Shape", "", {0, 0}, glm::vec2(s * 0.8f), c);
    Dimples(icon, s, c, {{-0.2f, 0.2f}, {0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, -0.2f}});
}

void Heart(GameObject* icon, float s) {
    // A square on its corner with a round lobe on each upper side.
    const float side = s * 0.56f;
    const glm::vec2 centre{0, -s * 0.08f};
    const Color c = ShapeColour("Heart");
    Image* sq = Piece(icon, "Shape", "", centre, glm::vec2(side), c);
    sq->transform().localEulerAngles({0, 0, 45});
    // Each lobe is centred on the middle of an upper side, which lies side / 2 from the centre
    // along a diagonal, hence side / (2 * sqrt(2)) in x and in y. At s = 100 the side is 56 and
    // off is about 19.8, so the lobes sit at x = ±19.8, y = 11.8. Their diameter equals the side,
    // so they join it without a step.
    const float off = side / (2.0f * std::sqrt(2.0f));
    Piece(icon, "LobeLeft", "circle", centre + glm::vec2(-off, off), glm::vec2(side), c);
    Piece(icon, "LobeRight", "circle", centre + glm::vec2(off, off), glm::vec2(side), c);
    Dimples(icon, s, c, {{-0.17f, 0.12f}, {0.17f, 0.12f}, {0, -0.12f}});
}

void Flower(GameObject* icon, float s) {
    const Color c = ShapeColour("Flower");
    const float r = s * 0.27f;
    for (int i = 0; i < 6; ++i) {
        // Petals stand 60 degrees apart, which puts neighbouring centres r = 0.27 s from each
        // other; at 0.4 s wide they overlap and leave no gaps.
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        Piece(icon, "Petal" + std::to_string(i), "circle", {r * std::cos(a), r * std::sin(a)},
              glm::vec2(s * 0.4f), c);
    }
    // Made after the petals so that it covers where they meet, and darkened to 86% so that it and
    // the dome on top stand out in the same hue.
    Piece(icon, "Centre", "circle", {0, 0}, glm::vec2(s * 0.36f), Color{glm::vec3(c) * 0.86f, 1});
    Dimples(icon, s, c, {{0, 0}});
}

void TwoButtons(GameObject* icon, float s) {
    // The base comes first to lie under both buttons. They are 0.44 wide at ±0.23, which leaves a
    // gap of 0.02 between them.
    Piece(icon, "Base", "", {0, 0}, {s * 0.96f, s * 0.56f}, C(Palette::kAccents[7]));
    Piece(icon, "Left", "bubble_0", {-s * 0.23f, 0}, glm::vec2(s * 0.44f), Colors::white);
    Piece(icon, "Right", "bubble_5", {s * 0.23f, 0}, glm::vec2(s * 0.44f), Colors::white);
}

void Keys(GameObject* icon, float s) {
    const float w = s * 0.22f, h = s * 0.84f;
    // Subtracting 1.5 centres the four keys: they stand at -1.5, -0.5, 0.5 and 1.5 key widths.
    for (int i = 0; i < 4; ++i)
        Piece(icon, "White" + std::to_string(i), "piano_key_white", {(i - 1.5f) * w, 0},
              {w * 0.96f, h}, Colors::white);
    // Black keys sit on the joints between white keys, at -1, 0 and 1 key widths, and are made
    // later to lie on top. Leaving out the middle joint makes the white keys D, E, F and G.
    for (int i = 0; i < 3; ++i) {
        if (i == 1) continue;  // no black key between E and F
        Piece(icon, "Black" + std::to_string(i), "piano_key_black", {(i - 1.0f) * w, h * 0.2f},
              {w * 0.6f, h * 0.58f}, Colors::white);
    }
}

}  // namespace

GameObject* MakeToyIcon(GameObject* parent, const std::string& purchaseId, glm::vec2 pos,
                        float size) {
    // The holder is made before the id is looked at, so an unknown id still returns an object,
    // just with no picture in it.
    GameObject* icon = MakeObject(parent, "Icon", Anchor::Center, pos, glm::vec2(size));
    const std::string prefix = "ColorPop_";
    if (purchaseId == "Bubble") {
        BubbleSheet(icon, size);
    } else if (purchaseId == "TwoButtons") {
        TwoButtons(icon, size);
    } else if (purchaseId == "Piano") {
        Keys(icon, size);
    } else if (purchaseId == "Duel") {
        Piece(icon, "Picture", "toy_duel", {0, 0}, glm::vec2(size), Colors::white);
    } else if (purchaseId.rfind(prefix, 0) == 0) {
        // The 9 is the length of the prefix and must change with it. "ColorPop_2" gives index 2,
        // and text that isn't a number gives 0. A shape without its own drawing below falls back
        // to the circle.
        const std::string shape = Scenes::ColorPopShapeName(std::atoi(purchaseId.c_str() + 9));
        if (shape == "Square")
            Square(icon, size);
        else if (shape == "Heart")
            Heart(icon, size);
        else if (shape == "Flower")
            Flower(icon, size);
        else
            Circle(icon, size);
    }
    return icon;
}

GameObject* MakePriceTag(GameObject* parent, glm::vec2 pos, glm::vec2 size, bool lock,
                         glm::vec2 lockAt) {
    Image* pill = MakeImage(parent, "PriceTag", "pill", Anchor::Center, pos, size);
    pill->type(Image::Type::Sliced);
    pill->raycastTarget(false);
    GameObject* tag = pill->gameObject();
    const float h = size.y;
    // Coin and price are laid out from the tag's height. For a tag of 120 by 40 the coin covers
    // about -52 to -24 and the price label -24 to 52. The label starts empty, so the caller has to
    // fill in the price.
    Piece(tag, "Coin", "coin", {-size.x * 0.5f + h * 0.55f, 0}, glm::vec2(h * 0.72f),
          Colors::white);
    MakeLabel(tag, "Price", "", static_cast<int>(h * 0.56f), Anchor::Center, {h * 0.35f, 1},
              {size.x - h * 1.1f, h * 0.8f}, C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    if (lock) Piece(tag, "Lock", "icon_lock", lockAt, {34, 34}, C(Palette::kTextDark));
    return tag;
}

GameObject* MakeNewBadge(GameObject* parent, glm::vec2 pos) {
    Image* badge =
        MakeImage(parent, "New", "pill", Anchor::Center, pos, {70, 30}, C(Palette::kDanger));
    badge->type(Image::Type::Sliced);
    badge->raycastTarget(false);
    MakeLabel(badge->gameObject(), "Label", "NEW", 17, Anchor::Center, {0, 1}, {60, 24},
              C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    return badge->gameObject();
}

PurchaseNotice* MakeNotice(GameObject* canvas) {
    Image* card = MakeImage(canvas, "Notice", "pill", Anchor::Bottom, {0, 190}, {440, 70},
                            C(Palette::kTextDark));
    card->type(Image::Type::Sliced);
    card->raycastTarget(false);
    // The component sits on the card itself, so it is switched off together with the card below.
    auto* notice = card->gameObject()->AddComponent<PurchaseNotice>();
    notice->label = MakeLabel(card->gameObject(), "Label", "", 28, Anchor::Center, {0, 2},
                              {400, 54}, C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    card->gameObject()->SetActive(false);
    return notice;
}

UnlockMoment* MakeUnlockMoment(GameObject* canvas, const std::string& name) {
    GameObject* holder = MakeObject(canvas, "Unlocked", Anchor::Center, {0, 0}, {540, 960});
    holder->transform().Stretch();
    // Unlike the notice, this component sits on a holder that stays active; just the banner under
    // it is hidden, so the component can switch it on itself.
    auto* moment = holder->AddComponent<UnlockMoment>();
    Image* ribbon =
        MakeImage(holder, "Banner", "pill", Anchor::Center, {0, 40}, {440, 170}, C(Palette::kGold));
    ribbon->type(Image::Type::Sliced);
    ribbon->raycastTarget(false);
    GameObject* b = ribbon->gameObject();
    // Centred 36 above the ribbon's top edge, so the star sticks out over it.
    MakeImage(b, "Star", "star", Anchor::Top, {0, 36}, {96, 96})->raycastTarget(false);
    Text* heading = MakeLabel(b, "Heading", "Unlocked!", 52, Anchor::Center, {0, 6}, {400, 70},
                              C(Palette::kTextLight), TextAnchor::MiddleCenter, true);
    heading->outlineColor(C(Palette::WithAlpha(Palette::kTextDark, 200)));
    heading->raycastTarget(false);
    moment->nameText = MakeLabel(b, "Name", name, 28, Anchor::Center, {0, -48}, {400, 40},
                                 C(Palette::kTextDark), TextAnchor::MiddleCenter, true);
    moment->nameText->raycastTarget(false);
    moment->banner = b;
    b->SetActive(false);
    return moment;
}

}  // namespace ShopParts
