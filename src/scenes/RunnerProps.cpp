#include "scenes/RunnerProps.h"

#include <array>
#include <cmath>
#include <vector>

#include "effects/ColourMarks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Tween.h"
#include "runner/CollectableItem.h"
#include "runner/FinalPatch.h"
#include "runner/GirlAnimation.h"
#include "runner/Ground.h"
#include "runner/GroundPatch.h"
#include "runner/Item.h"
#include "runner/Plate.h"
#include "runner/TriggerCaller.h"
#include "scenes/UiKit.h"

using Ui::C;

namespace RunnerProps {

namespace {

constexpr float kPatchLength = 11.0f;
constexpr int kRows = 10;  // an even count keeps the checks running on across patches
constexpr float kRowLength = kPatchLength / kRows;
// Where the girl waits on the end patch, a few steps past the finish line.
constexpr float kPodiumZ = 7.5f;
// Drawing orders: the floor first, then what lies flat on it, then what stands.
constexpr int kFloorOrder = -2;
constexpr int kDecalOrder = -1;
constexpr int kStackOrder = 1;

// Golden, fluffy and bright: what a good pancake looks like.
const Color kGolden = C(Palette::kPancake);
const Color kGoldenEdge = C(Palette::kPancakeEdge);
// The fillings and toppings of the three rich looks: butter, strawberry, blueberry.
const std::array<Color, kLooks> kFilling = {C(Palette::kButter), C(Palette::kAccents[0]),
                                            C(Palette::kAccents[7])};

Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

GameObject* Node(GameObject* parent, const std::string& name, glm::vec3 pos) {
    auto* o = GameObject::Create(name, parent);
    o->transform().localPosition(pos);
    return o;
}

Collider* Trigger(GameObject* o, glm::vec3 centre, glm::vec3 size) {
    auto* c = o->AddComponent<Collider>();
    c->shape(Collider::Shape::Box);
    c->center(centre);
    c->size(size);
    c->isTrigger(true);
    return c;
}

// ---- the track ---------------------------------------------------------------------------

void Floor(GameObject* patch, int rows, float rowLength) {
    const Color light = C(Palette::kPanel), pink = C(Palette::Lighten(Palette::kAccents[9], 0.55f));
    const Color red = C(Palette::kDanger), white = C(Palette::kWhite);
    for (int r = 0; r < rows; ++r) {
        const float z = rowLength * (static_cast<float>(r) + 0.5f);
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -kTrackHalfWidth * 0.5f : kTrackHalfWidth * 0.5f;
            MeshPart(patch, "Tile", MeshKind::Box, {x, -0.2f, z},
                     {kTrackHalfWidth, 0.4f, rowLength}, (r + side) % 2 ? pink : light)
                ->sortingOrder(kFloorOrder);
        }
        for (float x : {-kTrackHalfWidth - 0.15f, kTrackHalfWidth + 0.15f})
            MeshPart(patch, "Rail", MeshKind::Box, {x, 0.08f, z}, {0.3f, 0.56f, rowLength},
                     r % 2 ? red : white);
    }
}

// Roadside sweets, by kind.
void Sweet(GameObject* parent, int kind) {
    switch (kind % 4) {
        case 0: {  // a cupcake with a cherry
            MeshPart(parent, "Cup", MeshKind::Cylinder, {0, 0.35f, 0}, {1.0f, 0.7f, 1.0f},
                     C(Palette::kAccents[6]));
            MeshPart(parent, "Frosting", MeshKind::Sphere, {0, 0.85f, 0}, {1.15f, 0.8f, 1.15f},
                     C(Palette::Lighten(Palette::kAccents[9], 0.4f)));
            MeshPart(parent, "Cherry", MeshKind::Sphere, {0, 1.35f, 0}, glm::vec3(0.32f),
                     C(Palette::kAccents[0]));
            break;
        }
        case 1: {  // a lollipop
            MeshPart(parent, "Stick", MeshKind::Cylinder, {0, 0.9f, 0}, {0.12f, 1.8f, 0.12f},
                     C(Palette::kWhite));
            MeshPart(parent, "Candy", MeshKind::Disc, {0, 2.0f, 0}, {1.2f, 1.4f, 1.2f},
                     C(Palette::kAccents[8]), {90, 0, 0});
            MeshPart(parent, "Swirl", MeshKind::Disc, {0, 2.0f, -0.15f}, {0.65f, 0.5f, 0.65f},
                     C(Palette::kAccents[2]), {90, 0, 0});
            break;
        }
        case 2: {  // a candy-floss tree
            MeshPart(parent, "Trunk", MeshKind::Cylinder, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f},
                     C(Palette::kWood));
            MeshPart(parent, "Floss", MeshKind::Sphere, {0, 1.6f, 0}, {1.5f, 1.3f, 1.5f},
                     C(Palette::Lighten(Palette::kAccents[5], 0.35f)));
            MeshPart(parent, "Floss2", MeshKind::Sphere, {0.35f, 2.1f, 0.1f}, glm::vec3(0.8f),
                     C(Palette::Lighten(Palette::kAccents[5], 0.55f)));
            break;
        }
        default: {  // a syrup bottle
            MeshPart(parent, "Bottle", MeshKind::Cylinder, {0, 0.6f, 0}, {0.7f, 1.2f, 0.7f},
                     C(Palette::kSyrup));
            MeshPart(parent, "Neck", MeshKind::Cylinder, {0, 1.35f, 0}, {0.3f, 0.4f, 0.3f},
                     C(Palette::kSyrup));
            MeshPart(parent, "Cap", MeshKind::Cylinder, {0, 1.6f, 0}, {0.36f, 0.16f, 0.36f},
                     C(Palette::kDanger));
            MeshPart(parent, "Label", MeshKind::Cylinder, {0, 0.6f, 0}, {0.72f, 0.4f, 0.72f},
                     C(Palette::kPanel));
            break;
        }
    }
}

