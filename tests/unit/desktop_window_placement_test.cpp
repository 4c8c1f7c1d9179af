#include <gtest/gtest.h>

#include "platform/desktop/WindowPlacement.h"

// The kept window placement is outside input: only a whole, sensible placement is used, and
// only where a display still shows it.
TEST(WindowPlacementTest, OnlyAWholeSensiblePlacementReads) {
    struct Case {
        const char* text;
        bool reads;
    } cases[] = {
        {R"({"x": 10, "y": 20, "width": 600, "height": 800, "fullscreen": true})", true},
        {R"({"x": -1900, "y": 0, "width": 180, "height": 320})", true},
        {R"({"x": 10, "y": 20, "width": 179, "height": 800})", false},
        {R"({"x": 10, "y": 20, "width": 600, "height": 8001})", false},
        {R"({"x": 10, "y": 20, "width": 600})", false},
        {R"({"x": 10.5, "y": 20, "width": 600, "height": 800})", false},
        {R"({"x": "10", "y": 20, "width": 600, "height": 800})", false},
        {R"({"x": 1e12, "y": 20, "width": 600, "height": 800})", false},
        {R"([10, 20, 600, 800])", false},
        {R"({"x": 10, "y": 20, "width": 600, "height": 800} trailing)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        std::string why;
        auto p = WindowPlacement::FromJson(c.text, &why);
        EXPECT_EQ(p.has_value(), c.reads) << c.text << ": " << why;
        if (!p) {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
    WindowPlacement kept{10, 20, 600, 800, true};
    auto back = WindowPlacement::FromJson(kept.ToJson(), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 10);
    EXPECT_EQ(back->height, 800);
    EXPECT_TRUE(back->fullscreen);
}

TEST(WindowPlacementTest, AWindowIsPlacedOnlyWhereADisplayShowsItsTitle) {
    const std::vector<DisplayBounds> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlacement p;
        bool visible;
    } cases[] = {
        {{100, 100, 540, 960}, true},   {{2000, 50, 540, 960}, true},  // on the second display
        {{1900, 10, 540, 960}, true},                                  // across both
        {{-500, 10, 540, 960}, false},                                 // only 40 px on screen
        {{-470, 10, 540, 960}, true},                                  // 70 px on screen
        {{100, 1070, 540, 960}, true},   // the title strip's top still shows
        {{100, 1100, 540, 960}, false},  // below every display
        {{100, -40, 540, 960}, false},   // the title above the top
        {{3300, 100, 540, 960}, false},  // where an unplugged third display was
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlacementIsVisible(c.p, two), c.visible) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(PlacementIsVisible({100, 100, 540, 960}, {}));
}
