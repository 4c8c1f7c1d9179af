// How the world's triangles reach the renderer: evened-out colours, triangles beside the
// canvas left out, and see-through parts drawn in their place between opaque ones.
#include "desktop_fixture.h"
#include "platform/desktop/WorldBatches.h"

namespace {

std::array<SDL_Vertex, 3> Corners(SDL_Color a, SDL_Color b, SDL_Color c) {
    return {SDL_Vertex{{0, 0}, a, {0, 0}}, SDL_Vertex{{10, 0}, b, {0, 0}},
            SDL_Vertex{{0, 10}, c, {0, 0}}};
}

bool Same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

TEST(WorldBatchesTest, CornersWithinTwoStepsShareTheMiddleColour) {
    struct Case {
        const char* what;
        SDL_Color a, b, c;
        bool even;
        SDL_Color mid;  // when even
    };
    const Case cases[] = {
        {"equal", {10, 20, 30, 255}, {10, 20, 30, 255}, {10, 20, 30, 255}, true, {10, 20, 30, 255}},
        {"a step apart",
         {10, 20, 30, 255},
         {11, 20, 29, 255},
         {10, 21, 30, 255},
         true,
         {11, 21, 30, 255}},
        {"two steps apart",
         {100, 0, 255, 200},
         {102, 2, 253, 200},
         {101, 1, 254, 200},
         true,
         {101, 1, 254, 200}},
        {"three steps in red", {100, 0, 0, 255}, {103, 0, 0, 255}, {101, 0, 0, 255}, false, {}},
        {"three steps in alpha", {0, 0, 0, 200}, {0, 0, 0, 203}, {0, 0, 0, 200}, false, {}},
        {"a lit curve", {180, 120, 60, 255}, {200, 130, 66, 255}, {190, 125, 63, 255}, false, {}},
    };
    for (const Case& c : cases) {
        auto v = Corners(c.a, c.b, c.c);
        WorldBatches::EvenOut(v);
        if (c.even) {
            for (const SDL_Vertex& corner : v) EXPECT_TRUE(Same(corner.color, c.mid)) << c.what;
        } else {
            EXPECT_TRUE(Same(v[0].color, c.a) && Same(v[1].color, c.b) && Same(v[2].color, c.c))
                << c.what;
        }
    }
}

TEST(WorldBatchesTest, OnlyTrianglesWhollyBesideTheCanvasAreLeftOut) {
    const SDL_Rect canvas{100, 50, 300, 400};
    auto at = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
        SDL_Color w{255, 255, 255, 255};
        return std::array<SDL_Vertex, 3>{SDL_Vertex{a, w, {0, 0}}, SDL_Vertex{b, w, {0, 0}},
                                         SDL_Vertex{c, w, {0, 0}}};
    };
    struct Case {
        const char* what;
        std::array<SDL_Vertex, 3> corners;
        bool outside;
    };
    const Case cases[] = {
        {"inside", at({150, 100}, {200, 100}, {150, 150}), false},
        {"left", at({10, 100}, {90, 100}, {50, 150}), true},
        {"right", at({410, 100}, {500, 100}, {450, 150}), true},
        {"above", at({150, 0}, {200, 10}, {150, 40}), true},
        {"below", at({150, 460}, {200, 470}, {150, 500}), true},
        {"touching the left edge", at({10, 100}, {100.5f, 100}, {50, 150}), false},
        {"within the spare pixel", at({10, 100}, {99.5f, 100}, {50, 150}), false},
        // Corners beside the canvas on different sides: the triangle crosses it.
        {"across", at({0, 0}, {500, 0}, {0, 500}), false},
        {"left and below", at({10, 100}, {90, 100}, {150, 600}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldBatches::Outside(c.corners, canvas), c.outside) << c.what;
}

class WorldBatchesDrawTest : public DesktopFixture {
protected:
    // A far red wall, a see-through green ball before it and a small opaque blue box nearer
    // still, in the middle of the view.
    void Scene(bool ball) {
        Engine::Reset();
        Build([&] {
            MakeCamera(Colors::Hex(0x203040));
            MakeMesh(MeshKind::Box, {0, 0, -3}, glm::vec3(0.8f), Colors::Hex(0x2040e0));
            if (ball)
                MakeMesh(MeshKind::Sphere, {0, 0, 0}, glm::vec3(3), Color(0.1f, 0.9f, 0.1f, 0.5f));
            MakeMesh(MeshKind::Box, {0, 0, 3}, {6, 6, 1}, Colors::Hex(0xe02020));
        });
        Draw();
    }
};

TEST_F(WorldBatchesDrawTest, SeeThroughPartsBlendInTheirPlaceBetweenOpaqueOnes) {
    Scene(false);
    const Rgba box = At(270, 480), wall = At(360, 480);
    Scene(true);
    // The nearer opaque box covers the ball wholly, as if it were not there.
    EXPECT_TRUE(At(270, 480).Near(box, 1)) << At(270, 480) << " " << box;
    // Beside the box the wall shows through the ball: both colours are in the pixel.
    const Rgba mixed = At(360, 480);
    EXPECT_GT(mixed.g, wall.g + 60) << mixed << " " << wall;
    EXPECT_GT(mixed.r, 60) << mixed;
    EXPECT_LT(mixed.r, wall.r - 40) << mixed << " " << wall;
}