void Roadside(GameObject* patch, const std::string& name, float z, int kind) {
    GameObject* piece = Node(patch, name, {0, 0, z});
    auto* ground = piece->AddComponent<PanCake::Ground>();
    ground->LeftPath = Node(piece, "Left", {-kTrackHalfWidth - 1.1f, 0, 0});
    ground->RightPatch = Node(piece, "Right", {kTrackHalfWidth + 1.1f, 0, 0});
    Sweet(ground->LeftPath, kind);
    Sweet(ground->RightPatch, kind + 1);
}

// ---- pancake spots -----------------------------------------------------------------------

// A pancake lying on the track: the golden cake with its look's topping.
void RichLook(GameObject* look, int i) {
    MeshPart(look, "Cake", MeshKind::Disc, {0, 0.14f, 0}, {1.1f, 0.9f, 1.1f}, kGolden);
    MeshPart(look, "Cake2", MeshKind::Disc, {0, 0.32f, 0}, {1.02f, 0.9f, 1.02f},
             Shade(kGolden, 1.04f));
    if (i == 0) {
        MeshPart(look, "Butter", MeshKind::Box, {0, 0.47f, 0}, {0.36f, 0.16f, 0.36f},
                 C(Palette::kButter), {0, 30, 0});
    } else {
        const Color berry = kFilling[i];
        MeshPart(look, "Cream", MeshKind::Sphere, {0, 0.44f, 0}, {0.55f, 0.22f, 0.55f},
                 i == 1 ? C(Palette::kWhite) : C(Palette::Lighten(Palette::kAccents[7], 0.6f)));
        for (glm::vec3 p : {glm::vec3(0.18f, 0.55f, 0), glm::vec3(-0.12f, 0.55f, 0.14f),
                            glm::vec3(-0.08f, 0.56f, -0.16f)})
            MeshPart(look, "Berry", MeshKind::Sphere, p, glm::vec3(i == 1 ? 0.22f : 0.17f), berry);
    }
    // A sparkle of syrup on the side that faces the player.
    MeshPart(look, "Drip", MeshKind::Sphere, {0.2f, 0.36f, -0.48f}, {0.14f, 0.22f, 0.1f},
             C(Palette::kSyrup));
}

