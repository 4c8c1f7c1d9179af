/*
 * Describes the running scene as JSON and finds objects in it from a text. DumpScene walks the
 * world, asks ScreenRectOf for each object's rectangle and adds the ad pictures from DumpOverlay.
 * UI objects use their canvas rectangle, while meshes and sprites are projected through the main
 * camera; both end up in design space, where y runs down from the top. FindTarget takes either a
 * button binding or an object path and returns the object, or null.
 */
#include "app/SceneDump.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/desktop/AdOverlayView.h"
#include "platform/desktop/Letterbox.h"
#include "platform/desktop/Meshes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/sim/AdOverlay.h"

namespace {
// A window of the design size shows the canvas unscaled and without bars.
const Letterbox& DesignBox() {
    static const Letterbox box = Letterbox::Fit((int)kDesignWidth, (int)kDesignHeight);
    return box;
}

// The design-space bounds of canvas points.
struct Bounds {
    // The limits start inside out, so the first point added sets both corners. Without a point
    // they mean nothing, and rect() returns nullopt.
    glm::vec2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
    bool any = false;
    void Add(glm::vec2 canvas) {
        glm::vec2 d = CanvasToDesign(canvas);
        lo = glm::min(lo, d);
        hi = glm::max(hi, d);
        any = true;
    }
    std::optional<DesignRect> rect() const {
        if (!any) return std::nullopt;
        return DesignRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

// Projects object-space points through the main camera; points behind it are left out.
std::optional<DesignRect> Project(const Transform& t, const std::vector<glm::vec3>& points) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    glm::mat4 model = t.localToWorldMatrix();
    Bounds b;
    for (const glm::vec3& p : points) {
        glm::vec3 s = cam->WorldToScreenPoint(glm::vec3(model * glm::vec4(p, 1.0f)));
        // s.z is the depth in front of the camera. A point nearer than the near plane has no
        // usable screen position and would stretch the bounds, so an object partly behind the
        // camera gets the rectangle of its remaining points, and one wholly behind gets none.
        if (s.z >= cam->nearClipPlane()) b.Add({s.x, s.y});
    }
    return b.rect();
}

std::vector<glm::vec3> SpriteCorners(const SpriteRenderer& sr) {
    glm::vec2 h = sr.size() * 0.5f;
    return {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
}

// Rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3.
nlohmann::json ToJson(const DesignRect& r) {
    auto round = [](float v) { return std::round(v * 10.0f) / 10.0f; };
    return {{"x", round(r.x)},
            {"y", round(r.y)},
            {"width", round(r.width)},
            {"height", round(r.height)}};
}
// Turning y over makes the lower canvas corner the larger design y, and Bounds sorts that out
// again. Two points have been added by the time rect() is read, so it holds a value.
nlohmann::json CanvasRectJson(const Rect& r) {
    Bounds b;
    b.Add(r.min());
    b.Add(r.max());
    return ToJson(*b.rect());
}

// The ad stand-ins' pictures over the game, with the controls a player can press.
nlohmann::json DumpOverlay() {
    nlohmann::json out = nlohmann::json::array();
    auto add = [&](const char* name, const Rect& r) {
        out.push_back({{"name", name}, {"rect", CanvasRectJson(r)}});
    };
    if (AdOverlay::banner().visible) add("banner", AdOverlayView::BannerStrip());
    if (AdOverlay::reviewCard().visible) {
        add("reviewCard", AdOverlayView::ReviewCard());
        add("notNow", AdOverlayView::NotNowButton());
    }
    const auto& ad = AdOverlay::fullScreen();
    if (ad.kind != AdOverlay::Kind::None) {
        add("fullScreen", {0, 0, kDesignWidth, kDesignHeight});
        if (ad.closeable()) add("close", AdOverlayView::CloseButton());
    }
    return out;
}
}  // namespace

glm::vec2 DesignToCanvas(glm::vec2 design) {
    return DesignBox().ToCanvasUnclamped(design);
}
glm::vec2 CanvasToDesign(glm::vec2 canvas) {
    return DesignBox().ToWindow(canvas);
}

// The object must not be null. UI is handled first because it needs no camera. Canvas y runs up
// and design y down, so the top edge is the height minus the rectangle's upper side: with a design
// height of 1000, y 100 and height 50 give 850. An inactive object, or a world object without a
// mesh or sprite, has no rectangle.
std::optional<DesignRect> ScreenRectOf(GameObject* o) {
    if (!o->activeInHierarchy()) return std::nullopt;
    Transform& t = o->transform();
    if (t.isUI()) {
        Rect r = t.canvasRect();
        return DesignRect{r.x, kDesignHeight - r.y - r.height, r.width, r.height};
    }
    if (auto* mesh = o->GetComponent<MeshRenderer>())
        return Project(t, UnitMesh(mesh->mesh(), true).positions);
    if (auto* sprite = o->GetComponent<SpriteRenderer>()) return Project(t, SpriteCorners(*sprite));
    return std::nullopt;
}

nlohmann::json DumpScene() {
    nlohmann::json objects = nlohmann::json::array();
    World::Get().Walk(
        [&](GameObject* o) {
            if (o->destroyed()) return true;
            nlohmann::json j;
            j["path"] = o->path();
            j["active"] = o->activeInHierarchy();
            nlohmann::json comps = nlohmann::json::array();
            for (auto& c : o->components()) comps.push_back(c->TypeName());
            j["components"] = comps;
            if (auto* t = o->GetComponent<Text>()) j["text"] = t->text();
            if (auto* b = o->GetComponent<Button>()) {
                j["button"] = {{"bindings", b->onClick.bindings()},
                               {"interactable", b->interactable()}};
            }
            // An object without a rectangle gets no "rect" member at all, so a reader of the dump
            // must allow for its absence.
            if (auto r = ScreenRectOf(o)) j["rect"] = ToJson(*r);
            objects.push_back(std::move(j));
            return true;
        },
        true);
    return {{"scene", SceneManager::GetActiveScene().name},
            {"objects", objects},
            {"overlay", DumpOverlay()}};
}

GameObject* FindTarget(const std::string& target) {
    if (target.empty()) return nullptr;
    // "@Name" looks for a button with that binding that could be pressed now: active, enabled and
    // interactable. Unlike the path form below, it never returns an inactive object.
    if (target[0] == '@') {
        std::string binding = target.substr(1);
        GameObject* found = nullptr;
        World::Get().Walk(
            [&](GameObject* o) {
                if (o->destroyed() || !o->activeInHierarchy()) return true;
                auto* b = o->GetComponent<Button>();
                if (b && b->enabled() && b->interactable() && b->onClick.HasBinding(binding)) {
                    found = o;
                    return false;
                }
                return true;
            },
            false);
        return found;
    }
    // The first slash splits off the root's name: "Menu/Panel/Play" looks for "Panel/Play" under
    // the root "Menu". Without a slash the root itself is meant.
    auto slash = target.find('/');
    std::string rootName = target.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : target.substr(slash + 1);
    GameObject* fallback = nullptr;
    // Several roots can share a name, so the search goes on past an inactive match. The first
    // active match wins; failing that, the first inactive one is returned, and the caller has to
    // check for it.
    for (Transform* r : World::Get().roots()) {
        GameObject* o = r->gameObject();
        if (o->destroyed() || o->name() != rootName) continue;
        Transform* t = rest.empty() ? r : r->Find(rest);
        if (!t) continue;
        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        if (!fallback) fallback = t->gameObject();
    }
    return fallback;
}
