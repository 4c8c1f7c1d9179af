/*
 * Builds the colour popping toy: four shapes made of base pieces and pop buttons, a tray of colour
 * swatches and the chrome, all handed to a Fidget_Controller. Shapes() works out the geometry as
 * plain data, and BuildShape turns one entry into objects and lists their renderers in a
 * ShapeTint. A shape's number is its position in that list, and the name, colour and purchase id
 * functions use the same number, so the orders must agree.
 */
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "ads/AdManagerObject.h"
#include "effects/ColourMarks.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "scenes/ToyProps.h"
#include "scenes/ToyScenes.h"
#include "scenes/UiKit.h"
#include "toys/Fidget_Controller.h"
#include "toys/ShapeTint.h"
#include "toys/ToyBoard.h"

using namespace Ui;

namespace {

constexpr float kThickness = 0.3f;  // of the base
constexpr float kSpacing = 0.78f;   // between button centres
constexpr float kButton = 0.64f;    // button diameter
constexpr float kEdge = 0.04f;      // base showing around the outermost buttons
const glm::vec3 kShapesAt{0.0f, 0.05f, 0.0f};

// One piece of a shape's base: a disc or a rounded square, lying in the screen plane.
struct Piece {
    bool round = true;
    glm::vec2 centre{0};
    float size = 1;   // diameter or side
    float angle = 0;  // degrees about the view axis
};

struct ShapeDef {
    const char* name;
    std::vector<Piece> pieces;    // the first is the base on the shape's own object
    std::vector<glm::vec2> pops;  // button centres
    int tint;                     // its first colour, a swatch
};

// Whether a button centred at p fits on the piece with `margin` of base around it.
bool Fits(const Piece& piece, glm::vec2 p, float margin) {
    glm::vec2 q = p - piece.centre;
    if (piece.round) return glm::length(q) <= piece.size * 0.5f - margin;
    // Turns the point back by the piece's angle, so the square can be tested as if it stood
    // upright.
    const float a = glm::radians(-piece.angle);
    q = {q.x * std::cos(a) - q.y * std::sin(a), q.x * std::sin(a) + q.y * std::cos(a)};
    // The rounded pad's corners have a radius of 0.15 of its side.
    const float radius = piece.size * 0.15f, half = piece.size * 0.5f;
    // How far the point lies outside the inner square that remains without the rounded rim; zero
    // on an axis where it is within. For the side of 4.9 the inner square reaches 1.715 and the
    // radius is 0.735. With a margin of 0.36 a button may go 0.375 beyond it, so 2.09 along a
    // straight side, which equals 2.45 - 0.36.
    const glm::vec2 corner = glm::max(glm::abs(q) - glm::vec2(half - radius), glm::vec2(0));
    if (radius > margin) return glm::length(corner) <= radius - margin;
    // A margin as large as the corner radius or larger uses up the rounding, and what is left to
    // fit in is a plain square.
    return std::abs(q.x) <= half - margin && std::abs(q.y) <= half - margin;
}

// Zero degrees points right and 90 points up, turning anticlockwise.
glm::vec2 Polar(float radius, float degrees) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), radius * std::sin(a)};
}

// Rings of buttons round a centre button, each ring one spacing further out.
std::vector<glm::vec2> Rings(int rings) {
    // Ring r holds 6 * r buttons, which keeps neighbours at least one spacing apart. Three rings
    // give 1 + 6 + 12 + 18 = 37 buttons. The outermost centres lie at 2.34, so with half a button
    // and the edge they need 2.70 of the circle's 2.75 radius.
    std::vector<glm::vec2> out{{0, 0}};
    for (int r = 1; r <= rings; ++r)
        for (int k = 0; k < 6 * r; ++k)
            out.push_back(Polar(r * kSpacing, 90.0f + 360.0f * k / (6 * r)));
    return out;
}