// Burnt, charred or gone mouldy: dark and dull, with smoke or spots.
void PoorLook(GameObject* look, int i) {
    const Color charred = C(Palette::Rgba{52, 36, 30, 255});
    const Color burnt = C(Palette::Rgba{92, 54, 30, 255});
    const Color mould = C(Palette::Rgba{120, 132, 60, 255});
    const Color smoke = Color(0.45f, 0.45f, 0.5f, 0.8f);
    if (i == 0) {
        MeshPart(look, "Cake", MeshKind::Disc, {0, 0.14f, 0}, {1.1f, 0.9f, 1.1f}, charred);
        for (glm::vec3 p :
             {glm::vec3(0, 0.6f, 0), glm::vec3(0.12f, 0.95f, 0.05f), glm::vec3(-0.05f, 1.3f, 0)})
            MeshPart(look, "Smoke", MeshKind::Sphere, p, glm::vec3(0.3f + p.y * 0.2f), smoke);
    } else if (i == 1) {
        MeshPart(look, "Cake", MeshKind::Disc, {0, 0.14f, 0}, {1.1f, 0.9f, 1.1f}, mould);
        for (glm::vec3 p : {glm::vec3(0.25f, 0.26f, 0.1f), glm::vec3(-0.22f, 0.26f, -0.15f),
                            glm::vec3(0.0f, 0.27f, 0.28f), glm::vec3(-0.1f, 0.26f, 0.05f)})
            MeshPart(look, "Spot", MeshKind::Sphere, p, {0.22f, 0.08f, 0.22f},
                     C(Palette::Rgba{60, 96, 40, 255}));
    } else {
        MeshPart(look, "Cake", MeshKind::Disc, {0, 0.14f, 0}, {1.15f, 0.7f, 1.15f}, burnt);
        MeshPart(look, "Crust", MeshKind::Disc, {0, 0.26f, 0}, {0.8f, 0.5f, 0.8f}, charred);
        MeshPart(look, "Crack", MeshKind::Box, {0, 0.33f, 0}, {0.75f, 0.04f, 0.06f},
                 C(Palette::kBlack), {0, 40, 0});
        MeshPart(look, "Crack2", MeshKind::Box, {0, 0.33f, 0}, {0.55f, 0.04f, 0.06f},
                 C(Palette::kBlack), {0, -50, 0});
    }
}

// The colour-blind help's outlines round a spot's pad, shown only while the help is on: a
// smooth golden rim round a good pancake; a jagged dark edge of teeth and cracks across the
// pad round a bad one. They tell the two apart by shape, not by the pad's colour.
void SpotMarks(GameObject* side, bool rich) {
    GameObject* marks = Node(side, "Marks", {0, 0, 0});
    side->AddComponent<ColourMarks>()->marks.push_back(marks);
    if (rich) {
        // Drawn with the floor, so the pad lies over the rim's middle.
        MeshPart(marks, "Rim", MeshKind::Cylinder, {0, 0.008f, 0}, {1.9f, 0.018f, 1.9f}, kGolden)
            ->sortingOrder(kFloorOrder);
        MeshPart(marks, "RimEdge", MeshKind::Cylinder, {0, 0.006f, 0}, {2.0f, 0.014f, 2.0f},
                 kGoldenEdge)
            ->sortingOrder(kFloorOrder);
        return;
    }
    const Color soot = C(Palette::Rgba{40, 28, 24, 255});
    constexpr int kTeeth = 12;
    for (int k = 0; k < kTeeth; ++k) {
        const float a = glm::radians(360.0f * static_cast<float>(k) / kTeeth);
        const glm::vec3 at{0.86f * std::cos(a), 0.01f, 0.86f * std::sin(a)};
        MeshPart(marks, "Tooth", MeshKind::Box, at, {0.3f, 0.02f, 0.3f}, soot,
                 {0, 45.0f - glm::degrees(a), 0})
            ->sortingOrder(kDecalOrder);
    }
    for (float turn : {25.0f, -35.0f, 95.0f})
        MeshPart(marks, "Crack", MeshKind::Box, {0, 0.024f, 0}, {1.5f, 0.01f, 0.05f}, soot,
                 {0, turn, 0})
            ->sortingOrder(kDecalOrder);
}

