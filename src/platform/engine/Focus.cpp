#include "platform/engine/Focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace {
constexpr unsigned kTap = kPointerDown | kPointerClick;

struct FocusState {
    bool active = false;
    bool arrowsHeld = false;
    Ref<GameObject> current;
    glm::vec2 lastCentre{270, 480};
};
FocusState& S() {
    static FocusState s;
    return s;
}

// The nearest object from `hit` upwards that takes a tap. Whatever is dragged (sliders,
// scrolling text) is left to the pointer.
GameObject* TapHandler(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        unsigned mask = 0;
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled()) mask |= c->pointerEvents();
        if (mask & kPointerDrag) return nullptr;
        if (mask & kTap) return t->gameObject();
    }
    return nullptr;
}

bool Pressable(GameObject* o) {
    if (auto* b = o->GetComponent<Button>()) return b->interactable();
    return true;
}

void CollectUi(Transform* t, std::vector<Focus::Target>& out) {
    GameObject* o = t->gameObject();
    if (!o->activeSelf() || o->destroyed()) return;
    for (auto* g : o->GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget()) continue;
        GameObject* handler = TapHandler(o);
        if (handler && Pressable(handler)) {
            Rect r = (handler->transform().isUI() ? &handler->transform() : t)->canvasRect();
            if (r.width > 1 && r.height > 1) out.push_back({handler, r});
        }
        break;
    }
    for (Transform* c : t->children()) CollectUi(c, out);
}

void CollectWorld(std::vector<Focus::Target>& out) {
    Camera* cam = Camera::main();
    if (!cam || Collider::instances() == 0) return;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        GameObject* handler = TapHandler(c->gameObject());
        if (!handler) continue;
        glm::vec3 p = cam->WorldToScreenPoint(c->transform().position());
        if (p.z <= 0) continue;
        // Its size on screen from a point one collider radius to the side.
        glm::vec3 side = cam->WorldToScreenPoint(c->transform().position() +
                                                 cam->transform().right() * (c->size().x * 0.5f));
        float half = std::max(8.0f, std::abs(side.x - p.x));
        out.push_back({handler, {p.x - half, p.y - half, half * 2, half * 2}});
    }
}

// Whether a tap at the middle of the target reaches it (nothing lies over it).
bool Reachable(const Focus::Target& t) {
    return TapHandler(PointerDispatch::Hit(t.rect.center())) == t.object;
}

int Find(const std::vector<Focus::Target>& all, GameObject* o) {
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].object == o) return int(i);
    return -1;
}

// The best target from `from` in direction `dir` (canvas units, y up): ahead of it within a
// wide cone, near, and close to the line.
int Toward(const std::vector<Focus::Target>& all, int from, glm::vec2 dir) {
    glm::vec2 c = all[size_t(from)].rect.center();
    int best = -1;
    float bestScore = 1e30f;
    for (size_t i = 0; i < all.size(); ++i) {
        if (int(i) == from) continue;
        glm::vec2 d = all[i].rect.center() - c;
        float along = glm::dot(d, dir);
        float across = std::abs(dir.x * d.y - dir.y * d.x);
        if (along <= 1.0f || across > along * 2.0f) continue;
        float score = along + across * 2.0f;
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    return best;
}

void PressNow(const Focus::Target& t) {
    PointerEvent e;
    e.position = e.pressPosition = t.rect.center();
    e.target = t.object;
    Ref<GameObject> ref(t.object);
    std::vector<Component*> targets;
    for (auto& c : t.object->components())
        if (c->isActiveAndEnabled() && (c->pointerEvents() & (kTap | kPointerUp)))
            targets.push_back(c.get());
    for (unsigned step : {kPointerDown, kPointerUp, kPointerClick})
        for (Component* c : targets) {
            if (!ref || !c->isActiveAndEnabled() || !(c->pointerEvents() & step)) continue;
            if (step == kPointerDown) c->OnPointerDown(e);
            if (step == kPointerUp) c->OnPointerUp(e);
            if (step == kPointerClick) c->OnPointerClick(e);
        }
}

// Everything that takes a tap, before the hit tests: an object may appear more than once.
std::vector<Focus::Target> CollectAll() {
    std::vector<Focus::Target> all;
    for (Transform* r : World::Get().roots())
        if (auto* canvas = r->gameObject()->GetComponent<Canvas>();
            canvas && canvas->enabled() && r->gameObject()->activeSelf())
            CollectUi(r, all);
    CollectWorld(all);
    return all;
}
}  // namespace

std::vector<Focus::Target> Focus::Candidates() {
    std::vector<Target> all = CollectAll();
    std::vector<Target> out;
    for (const Target& t : all)
        if (Find(out, t.object) < 0 && Reachable(t)) out.push_back(t);
    // Reading order: rows from the top (centres within 24 units share a row), then left to
    // right.
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        float ay = a.rect.center().y, by = b.rect.center().y;
        if (std::abs(ay - by) > 24.0f) return ay > by;
        return a.rect.center().x < b.rect.center().x;
    });
    return out;
}

void Focus::Process() {
    FocusState& s = S();
    if (Input::GetMouseButtonDown(0)) {
        s.active = false;
        return;
    }
    const bool left = Input::GetKeyDown(KeyCode::LeftArrow),
               right = Input::GetKeyDown(KeyCode::RightArrow),
               up = Input::GetKeyDown(KeyCode::UpArrow),
               down = Input::GetKeyDown(KeyCode::DownArrow);
    const bool arrows = !s.arrowsHeld && (left || right || up || down);
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    const bool press = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space);
    if (!arrows && !tab && !(press && s.active)) return;

    std::vector<Target> all = Candidates();
    if (all.empty()) return;
    int at = Find(all, s.current.get());
    if (!s.active || at < 0) {
        // The first key shows the ring where the focus was, or on the first in reading order.
        s.active = true;
        int nearest = 0;
        float best = 1e30f;
        for (size_t i = 0; i < all.size() && s.current; ++i) {
            float d = glm::length(all[i].rect.center() - s.lastCentre);
            if (d < best) best = d, nearest = int(i);
        }
        at = s.current ? nearest : 0;
        s.current = all[size_t(at)].object;
        s.lastCentre = all[size_t(at)].rect.center();
        return;
    }
    if (press) {
        PressNow(all[size_t(at)]);
        return;
    }
    int next = at;
    if (tab) {
        next = (at + 1) % int(all.size());
    } else {
        glm::vec2 dir = left    ? glm::vec2(-1, 0)
                        : right ? glm::vec2(1, 0)
                        : up    ? glm::vec2(0, 1)
                                : glm::vec2(0, -1);
        next = Toward(all, at, dir);
        // Nothing further that way: the ring stays.
        if (next < 0) next = at;
    }
    s.current = all[size_t(next)].object;
    s.lastCentre = all[size_t(next)].rect.center();
}

std::optional<Rect> Focus::ring() {
    FocusState& s = S();
    if (!s.active || !s.current) return std::nullopt;
    // Only the one in focus needs its hit test: the first of its rects a tap reaches is the
    // one Candidates() keeps.
    for (const Target& t : CollectAll())
        if (t.object == s.current.get() && Reachable(t)) {
            s.lastCentre = t.rect.center();
            return t.rect;
        }
    return std::nullopt;
}

GameObject* Focus::current() {
    return S().active ? S().current.get() : nullptr;
}

void Focus::HoldArrows(bool held) {
    S().arrowsHeld = held;
}

void Focus::Reset() {
    S() = FocusState{};
}