std::vector<glm::vec2> Grid(int n) {
    // Starts at the top left and goes row by row. For n = 6 the outer centres are at 2.5 * 0.78 =
    // 1.95 from the middle.
    std::vector<glm::vec2> out;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            out.push_back({(col - (n - 1) * 0.5f) * kSpacing, ((n - 1) * 0.5f - row) * kSpacing});
    return out;
}

// A honeycomb over the pieces, where a button fits.
std::vector<glm::vec2> Honeycomb(const std::vector<Piece>& pieces, float yOffset) {
    std::vector<glm::vec2> out;
    const float margin = kButton * 0.5f + kEdge;
    // The height of a triangle with equal sides of one spacing, about 0.675. Together with the
    // half step sideways it puts neighbours in the next row at the same 0.78 as those beside a
    // button.
    const float rowStep = kSpacing * std::sqrt(3.0f) * 0.5f;
    for (int row = 6; row >= -6; --row) {
        for (int col = -6; col <= 6; ++col) {
            // Odd rows are shifted by half a spacing. The bit test also gives 1 for negative odd
            // rows, where row % 2 would give -1 and shift them the other way.
            const glm::vec2 p{(col + (row & 1) * 0.5f) * kSpacing, row * rowStep + yOffset};
            for (const Piece& piece : pieces) {
                if (Fits(piece, p, margin)) {
                    out.push_back(p);
                    // Where pieces overlap, a button may fit on several; stopping at the first
                    // keeps it from being added twice. A button has to fit on one piece alone, so
                    // one that only the joined pieces could carry is left out.
                    break;
                }
            }
        }
    }
    return out;
}

std::vector<ShapeDef> Shapes() {
    std::vector<ShapeDef> shapes;
    shapes.push_back({"Circle", {{true, {0, 0}, 5.5f, 0}}, Rings(3), 17});
    shapes.push_back({"Square", {{false, {0, 0}, 4.9f, 0}}, Grid(6), 8});
    // A heart: a square on its corner with a disc on each upper side.
    const float side = 3.2f, lift = 0.0732f * side, half = side / (2.0f * std::sqrt(2.0f));
    // The discs have the square's side as diameter and sit on the middles of its two upper sides:
    // half = 1.13 is 1.6, half a side, split over x and y at 45 degrees. The lift of 0.234 centres
    // the whole: without it the heart would reach 2.73 up but 2.26 down, with it about 2.5 both
    // ways, not counting the rounded corner.
    ShapeDef heart{"Heart",
                   {{false, {0, -lift}, side, 45},
                    {true, {-half, -lift + half}, side, 0},
                    {true, {half, -lift + half}, side, 0}},
                   {},
                   0};
    // The buttons are derived from the pieces, so this must follow them. The offset slides the
    // honeycomb up or down over the heart to choose which places fit.
    heart.pops = Honeycomb(heart.pieces, 0.45f);
    shapes.push_back(heart);
    // A flower: a middle disc with a ring of buttons, and six petals of three buttons each.
    ShapeDef flower{"Flower", {{true, {0, 0}, 2.2f, 0}}, Rings(1), 14};
    // Petals stand at 90, 150, 210 degrees and so on, in line with the inner ring. The three
    // buttons of a petal lie 0.78 / sqrt(3) = 0.45 from its middle, which makes them one spacing
    // apart. That gives 7 + 18 = 25 buttons.
    for (int k = 0; k < 6; ++k) {
        const float axis = 90.0f + 60.0f * k;
        const glm::vec2 centre = Polar(1.85f, axis);
        flower.pieces.push_back({true, centre, 2.2f, 0});
        for (float turn : {0.0f, 120.0f, 240.0f})
            flower.pops.push_back(centre + Polar(kSpacing / std::sqrt(3.0f), axis + turn));
    }
    shapes.push_back(flower);
    return shapes;
}