// One side of a spot: its coloured pad on the track, its looks and the collider the plate
// touches, tagged with what the touch does.
GameObject* SpotSide(GameObject* item, bool rich, std::vector<GameObject*>& looks) {
    GameObject* side = Node(item, rich ? "Rich" : "Poor", {0, 0, 0});
    side->tag(rich ? "MakeRich" : "MakePoor");
    Trigger(side, {0, 0.5f, 0}, {1.2f, 1.0f, 1.2f});
    side->AddComponent<PanCake::CollectableItem>()->parent = item;
    // Green under a good pancake, red under a bad one: told apart at a glance.
    MeshPart(side, "Pad", MeshKind::Cylinder, {0, 0.012f, 0}, {1.6f, 0.02f, 1.6f},
             rich ? C(Palette::kSuccess) : C(Palette::kDanger))
        ->sortingOrder(kDecalOrder);
    SpotMarks(side, rich);
    GameObject* turn = Node(side, "Looks", {0, 0, 0});
    for (int i = 0; i < kLooks; ++i) {
        GameObject* look = Node(turn, (rich ? "Rich" : "Poor") + std::to_string(i), {0, 0, 0});
        if (rich)
            RichLook(look, i);
        else
            PoorLook(look, i);
        look->SetActive(false);  // the spot shows the one it picks
        looks.push_back(look);
    }
    // The good ones turn slowly on their pads, to be noticed.
    if (rich) Tweens::Rotate(turn->transform(), {0, 360, 0}, 4.0f).SetLoops(-1, LoopType::Restart);
    return side;
}

PanCake::Item* Spot(GameObject* patch, int n, glm::vec2 at) {
    GameObject* o = Node(patch, "Item_" + std::to_string(n), {at.x, 0, at.y});
    auto* item = o->AddComponent<PanCake::Item>();
    item->RichObj = SpotSide(o, true, item->richObjects);
    item->PoorObj = SpotSide(o, false, item->poorObjects);
    return item;
}

// Where a patch's spots lie. None is nearer its patch's start than kFirstRow: every layout
// may open the track, and the plate waits at z 0 (steering across its lane before it moves)
// reaching 0.8 ahead, while a spot's collider reaches 0.6 back. A spot nearer would be
// touched before the run starts.
constexpr float kFirstRow = 1.8f;
std::vector<glm::vec2> Layout(int layout) {
    switch (layout % kPatchTemplates) {
        case 0:  // two lanes, left and right by turns
            return {{-1.4f, kFirstRow}, {1.4f, 3.4f},  {-1.4f, 5.0f},
                    {1.4f, 6.6f},       {-1.4f, 8.2f}, {1.4f, 9.8f}};
        case 1:  // a zigzag from the left edge to the right and back
            return {{-2.0f, kFirstRow}, {-1.0f, 3.2f}, {0.0f, 4.6f}, {1.0f, 6.0f},
                    {2.0f, 7.4f},       {1.0f, 8.8f},  {0.0f, 10.2f}};
        case 2:  // three rows of three
            return {{-1.9f, 2.2f}, {0.0f, 2.2f},  {1.9f, 2.2f}, {-1.9f, 5.8f}, {0.0f, 5.8f},
                    {1.9f, 5.8f},  {-1.9f, 9.4f}, {0.0f, 9.4f}, {1.9f, 9.4f}};
        default:  // a slalom of diamonds
            return {{0.0f, kFirstRow}, {-1.7f, 3.4f}, {1.7f, 3.4f}, {0.0f, 5.4f},
                    {-2.1f, 7.4f},     {2.1f, 7.4f},  {0.0f, 7.4f}, {0.0f, 9.8f}};
    }
}

