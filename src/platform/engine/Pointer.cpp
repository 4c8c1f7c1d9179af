/*
 * Turns the frame's pointer state into events on game objects. Process finds the object under the
 * pointer, UI before colliders, then climbs its parents to the nearest one that handles the event
 * in question. Hover, press, click and drag targets are remembered between frames in one shared
 * state, so a release or drag reaches the object where the press began.
 */
#include "platform/engine/Pointer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"

namespace {
// Held as Refs because an object may be destroyed between frames; it then reads as null and gets
// no more events.
struct PointerState {
    Ref<GameObject> hover, down, click, drag;
    glm::vec2 pressPos{0}, lastPos{0};
    bool blocked = false;
};
PointerState& S() {
    static PointerState s;
    return s;
}

Graphic* HitUnder(Transform* t, glm::vec2 p) {
    GameObject* o = t->gameObject();
    // An inactive object hides its whole subtree from the pointer.
    if (!o->activeSelf() || o->destroyed()) return nullptr;
    // Children are drawn after (above) their parent: test them first, last child first.
    auto& ch = t->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (Graphic* g = HitUnder(*it, p)) return g;
    for (auto* g : o->GetComponents<Graphic>()) {
        // A graphic that is disabled or no raycast target lets the pointer through, though its
        // children can still be hit.
        if (!g->enabled() || !g->raycastTarget()) continue;
        if (t->canvasRect().Contains(p)) return g;
    }
    return nullptr;
}

// Climbs from the hit object to the nearest one, itself included, with an active component that
// accepts at least one event in the mask. A press on a label thus reaches the button around it.
GameObject* Handler(GameObject* hit, unsigned mask) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && (c->pointerEvents() & mask)) return t->gameObject();
    }
    return nullptr;
}

template <class F>
void Send(GameObject* o, unsigned mask, F&& f) {
    if (!o) return;
    // Targets are collected first because a handler may add or remove components while the events
    // go out. The object's liveness and each target's active state are checked again before each
    // call.
    std::vector<Component*> targets;
    for (auto& c : o->components())
        if (c->isActiveAndEnabled() && (c->pointerEvents() & mask)) targets.push_back(c.get());
    Ref<GameObject> ref(o);
    for (Component* c : targets) {
        if (!ref) return;
        if (c->isActiveAndEnabled()) f(*c);
    }
}
}  // namespace

Graphic* PointerDispatch::HitUI(glm::vec2 p) {
    std::vector<Canvas*> canvases;
    for (Transform* r : World::Get().roots())
        if (auto* c = r->gameObject()->GetComponent<Canvas>())
            if (r->gameObject()->activeSelf() && c->enabled()) canvases.push_back(c);
    // Highest sorting order first; among equal orders the later root is on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->transform().GetSiblingIndex() > b->transform().GetSiblingIndex();
    });
    for (Canvas* c : canvases)
        if (Graphic* g = HitUnder(&c->transform(), p)) return g;
    return nullptr;
}

GameObject* PointerDispatch::Hit(glm::vec2 p) {
    if (Graphic* g = HitUI(p)) return g->gameObject();
    if (Collider* c = Physics::PickAtScreen(p)) return c->gameObject();
    return nullptr;
}

void PointerDispatch::Block(bool blocked) {
    S().blocked = blocked;
}

void PointerDispatch::Reset() {
    S() = PointerState{};
}

void PointerDispatch::Process() {
    auto& s = S();
    glm::vec2 pos = Input::mousePosition();
    PointerEvent e;
    e.position = pos;
    e.pressPosition = s.pressPos;
    e.delta = pos - s.lastPos;
    s.lastPos = pos;

    // While blocked nothing is hit, so the hovered object gets its exit and a new press finds no
    // target. A release still reaches the object pressed earlier.
    GameObject* hit = (!s.blocked && Input::pointerPresent()) ? Hit(pos) : nullptr;
    e.target = hit;

    GameObject* enterTarget = Handler(hit, kPointerEnter | kPointerExit);
    // Hover compares handlers, not raw hits, so moving between two children of one button raises
    // no exit or enter.
    if (enterTarget != s.hover.get()) {
        GameObject* old = s.hover.get();
        s.hover = enterTarget;
        Send(old, kPointerExit, [&](Component& c) { c.OnPointerExit(e); });
        Send(enterTarget, kPointerEnter, [&](Component& c) { c.OnPointerEnter(e); });
    }

    if (Input::GetMouseButtonDown(0)) {
        s.pressPos = pos;
        e.pressPosition = pos;
        // The three targets are found separately and may differ: a button can take the click while
        // a list above it in the hierarchy takes the drag.
        s.down = Handler(hit, kPointerDown | kPointerUp);
        s.click = Handler(hit, kPointerClick);
        s.drag = Handler(hit, kPointerDrag);
        Send(s.down.get(), kPointerDown, [&](Component& c) { c.OnPointerDown(e); });
    } else if (Input::GetMouseButton(0)) {
        // Dragging stays with the object found at the press, even when the pointer has left it.
        if (s.drag && e.delta != glm::vec2(0))
            Send(s.drag.get(), kPointerDrag, [&](Component& c) { c.OnDrag(e); });
    }
    // Not an else branch, so a press and release within one frame still give down, up and click.
    if (Input::GetMouseButtonUp(0)) {
        GameObject* down = s.down.get();
        GameObject* click = s.click.get();
        s.down = nullptr;
        s.click = nullptr;
        s.drag = nullptr;
        Send(down, kPointerUp, [&](Component& c) { c.OnPointerUp(e); });
        // A click needs the release to resolve to the same handler as the press; letting go
        // elsewhere sends only the up event.
        if (click && Handler(hit, kPointerClick) == click)
            Send(click, kPointerClick, [&](Component& c) { c.OnPointerClick(e); });
    }
}