glm::quat PieceRotation(const Piece& piece) {
    // The meshes stand along y; turned onto the view axis, then about it.
    return glm::angleAxis(glm::radians(piece.angle), glm::vec3(0, 0, 1)) *
           glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
}

void PlacePiece(Transform& t, const Piece& piece) {
    t.localPosition({piece.centre, 0.0f});
    t.localRotation(PieceRotation(piece));
    // Scale acts before rotation, so the thickness goes on y, the mesh's standing axis, which the
    // rotation then turns towards the viewer.
    t.localScale({piece.size, kThickness, piece.size});
}

MeshRenderer* AddBase(GameObject* o, const Piece& piece, Color c) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh(piece.round ? MeshKind::Cylinder : MeshKind::RoundedPad);
    r->material().color(c);
    return r;
}

// A child that undoes its parent's placement, so what is under it lies in the shapes' frame.
GameObject* MakeUnplaced(GameObject* parent, const std::string& name) {
    auto* o = GameObject::Create(name, parent);
    // Reads the parent's placement as it is now, so it must be set first and left alone
    // afterwards. No scale may be zero, or the matrix has no inverse.
    const Transform& t = parent->transform();
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                            glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    const glm::mat4 inv = glm::inverse(local);
    glm::mat3 a(inv);
    // The lengths of the columns are the inverse's scale, and dividing by them leaves a pure
    // rotation. This works for a piece because its x and z scales are equal; unequal ones with a
    // slanted angle would give a shear, which position, rotation and scale cannot express.
    const glm::vec3 scale{glm::length(a[0]), glm::length(a[1]), glm::length(a[2])};
    o->transform().localPosition(glm::vec3(inv[3]));
    o->transform().localRotation(
        glm::quat_cast(glm::mat3(a[0] / scale.x, a[1] / scale.y, a[2] / scale.z)));
    o->transform().localScale(scale);
    return o;
}

void BuildShape(GameObject* parent, const ShapeDef& def) {
    const Color tint = C(Palette::kSwatches[static_cast<size_t>(def.tint)]);
    auto* shape = GameObject::Create(def.name, parent);
    // The first piece is placed on the shape's own object, so that object is squashed and turned.
    // The rest therefore goes under Frame, which cancels this out.
    PlacePiece(shape->transform(), def.pieces.front());
    AddBase(shape, def.pieces.front(), tint);
    auto* look = shape->AddComponent<ShapeTint>();

    GameObject* frame = MakeUnplaced(shape, "Frame");
    // Starts at 1 because the first piece is already on the shape itself. That renderer is not
    // listed in parts, which takes only those on child objects.
    for (size_t i = 1; i < def.pieces.size(); ++i) {
        auto* piece = GameObject::Create("Base_" + std::to_string(i), frame);
        PlacePiece(piece->transform(), def.pieces[i]);
        look->parts.push_back(AddBase(piece, def.pieces[i], tint));
    }

    int n = 0;
    for (glm::vec2 p : def.pops) {
        // Half the thickness towards the viewer puts the button on the base's front face. Cap and
        // hollow both start in the shape's colour.
        ToyProps::PopButton b = ToyProps::MakePopButton(
            frame, "Pop_" + std::to_string(n++), {p, -kThickness * 0.5f}, kButton, tint, tint);
        look->parts.push_back(b.cap);
        look->hollows.push_back(b.hollow);
        // The colour-blind mark lies on the cap's face, so it goes down with a pressed pop.
        auto* mark = GameObject::Create("Mark", b.cap->gameObject());
        mark->transform().localPosition({0, 0, -0.52f});
        auto* markLook = mark->AddComponent<SpriteRenderer>();
        markLook->size(glm::vec2(0.5f));
        look->marks.push_back(markLook);
    }
    // Shapes are built switched off, and nothing here turns one on; the board is handed their
    // parent.
    shape->SetActive(false);
}

}  // namespace