GameObject* BuildPatch(Transform* parent, int layout) {
    auto* patch = GameObject::Create("Patch" + std::to_string(layout), parent);
    auto* ground = patch->AddComponent<PanCake::GroundPatch>();
    Floor(patch, kRows, kRowLength);
    Roadside(patch, "Ground_0", 2.5f, layout);
    Roadside(patch, "Ground_1", 8.0f, layout + 2);
    int n = 0;
    for (glm::vec2 at : Layout(layout)) ground->allItems().push_back(Spot(patch, n++, at));
    return patch;
}

// ---- the finish --------------------------------------------------------------------------

void FinishLine(GameObject* end, float z) {
    GameObject* line = Node(end, "FinishLine", {0, 0, z});
    line->tag("Finish");
    Trigger(line, {0, 1.5f, 0}, {2 * kTrackHalfWidth + 1.0f, 3.0f, 0.6f});
    const int cols = 10;
    const float w = 2 * kTrackHalfWidth / cols;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < cols; ++c)
            MeshPart(line, "Check", MeshKind::Box,
                     {-kTrackHalfWidth + w * (c + 0.5f), 0.005f, (r - 0.5f) * w}, {w, 0.02f, w},
                     (r + c) % 2 ? C(Palette::kBlack) : C(Palette::kWhite))
                ->sortingOrder(kDecalOrder);
    // Two posts with pennants mark the line; nothing spans the track, so the view of the
    // girl waiting behind it stays open.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -kTrackHalfWidth - 0.3f : kTrackHalfWidth + 0.3f;
        MeshPart(line, "Post", MeshKind::Cylinder, {x, 2.0f, 0}, {0.4f, 4.0f, 0.4f},
                 C(Palette::kWhite));
        MeshPart(line, "Stripe", MeshKind::Cylinder, {x, 2.6f, 0}, {0.42f, 0.5f, 0.42f},
                 C(Palette::kDanger));
        MeshPart(line, "Knob", MeshKind::Sphere, {x, 4.15f, 0}, glm::vec3(0.6f), C(Palette::kGold));
        const float out = side == 0 ? -0.55f : 0.55f;
        MeshPart(line, "Pennant", MeshKind::Box, {x + out, 3.6f, 0}, {0.9f, 0.55f, 0.05f},
                 C(Palette::kAccents[side == 0 ? 6 : 3]));
    }
}

ParticleSystem* Burst(GameObject* end, const std::string& name, glm::vec3 at, Color color,
                      int count, float duration) {
    auto* ps = Node(end, name, at)->AddComponent<ParticleSystem>();
    ps->startColor(color);
    ps->burstCount(count);
    ps->duration(duration);
    return ps;
}

