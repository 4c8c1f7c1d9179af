/*
 * Feeds a simulated pointer to two squares carrying OnMouseClickObject and counts how often each
 * one's Event fires. BuildPad creates the squares and hooks listeners that count into a Pad. Run
 * then plays a list of Steps through Input, one engine frame per step, and the test compares the
 * counts. The listeners refer to the Pad, so it has to stay alive for as long as frames run on its
 * squares.
 */
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/UI.h"
#include "support/EngineFixture.h"
#include "toys/OnMouseClickObject.h"

namespace {

// Two pressable squares side by side on a canvas, "A" left and "B" right.
struct Pad {
    // Borrowed pointers to the built components, keyed by object name; the Pad does not own them.
    std::map<std::string, OnMouseClickObject*> press;
    std::map<std::string, int> count;
    std::map<std::string, glm::vec2> at;
};

// Both squares get the same armedOnce setting, and pad is captured by reference in their
// listeners.
void BuildPad(Pad& pad, bool armedOnce) {
    Build([&] {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        const float xs[] = {170, 370};
        int i = 0;
        for (const char* name : {"A", "B"}) {
            auto* o = GameObject::Create(name, canvas);
            // The squares are 120 wide and their x positions 200 apart, which leaves a gap of 80,
            // so one point cannot press both.
            o->transform().SetRect({0, 0}, {xs[i++], 480}, {120, 120});
            o->AddComponent<Image>();
            auto* p = o->AddComponent<OnMouseClickObject>();
            p->canMakeDifranceOnPressedNonPressed = armedOnce;
            p->Event.AddListener([&pad, n = std::string(name)] { ++pad.count[n]; });
            pad.press[name] = p;
            pad.at[name] = o->transform().canvasRect().center();
        }
        return 0;
    });
}

// One frame of pointer input: over "A", "B" or "-" (neither), held down or not.
struct Step {
    const char* over;
    bool held;
};

}  // namespace

class PressTest : public EngineFixture {
protected:
    void Run(Pad& pad, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            // "-" becomes a fixed point away from both squares. Other names are looked up with
            // operator[], which would add an entry for a misspelt name instead of failing.
            glm::vec2 p = std::string(s.over) == "-" ? glm::vec2(40, 900) : pad.at[s.over];
            Input::SetPointer(p, s.held);
            // Without a frame per step, the next SetPointer would replace this state before the
            // engine saw it.
            Frames(1);
        }
    }
};

// Sliding A, B, A, B, A while held arrives three times on A and twice on B, hence 3 and 2. Armed
// once, each square reports its first arrival only, hence 1 and 1.
TEST_F(PressTest, TapsAndSlidesCountOnePressEachTimeThePointerArrivesHeld) {
    struct Case {
        const char* what;
        bool armedOnce;
        std::vector<Step> steps;
        int a, b;
    } cases[] = {
        {"a tap", false, {{"A", true}, {"A", false}}, 1, 0},
        {"a press held on the object",
         false,
         {{"A", true}, {"A", true}, {"A", true}, {"A", false}},
         1,
         0},
        {"hovering, then pressing",
         false,
         {{"A", false}, {"A", false}, {"A", true}, {"A", false}},
         1,
         0},
        {"two taps without leaving",
         false,
         {{"A", true}, {"A", false}, {"A", true}, {"A", false}},
         2,
         0},
        {"a tap arriving from elsewhere", false, {{"-", false}, {"A", true}, {"A", false}}, 1, 0},
        {"moving over without holding", false, {{"A", false}, {"B", false}, {"A", false}}, 0, 0},
        {"sliding back and forth",
         false,
         {{"A", true}, {"B", true}, {"A", true}, {"B", true}, {"A", true}, {"A", false}},
         3,
         2},
        {"sliding back and forth, armed once",
         true,
         {{"A", true}, {"B", true}, {"A", true}, {"B", true}, {"A", true}, {"A", false}},
         1,
         1},
        {"two taps, armed once",
         true,
         {{"A", true}, {"A", false}, {"A", true}, {"A", false}},
         1,
         0},
        {"letting go between the two",
         false,
         {{"A", true}, {"-", true}, {"-", false}, {"B", false}},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's squares, whose listeners still refer to a Pad that has gone
        // out of scope.
        Engine::Reset();
        Pad pad;
        BuildPad(pad, c.armedOnce);
        Run(pad, c.steps);
        EXPECT_EQ(pad.count["A"], c.a);
        EXPECT_EQ(pad.count["B"], c.b);
    }
}

// The first press clears CanPress, so the second tap leaves the count at 1. Setting the flag by
// hand allows exactly one more press, and the flag drops again.
TEST_F(PressTest, AnArmedOnceObjectReportsAgainWhenReArmed) {
    Pad pad;
    BuildPad(pad, true);
    Run(pad, {{"A", true}, {"A", false}});
    EXPECT_FALSE(pad.press["A"]->CanPress);
    Run(pad, {{"A", true}, {"A", false}});
    EXPECT_EQ(pad.count["A"], 1);
    pad.press["A"]->CanPress = true;
    Run(pad, {{"A", true}, {"A", false}});
    EXPECT_EQ(pad.count["A"], 2);
    EXPECT_FALSE(pad.press["A"]->CanPress);
}

TEST_F(PressTest, CanPressIsIgnoredUnlessArmedOnce) {
    Pad pad;
    BuildPad(pad, false);
    pad.press["A"]->CanPress = false;
    Run(pad, {{"A", true}, {"A", false}});
    EXPECT_EQ(pad.count["A"], 1);
    EXPECT_FALSE(pad.press["A"]->CanPress);
}

// The held pointer slides from B onto the disabled A and still adds nothing there, while B counts
// its own arrival. Enabling A again restores its presses.
TEST_F(PressTest, ASwitchedOffComponentReportsNothing) {
    Pad pad;
    BuildPad(pad, false);
    pad.press["A"]->enabled(false);
    Run(pad, {{"A", true}, {"A", false}, {"B", true}, {"A", true}, {"A", false}});
    EXPECT_EQ(pad.count["A"], 0);
    EXPECT_EQ(pad.count["B"], 1);
    pad.press["A"]->enabled(true);
    Run(pad, {{"A", true}, {"A", false}});
    EXPECT_EQ(pad.count["A"], 1);
}
