// The script's pointer: click, press and slide onto a named object or a design point, and
// release. It is the desktop's mouse in a window of the design size: every press goes through
// the desktop's pointer feed, so the ad overlay takes what lands on it (the close control
// closes the ad), and the rest reaches the game through the same canvas mapping and hit tests
// (UI first, then colliders through the camera).
#include <fmt/format.h>

#include <cmath>

#include "app/SceneDump.h"
#include "app/ScriptRunner.h"
#include "platform/desktop/DesktopEvents.h"
#include "platform/desktop/Letterbox.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Rendering.h"

namespace {
using Command = ScriptRunner::Command;

bool ParseCoordinate(const std::string& s, float limit, float& out) {
    try {
        size_t n = 0;
        double v = std::stod(s, &n);
        out = (float)v;
        return n == s.size() && std::isfinite(v) && v >= 0 && v <= limit;
    } catch (...) {
        return false;
    }
}

std::optional<glm::vec2> DesignPoint(const Command& c) {
    glm::vec2 p;
    if (c.argc() != 2 || !ParseCoordinate(c.words[1], kDesignWidth, p.x) ||
        !ParseCoordinate(c.words[2], kDesignHeight, p.y))
        return std::nullopt;
    return p;
}

// Where a player would touch an object: the middle of a UI element, or of a collider as
// the camera sees it.
std::optional<glm::vec2> ScreenPoint(GameObject* o) {
    if (o->transform().isUI()) return o->transform().canvasRect().center();
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    glm::vec3 world = o->transform().position();
    if (auto* col = o->GetComponent<Collider>())
        world = o->transform().TransformPoint(col->center());
    glm::vec3 s = cam->WorldToScreenPoint(world);
    return glm::vec2(s.x, s.y);
}

// The design point a TARGET or X Y line points at.
std::optional<glm::vec2> PointOf(const Command& c, std::string* failure) {
    if (c.argc() == 2) return *DesignPoint(c);
    GameObject* o = FindTarget(c.words[1]);
    if (!o || !o->activeInHierarchy()) {
        *failure = fmt::format("no active target '{}'", c.words[1]);
        return std::nullopt;
    }
    auto p = ScreenPoint(o);
    glm::vec2 d = p ? CanvasToDesign(*p) : glm::vec2(-1);
    if (d.x < 0 || d.x > kDesignWidth || d.y < 0 || d.y > kDesignHeight) {
        *failure = fmt::format("target '{}' is not on the screen", c.words[1]);
        return std::nullopt;
    }
    return d;
}

ScriptRunner::Check TargetOrPoint(const std::string& verb) {
    return [verb](const Command& c) -> std::string {
        if (c.argc() == 1 || (c.argc() == 2 && DesignPoint(c))) return "";
        if (c.argc() == 2)
            return fmt::format("{} X Y needs X from 0 to {} and Y from 0 to {}", verb, kDesignWidth,
                               kDesignHeight);
        return verb + " needs a TARGET or a design point X Y";
    };
}

// The mouse of a run, in a window of the design size (window points are design points).
struct ScriptMouse {
    PointerFeed feed;
    glm::vec2 at{0};
    const Letterbox box = Letterbox::Fit((int)kDesignWidth, (int)kDesignHeight);

    // One change of the pointer, then the frame that sees it.
    template <class Change>
    void Step(ScriptRunner& runner, glm::vec2 p, Change change) {
        at = p;
        (feed.*change)(p, box);
        feed.Feed();
        runner.Frames(1);
    }
};

void AddClick() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "click",
        {{"click TARGET | click X Y", "pointer down and up on the target, or at a point"}},
        TargetOrPoint("click"),
        [](const Command& c, ScriptRunner& runner, std::string* failure) {
            auto p = PointOf(c, failure);
            if (!p) return false;
            auto& mouse = runner.State<ScriptMouse>();
            mouse.Step(runner, *p, &PointerFeed::Press);
            mouse.Step(runner, *p, &PointerFeed::Release);
            return true;
        }});
}

void AddPress() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "press",
        {{"press TARGET | press X Y", "pointer held down on the target, or at a point"}},
        TargetOrPoint("press"),
        [](const Command& c, ScriptRunner& runner, std::string* failure) {
            auto p = PointOf(c, failure);
            if (!p) return false;
            runner.State<ScriptMouse>().Step(runner, *p, &PointerFeed::Press);
            return true;
        }});
}

void AddSlide() {
    ScriptRunner::AddCommand(ScriptRunner::Verb{
        "slide",
        {{"slide TARGET | slide X Y", "while held, move the pointer onto the target or point"}},
        TargetOrPoint("slide"),
        [](const Command& c, ScriptRunner& runner, std::string* failure) {
            auto& mouse = runner.State<ScriptMouse>();
            if (!mouse.feed.down()) {
                *failure = "the pointer is not held (press first)";
                return false;
            }
            auto p = PointOf(c, failure);
            if (!p) return false;
            mouse.Step(runner, *p, &PointerFeed::Move);
            return true;
        }});
}

void AddRelease() {
    ScriptRunner::AddCommand(
        ScriptRunner::Verb{"release",
                           {{"release", "let the held pointer go where it is"}},
                           [](const Command& c) -> std::string {
                               return c.argc() == 0 ? "" : "release takes nothing";
                           },
                           [](const Command&, ScriptRunner& runner, std::string*) {
                               auto& mouse = runner.State<ScriptMouse>();
                               mouse.Step(runner, mouse.at, &PointerFeed::Release);
                               return true;
                           }});
}
}  // namespace

void RegisterPointerScriptCommands() {
    AddClick();
    AddPress();
    AddSlide();
    AddRelease();
}