// The girl who waits for the pancakes, facing the player.
Animator* Girl(GameObject* end, glm::vec3 at) {
    GameObject* girl = Node(end, "Girl", at);
    girl->transform().localEulerAngles({0, 180, 0});  // her front to the player
    girl->transform().localScale(glm::vec3(1.5f));
    auto* animator = girl->AddComponent<Animator>();
    auto* anim = girl->AddComponent<PanCake::GirlAnimation>();
    anim->animator = animator;
    const Color skin = C(Palette::Rgba{255, 214, 180, 255});
    const Color dress = C(Palette::kAccents[9]);
    const Color hair = C(Palette::Rgba{110, 62, 36, 255});
    for (float x : {-0.14f, 0.14f}) {
        MeshPart(girl, "Leg", MeshKind::Cylinder, {x, 0.3f, 0}, {0.16f, 0.6f, 0.16f}, skin);
        MeshPart(girl, "Shoe", MeshKind::Sphere, {x, 0.05f, 0.06f}, {0.22f, 0.14f, 0.3f},
                 C(Palette::kAccents[0]));
    }
    GameObject* body = Node(girl, "Body", {0, 0.55f, 0});
    anim->body = &body->transform();
    MeshPart(body, "Skirt", MeshKind::Sphere, {0, 0.25f, 0}, {0.95f, 0.75f, 0.8f}, dress);
    MeshPart(body, "Top", MeshKind::Cylinder, {0, 0.72f, 0}, {0.5f, 0.5f, 0.4f}, dress);
    GameObject* head = Node(body, "Head", {0, 1.15f, 0});
    anim->head = &head->transform();
    MeshPart(head, "Face", MeshKind::Sphere, {0, 0, 0}, glm::vec3(0.62f), skin);
    MeshPart(head, "Hair", MeshKind::Sphere, {0, 0.12f, -0.14f}, {0.66f, 0.6f, 0.5f}, hair);
    for (float x : {-0.36f, 0.36f})
        MeshPart(head, "Bun", MeshKind::Sphere, {x, 0.12f, -0.05f}, glm::vec3(0.3f), hair);
    MeshPart(head, "Bow", MeshKind::Sphere, {0.18f, 0.36f, 0.05f}, {0.26f, 0.16f, 0.12f},
             C(Palette::kAccents[0]));
    for (float x : {-0.11f, 0.11f}) {
        MeshPart(head, "Eye", MeshKind::Sphere, {x, 0.0f, 0.28f}, {0.09f, 0.12f, 0.05f},
                 C(Palette::Rgba{50, 30, 40, 255}));
        MeshPart(head, "Cheek", MeshKind::Sphere, {x * 1.9f, -0.09f, 0.25f}, {0.12f, 0.07f, 0.04f},
                 C(Palette::Lighten(Palette::kAccents[0], 0.4f)));
    }
    GameObject* smile = Node(head, "Smile", {0, -0.14f, 0.29f});
    MeshPart(smile, "Mouth", MeshKind::Sphere, {0, 0, 0}, {0.16f, 0.07f, 0.04f},
             C(Palette::Rgba{200, 60, 80, 255}));
    GameObject* frown = Node(head, "Frown", {0, -0.16f, 0.29f});
    MeshPart(frown, "Mouth", MeshKind::Box, {0, 0, 0}, {0.14f, 0.03f, 0.03f},
             C(Palette::Rgba{120, 40, 50, 255}), {0, 0, 0});
    frown->SetActive(false);
    anim->smile = smile;
    anim->frown = frown;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.3f : 0.3f;
        GameObject* arm = Node(body, side == 0 ? "LeftArm" : "RightArm", {x, 0.9f, 0});
        MeshPart(arm, "Sleeve", MeshKind::Sphere, {0, -0.05f, 0}, glm::vec3(0.22f), dress);
        MeshPart(arm, "Arm", MeshKind::Cylinder, {0, -0.28f, 0}, {0.12f, 0.45f, 0.12f}, skin);
        MeshPart(arm, "Hand", MeshKind::Sphere, {0, -0.52f, 0}, glm::vec3(0.15f), skin);
        arm->transform().localEulerAngles({0, 0, side == 0 ? -12.0f : 12.0f});
        (side == 0 ? anim->leftArm : anim->rightArm) = &arm->transform();
    }
    return animator;
}

GameObject* BuildEnd(Transform* parent) {
    auto* end = GameObject::Create("EndPatch", parent);
    Floor(end, 14, kRowLength);
    FinishLine(end, 2.0f);
    auto* finale = end->AddComponent<PanCake::FinalPatch>();
    MeshPart(end, "Podium", MeshKind::Cylinder, {0, 0.2f, kPodiumZ}, {2.6f, 0.4f, 2.6f},
             C(Palette::kGold));
    finale->girl = Girl(end, {0, 0.45f, kPodiumZ});
    finale->winParticles = {
        Burst(end, "ConfettiLeft", {-kTrackHalfWidth - 0.3f, 3.2f, 2.0f}, C(Palette::kAccents[9]),
              40, 1.6f),
        Burst(end, "ConfettiRight", {kTrackHalfWidth + 0.3f, 3.2f, 2.0f}, C(Palette::kAccents[5]),
              40, 1.6f),
        Burst(end, "SparklesLeft", {-2.0f, 1.6f, kPodiumZ}, C(Palette::kGold), 30, 2.0f),
        Burst(end, "SparklesRight", {2.0f, 1.6f, kPodiumZ}, C(Palette::kAccents[2]), 30, 2.0f),
    };
    Sweet(Node(end, "SweetLeft", {-kTrackHalfWidth - 1.2f, 0, 9.0f}), 0);
    Sweet(Node(end, "SweetRight", {kTrackHalfWidth + 1.2f, 0, 9.0f}), 2);
    return end;
}

}  // namespace