// The names must keep the order of Shapes(). A number out of range gives an empty name, which
// BuildColorPop replaces with a general title.
std::string Scenes::ColorPopShapeName(int shape) {
    static const char* names[kColorPopShapeCount] = {"Circle", "Square", "Heart", "Flower"};
    return shape >= 0 && shape < kColorPopShapeCount ? names[shape] : "";
}

Palette::Rgba Scenes::ColorPopShapeColour(int shape) {
    // The list is worked out once, on the first call, and then kept, since building it includes
    // the honeycomb search. A number out of range falls back to swatch 0.
    static const std::vector<ShapeDef> shapes = Shapes();
    const size_t swatch = shape >= 0 && shape < kColorPopShapeCount
                              ? static_cast<size_t>(shapes[static_cast<size_t>(shape)].tint)
                              : 0;
    return Palette::kSwatches[swatch];
}

std::string Scenes::ColorPopPurchaseId(int shape) {
    return "ColorPop_" + std::to_string(shape);
}

void Scenes::BuildColorPop() {
    AuthorAdManager();
    ToyProps::MakePopSounds();
    ToyProps::MakeToyCamera();

    auto* shapes = GameObject::Create("Shapes");
    shapes->transform().localPosition(kShapesAt);
    // Shapes become children in list order, so the child index is the shape's number.
    for (const ShapeDef& def : Shapes()) BuildShape(shapes, def);

    GameObject* canvas = ToyProps::MakeOverlayCanvas();
    auto* tray = MakePanel(canvas, "SwatchTray", Anchor::Bottom, {0, 112}, {524, 140});
    tray->raycastTarget(false);
    auto* swatches = MakeObject(canvas, "Swatches", Anchor::Bottom, {0, 112}, {500, 108});
    auto* trayMarks = swatches->AddComponent<ColourMarks>();
    for (int i = 0; i < Fidget_Controller::kSwatches; ++i) {
        // Ten to a row, with x from -220.5 to 220.5. The first ten are in the upper row and the
        // others in the lower one, so there is room for 20; number 20 would land on top of number
        // 10.
        const glm::vec2 pos{(i % 10 - 4.5f) * 49.0f, i < 10 ? 27.0f : -27.0f};
        auto* img = MakeImage(swatches, "Swatch_" + std::to_string(i), "circle", Anchor::Center,
                              pos, {42, 42}, Color(1, 1, 1, 0.4f));
        // The swatches get a button but no handler or palette colour here; the board receives both
        // the tray and the colours below.
        img->gameObject()->AddComponent<Button>();
        Image* mark = MakeImage(img->gameObject(), "Mark", "mark_" + std::to_string(i),
                                Anchor::Center, {0, 0}, {24, 24});
        mark->raycastTarget(false);
        trayMarks->marks.push_back(mark->gameObject());
    }
    MakeLabel(canvas, "Hint", "Tap a colour to paint the shape", 22, Anchor::Bottom, {0, 200},
              {460, 34}, C(Palette::kTextLight));

    auto* boardObj = GameObject::Create("Board");
    auto* board = boardObj->AddComponent<Fidget_Controller>();
    const int selected = ToyBoard::SelectedShape();
    board->PurchaseId = ColorPopPurchaseId(selected);
    board->figitsParent = &shapes->transform();
    board->ColorParent = &swatches->transform();
    // Keeps the palette's order, so a colour's position here is also the swatch number that the
    // shapes' tints refer to.
    for (const Palette::Rgba& c : Palette::kSwatches) board->color.push_back(C(c));

    const std::string name = ColorPopShapeName(selected);
    ToyProps::Chrome chrome =
        ToyProps::MakeChrome(canvas, name.empty() ? "Colour Pop" : name + " Pop", "All popped!",
                             "Every button is pressed.");
    ToyProps::WireChrome(chrome, board, "Fidget_Controller", &Fidget_Controller::ReFreshAll,
                         "ReFreshAll", false);
}
