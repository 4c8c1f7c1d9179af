/*
 * Turns changes in the object tree into lifecycle callbacks and runs the frame steps. Activation,
 * enabling and reparenting act at once, except that waking waits for EndBuild while a build is
 * open; destruction is queued until FlushDestroyed. The frame steps go through a cached list of
 * live components, so code that changes what is live, or its order, must call Touch. Routines and
 * delayed calls sit in std::list, which keeps pointers to entries valid while callbacks add more.
 * Stopping one only marks its entry, and a later sweep erases it.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/GuardedCall.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"

namespace {
// Lifecycle calls never take the game down: an exception is logged and the frame goes on.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    CallGuarded(std::forward<F>(f), [&] { return fmt::format("{}.{}", c->TypeName(), what); });
}
// Slack for comparing times, so that rounding cannot push a due wait into a later frame: at
// 1.9999995 a wait until 2.0 already counts as over.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World& World::Get() {
    static World w;
    return w;
}

// Roots and children are pushed in reverse so that the first one is popped first. With roots A and
// B and a child A1, the order is A, A1, B. Children are read after `f` returns, so a child that
// `f` adds to the object is visited too.
void World::Walk(const std::function<bool(GameObject*)>& f, bool includeInactive) const {
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* o = t->gameObject();
        // The object's own flag is enough: skipping it never pushes its children, so whatever is
        // reached has active ancestors.
        if (!includeInactive && !o->activeSelf()) continue;
        if (!f(o)) return;
        auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    // Clear may reset the depth inside a build; the EndBuild that follows then has nothing to
    // close.
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Emptied before anything wakes, because an Awake may open a build of its own and fill the
    // list again.
    built.swap(built_);
    std::unordered_set<GameObject*> set(built.begin(), built.end());
    for (GameObject* o : built) {
        // The ownership lookup comes first: it compares only the address, so an entry whose object
        // is already gone is never dereferenced.
        if (!owned_.count(o) || o->destroyed()) continue;
        Transform* p = o->transform().parent();
        if (p && set.count(p->gameObject())) continue;  // woken with its parent
        WakeSubtree(o);
    }
}

void World::Register(GameObject* o, Transform* parent) {
    owned_[o] = std::unique_ptr<GameObject>(o);
    o->transform_.Attach(parent, -1);
    if (building()) built_.push_back(o);
}

void World::OnComponentAdded(Component* c) {
    if (building()) return;
    if (c->gameObject()->activeInHierarchy()) WakeComponent(c);
}

// Awake runs once in a component's life, even if it is disabled; OnEnable runs each time it goes
// live. Both flags are set before their callback, so a nested call from inside it does not run it
// twice.
void World::WakeComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    if (c->enabled_ && !c->live_ && !c->destroyed_ && c->gameObject()->activeInHierarchy()) {
        c->live_ = true;
        Touch();
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void World::WakeSubtree(GameObject* o) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    // Goes by index and reads the size each time, since an Awake may add components and reallocate
    // the vector.
    for (size_t i = 0; i < o->components_.size(); ++i) WakeComponent(o->components_[i].get());
    // A copy, because the callbacks may reparent children.
    std::vector<Transform*> children = o->transform().children();
    for (Transform* ch : children) WakeSubtree(ch->gameObject());
}

void World::DisableSubtree(GameObject* o) {
    if (!o->activeSelf()) return;  // was already inactive below an active parent
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->live_) {
            // Cleared before the callback, so a component that disables itself in OnDisable does
            // not get a second one.
            c->live_ = false;
            Touch();
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
        // Also done for components that are not live: a disabled component on an active object may
        // still have routines.
        StopRoutinesOf(c);
    }
    std::vector<Transform*> children = o->transform().children();
    for (Transform* ch : children) DisableSubtree(ch->gameObject());
}

void World::OnActiveChanged(GameObject* o, bool was) {
    Touch();
    // Below an inactive ancestor both states are false, and flipping the object's own flag wakes
    // or disables nothing.
    bool now = o->activeInHierarchy();
    if (now == was) return;
    if (now) {
        if (!building()) WakeSubtree(o);
    } else {
        // The object itself was just switched off; walk it as if still on.
        o->activeSelf_ = true;
        DisableSubtree(o);
        o->activeSelf_ = false;
    }
}

// Only a change of effective activity matters: a move between two active parents sends no
// callbacks. The object's own flag is untouched, so DisableSubtree can walk it directly.
void World::OnReparented(GameObject* o, bool was) {
    bool now = o->activeInHierarchy();
    if (now == was) return;
    if (now) {
        if (!building()) WakeSubtree(o);
    } else {
        DisableSubtree(o);
    }
}

// OnDisable goes only to a component that was live, which pairs it with an earlier OnEnable.
// Routines keep running here; they stop when the object goes inactive.
void World::OnComponentEnabledChanged(Component* c) {
    if (c->destroyed_) return;
    if (c->enabled_) {
        if (!building() && c->gameObject()->activeInHierarchy()) WakeComponent(c);
    } else if (c->live_) {
        c->live_ = false;
        Touch();
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void World::AddRoot(Transform* t, int index) {
    Touch();
    // With three roots, 1 inserts in second place, while -1 or 7 appends.
    if (index < 0 || index > (int)roots_.size()) index = (int)roots_.size();
    roots_.insert(roots_.begin() + index, t);
}

void World::RemoveRoot(Transform* t) {
    Touch();
    roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
}

// Gives the number of roots when `t` is not among them.
int World::RootIndex(const Transform* t) const {
    return (int)(std::find(roots_.begin(), roots_.end(), t) - roots_.begin());
}

// The index counts the list without `t`: moving A to 2 in A, B, C gives B, C, A. The clamp sends a
// negative index to the front, where AddRoot alone would append.
void World::MoveRoot(Transform* t, int index) {
    RemoveRoot(t);
    AddRoot(t, std::clamp(index, 0, (int)roots_.size()));
}

void World::RequestDestroy(GameObject* o) {
    if (!owned_.count(o) || o->destroyRequested_) return;
    o->destroyRequested_ = true;
    destroyQueue_.push_back(o);
}

// The mark takes the component out of the frame steps at once; OnDisable and OnDestroy follow in
// FlushDestroyed.
void World::RequestDestroy(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    Touch();
    destroyComponentQueue_.push_back(c);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* o = c->gameObject();
    if (c->live_) {
        c->live_ = false;
        Touch();
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    // A component that never woke gets no OnDestroy.
    if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    StopRoutinesOf(c);
    CancelInvokes(c, nullptr);
    c->alive_.Kill();
    auto& v = o->components_;
    // Comes last, since every step above still uses `c`.
    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
}

// The whole subtree is disabled first, then children are destroyed before the object's own
// components. An object no longer owned is ignored, so a repeated call does no harm.
void World::DestroyNow(GameObject* o) {
    if (!owned_.count(o)) return;
    if (o->activeInHierarchy()) DisableSubtree(o);
    std::vector<Transform*> children = o->transform().children();
    for (Transform* ch : children) DestroyNow(ch->gameObject());
    for (auto& c : o->components_) {
        if (c->awoken_) Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
        StopRoutinesOf(c.get());
        CancelInvokes(c.get(), nullptr);
        c->destroyed_ = true;
        c->alive_.Kill();
    }
    o->transform_.Detach();
    o->alive_.Kill();
    // Late requests for the same object must not touch it again.
    destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), o),
                        destroyQueue_.end());
    owned_.erase(o);
}

// Both loops go on until their queue stays empty, as OnDisable and OnDestroy may request more.
void World::FlushDestroyed() {
    while (!destroyComponentQueue_.empty()) {
        auto q = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (Component* c : q) {
            GameObject* o = c->gameObject();
            // A component whose object is itself due for destruction is left to DestroyNow, so
            // OnDestroy does not run twice.
            if (owned_.count(o) && !o->destroyRequested_) DestroyComponentNow(c);
        }
    }
    while (!destroyQueue_.empty()) {
        GameObject* o = destroyQueue_.front();
        destroyQueue_.erase(destroyQueue_.begin());
        DestroyNow(o);
    }
    // A running task stays: Resume is still using its entry.
    tasks_.remove_if([](const RoutineTask& t) { return (t.finished || t.killed) && !t.running; });
}

// Every leaving object is disabled before any is destroyed, so that what a component does in
// OnDisable (a screen placing the reminders it owes) still finds the scene's other objects.
void World::DestroyRoots(const std::vector<Transform*>& leaving) {
    for (Transform* t : leaving)
        if (owned_.count(t->gameObject()) && t->gameObject()->activeInHierarchy())
            DisableSubtree(t->gameObject());
    for (Transform* t : leaving) DestroyNow(t->gameObject());
}

void World::UnloadScene() {
    // Finishes earlier requests before the roots are gathered; the second flush handles those made
    // by the leaving objects' callbacks.
    FlushDestroyed();
    std::vector<Transform*> leaving;
    // Only roots are asked, so a child shares the fate of its root.
    for (Transform* t : roots_)
        if (!t->gameObject()->persistent()) leaving.push_back(t);
    DestroyRoots(leaving);
    FlushDestroyed();
}

// Pending requests are dropped because everything goes anyway. Routine ids keep counting up, so an
// old id cannot match a routine started afterwards.
void World::Clear() {
    Touch();
    destroyQueue_.clear();
    destroyComponentQueue_.clear();
    DestroyRoots(std::vector<Transform*>(roots_));
    for (auto& t : tasks_)
        if (t.root && !t.killed && !t.finished) t.root.destroy();
    tasks_.clear();
    invokes_.clear();
    roots_.clear();
    owned_.clear();
    built_.clear();
    buildDepth_ = 0;
}

const std::vector<Component*>& World::Live() const {
    // Nothing that decides the list (activation, enabling, order, destruction) changed
    // since the last walk: the list still holds.
    if (collectedVersion_ == version_) return live_;
    // The versions start at 1 and 0, so the first call always walks.
    collectedVersion_ = version_;
    live_.clear();
    // Depth first over active objects, without the per-object call of Walk (this runs
    // several times a frame).
    walkStack_.assign(roots_.rbegin(), roots_.rend());
    while (!walkStack_.empty()) {
        Transform* t = walkStack_.back();
        walkStack_.pop_back();
        GameObject* o = t->gameObject();
        if (!o->activeSelf_) continue;
        for (auto& c : o->components_)
            if (c->live_ && !c->destroyed_) live_.push_back(c.get());
        auto& ch = t->children();
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) walkStack_.push_back(*it);
    }
    return live_;
}

template <class F>
void World::EachLive(F&& f) {
    // A copy: the calls may enable, disable or destroy components and so rebuild the list.
    std::vector<Component*> live = Live();
    // Checked again because an earlier call may have disabled or destroyed this one. Components
    // that go live during the pass wait for the next. The copy holds raw pointers, which relies on
    // RequestDestroy only marking and not freeing.
    for (Component* c : live)
        if (c->live_ && !c->destroyed_) f(c);
}

void World::StartPending() {
    EachLive([](Component* c) {
        if (c->started_) return;
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    });
}

void World::UpdateAll() {
    EachLive([](Component* c) {
        // A component that went live after StartPending waits for its Start before its first
        // Update.
        if (c->started_) Guarded(c, "Update", [&] { c->Update(); });
    });
}

void World::LateUpdateAll() {
    EachLive([](Component* c) {
        if (c->started_) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    });
}

void World::SendApplicationPause(bool paused) {
    EachLive([paused](Component* c) {
        Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

// ---- routines ----

RoutineId World::StartRoutine(Component* owner, Routine r) {
    // 0 stands for "not started"; real ids begin at 1.
    if (!r.valid() || !owner) return 0;
    if (!owner->gameObject()->activeInHierarchy() || owner->destroyed_) {
        Debug::LogWarning(
            fmt::format("A routine of {} could not start: its object '{}' is inactive",
                        owner->TypeName(), owner->name()));
        return 0;
    }
    tasks_.emplace_back();
    RoutineTask& t = tasks_.back();
    t.id = nextRoutine_++;
    t.owner = owner;
    t.root = t.current = r.release();
    // The promise keeps this address, which holds because list entries do not move.
    t.root.promise().task = &t;
    RoutineId id = t.id;
    // Runs the routine up to its first wait inside this call. One that ends without waiting is
    // released just below, and its id is still returned.
    Resume(t);
    if (t.finished || t.killed) {
        if (t.root) t.root.destroy();
        t.root = nullptr;
        t.finished = true;
    }
    return id;
}

void World::Resume(RoutineTask& t) {
    t.running = true;
    // While handOver comes back set, whatever `current` then refers to is resumed in the same
    // frame.
    do {
        t.handOver = false;
        t.current.resume();
    } while (t.handOver);
    t.running = false;
    // A coroutine may not be destroyed while it runs, so KillTask only marks a running one and its
    // frame is freed here.
    if (t.killed && t.root) {
        t.root.destroy();
        t.root = nullptr;
    }
}

void World::KillTask(RoutineTask& t) {
    if (t.finished || t.killed) return;
    t.killed = true;
    if (!t.running && t.root) {
        t.root.destroy();
        t.root = nullptr;
    }
}

void World::StopRoutine(Component* owner, RoutineId id) {
    for (auto& t : tasks_)
        if (t.id == id && t.owner == owner) KillTask(t);
}

void World::StopRoutinesOf(Component* owner) {
    for (auto& t : tasks_)
        if (t.owner == owner) KillTask(t);
}

void World::StepRoutinesAndInvokes() {
    const double now = Time::time(), unow = Time::unscaledTime();
    const long frame = Time::frameCount();
    // Collected first and resumed afterwards, so a routine started by another is not stepped again
    // in this pass.
    std::vector<RoutineTask*> due;
    for (auto& t : tasks_) {
        if (t.finished || t.killed || !t.current) continue;
        const WaitCondition& w = t.current.promise().wait;
        // With w.frame at 10 the wait is first examined in frame 11, even if its time is already
        // up.
        if (frame <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitCondition::Kind::NextFrame:
                ready = true;
                break;
            case WaitCondition::Kind::Seconds:
                ready = now + kTimeEpsilon >= w.until;
                break;
            case WaitCondition::Kind::RealSeconds:
                ready = unow + kTimeEpsilon >= w.until;
                break;
            case WaitCondition::Kind::Until: {
                try {
                    ready = !w.condition || w.condition();
                } catch (...) {
                    // A condition that throws ends the wait instead of holding the routine
                    // forever.
                    ready = true;
                }
                break;
            }
        }
        if (ready) due.push_back(&t);
    }
    for (RoutineTask* t : due) {
        // A routine resumed earlier in this loop may have stopped this one.
        if (t->finished || t->killed) continue;
        Resume(*t);
        if (t->finished && t->root) {
            t->root.destroy();
            t->root = nullptr;
        }
    }

    // Delayed calls that were due at the start of this step run now; calls added while
    // running wait for a later frame.
    std::vector<Delayed*> ready;
    for (auto& d : invokes_) {
        if (d.cancelled) continue;
        if (d.alive.expired()) {
            d.cancelled = true;
            continue;
        }
        if (frame > d.frame && now + kTimeEpsilon >= d.due) ready.push_back(&d);
    }
    for (Delayed* d : ready) {
        if (d->cancelled || d->alive.expired()) continue;
        // A one-time call is marked before it runs, so IsInvoking no longer reports it during the
        // call.
        if (d->rate < 0) {
            d->cancelled = true;
        } else {
            // Counts from the planned time, so delays do not add up: due at 1.0 with rate 0.5 and
            // run at 1.02, it is next due at 1.5. Storing the frame limits it to one call per
            // frame, even at rate 0.
            d->due += d->rate;
            d->frame = frame;
        }
        auto call = d->call;  // the call may cancel itself
        Component* owner = d->owner;
        Guarded(owner, ("Invoke " + d->name).c_str(), [&] { call(); });
    }
    invokes_.remove_if([](const Delayed& d) { return d.cancelled; });
    tasks_.remove_if([](const RoutineTask& t) { return (t.finished || t.killed) && !t.running; });
}

void World::AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                      std::function<void()> call) {
    // A negative delay counts as zero, and the stored frame still holds the call back until a
    // later one. The watched token tells the step that the owner is gone without touching the
    // owner.
    Delayed d{
        owner, owner->aliveToken().Watch(), name,           Time::time() + std::max(0.0f, delay),
        rate,  Time::frameCount(),          std::move(call)};
    invokes_.push_back(std::move(d));
}

// A null name matches all of the owner's calls. Entries are only marked, as this may run while the
// step holds pointers to them.
void World::CancelInvokes(Component* owner, const std::string* name) {
    for (auto& d : invokes_)
        if (d.owner == owner && (!name || d.name == *name)) d.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string* name) const {
    for (auto& d : invokes_)
        if (!d.cancelled && !d.alive.expired() && d.owner == owner && (!name || d.name == *name))
            return true;
    return false;
}