MeshRenderer* MeshPart(GameObject* parent, const std::string& name, MeshKind kind, glm::vec3 pos,
                       glm::vec3 scale, Color color, glm::vec3 eulerDegrees) {
    auto* o = GameObject::Create(name, parent);
    o->transform().localPosition(pos);
    o->transform().localScale(scale);
    o->transform().localEulerAngles(eulerDegrees);
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh(kind);
    mr->material().color(color);
    return mr;
}

GameObject* BuildLeadIn() {
    // Twelve rows reach well behind the camera, which trails the plate by less than seven.
    constexpr int kLeadRows = 12;
    auto* lead = GameObject::Create("TrackLeadIn");
    lead->transform().localPosition({0, 0, -kRowLength * kLeadRows});
    Floor(lead, kLeadRows, kRowLength);
    return lead;
}

Prefab PatchTemplate(int layout) {
    return [layout](Transform* parent) { return BuildPatch(parent, layout); };
}

Prefab EndPatch() {
    return [](Transform* parent) { return BuildEnd(parent); };
}

Prefab StackPancake(int look, PanCake::Plate* plate) {
    return [look, plate](Transform* parent) {
        auto* o = GameObject::Create("Pancake" + std::to_string(look), parent);
        // Thinner than the step between pancakes, so no two of them ever cut into each
        // other; the topping sits on top and shows on the highest one.
        // The stack is drawn over its plate, so the dish never shows through a pancake.
        MeshPart(o, "Cake", MeshKind::Disc, {0, 0, 0}, {0.62f, 0.27f, 0.62f}, kGolden)
            ->sortingOrder(kStackOrder);
        MeshRenderer* topping =
            look % kLooks == 0 ? MeshPart(o, "Butter", MeshKind::Box, {0, 0.042f, 0},
                                          {0.12f, 0.05f, 0.12f}, kFilling[0], {0, 30, 0})
                               : MeshPart(o, "Berry", MeshKind::Sphere, {0.05f, 0.05f, 0},
                                          glm::vec3(0.09f, 0.06f, 0.09f), kFilling[look % kLooks]);
        topping->sortingOrder(kStackOrder);
        // The stack reaches as high as it has grown: its pancakes touch for the plate.
        Trigger(o, {0, 0, 0}, {0.6f, 0.06f, 0.6f});
        o->AddComponent<PanCake::TriggerCaller>()->plate = plate;
        return o;
    };
}

GameObject* MakePlate(GameObject* player) {
    auto* plateObj = Node(player, "Plate", {0, 0.06f, 0});
    plateObj->AddComponent<Rigidbody>();
    Trigger(plateObj, {0, 0.3f, 0}, {1.8f, 0.7f, 1.6f});
    plateObj->AddComponent<PanCake::Plate>();
    MeshPart(plateObj, "Shadow", MeshKind::Cylinder, {0, -0.05f, 0.05f}, {2.2f, 0.01f, 2.2f},
             Color(0.2f, 0.1f, 0.3f, 0.25f))
        ->sortingOrder(kDecalOrder);
    MeshPart(plateObj, "Dish", MeshKind::Disc, {0, 0, 0}, {2.0f, 0.5f, 2.0f},
             C(Palette::Rgba{236, 244, 255, 255}));
    auto* stack = Node(plateObj, "Stack", {0, 0.08f, 0});
    stack->transform().localScale(glm::vec3(2.4f));
    return plateObj;
}

}  // namespace RunnerProps
