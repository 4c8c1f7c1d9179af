/*
 * Creates tweens, advances them on each Update() and drops them once they end. A factory registers
 * a Tween in one static registry and fills its begin_ and apply_ closures, and the setters then
 * adjust the returned reference. Update() walks a snapshot of the registry, Step() turns elapsed
 * time into eased progress, and apply_ writes the resulting value. Killing only sets a flag.
 * Purge() frees the nodes later, when no step or completion callback is on the stack, so callbacks
 * may start, kill or clear tweens.
 */
#include "platform/engine/Tween.h"

#include <list>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UI.h"

// Builds and runs tweens; the only code that reaches into a tween's state.
struct TweenAccess {
    struct Registry {
        std::list<Tween> tweens;  // stable addresses for the references handed out
        std::unordered_map<TweenId, Tween*> byId;
        // Raw pointers into `tweens`, used only within one Update(); no node may be erased while
        // it is being walked.
        std::vector<Tween*> snapshot;
        // Starts at 1, so the default id_ of 0 never matches a registered tween.
        TweenId nextId = 1;
        bool updating = false;
        int dispatching = 0;  // callbacks running outside the frame step
    };
    static Registry& R() {
        static Registry r;
        return r;
    }

    static Tween& Create(float duration, GameObject* target) {
        auto& r = R();
        Tween& t = r.tweens.emplace_back();
        t.id_ = r.nextId++;
        t.duration_ = duration;
        if (target) {
            t.target_ = Ref<GameObject>(target);
            t.hasTarget_ = true;
        }
        r.byId[t.id_] = &t;
        return t;
    }
    // Watches the component as well as its object, so the tween also ends when the component's
    // token expires while the object is still there.
    static Tween& Create(float duration, Component& c) {
        Tween& t = Create(duration, c.gameObject());
        t.component_ = c.aliveToken().Watch();
        t.hasComponent_ = true;
        return t;
    }

    // The has-flags tell "never had a target" from "the target has gone", since the reference is
    // empty in both cases. A value tween without an owner sets neither flag and always counts as
    // alive.
    static bool TargetAlive(const Tween& t) {
        if (t.hasTarget_ && !t.target_) return false;
        if (t.hasComponent_ && t.component_.expired()) return false;
        return true;
    }
    static bool Live(const Tween& t) { return !t.killed_ && TargetAlive(t); }

    // A killed tween stays in byId until the next Purge(), so the lookup filters it out and its id
    // goes inactive at once.
    static Tween* Find(TweenId id) {
        auto& r = R();
        auto it = r.byId.find(id);
        if (it == r.byId.end() || !Live(*it->second)) return nullptr;
        return it->second;
    }

    // `play` counts from 0: in a ping-pong, plays 0 and 2 run forward and play 1 runs back.
    static bool Forward(const Tween& t, int play) {
        return t.loopType_ == LoopType::Restart || play % 2 == 0;
    }
    // The eased progress at the very end: the last play's end (a ping-pong with an even
    // count of plays comes back to the start).
    static float FinalProgress(const Tween& t) {
        // An endless tween has no last play, so completing it by Kill() lands on the end value.
        if (t.loops_ < 0) return 1.0f;
        return Forward(t, t.loops_ - 1) ? 1.0f : 0.0f;
    }

    // begin_ is empty for value tweens, whose start value the caller already gave.
    static void Begin(Tween& t) {
        t.started_ = true;
        if (t.begin_) t.begin_();
    }
    static void Apply(Tween& t, float progress) {
        if (t.apply_) t.apply_(progress);
        if (t.onUpdate_) t.onUpdate_(progress);
    }
    // Applies the exact end progress without going through the ease, so onComplete_ finds the
    // target at its final value. killed_ is set before onComplete_, so a Kill() on the same id
    // from inside it does nothing.
    static void Finish(Tween& t) {
        Apply(t, FinalProgress(t));
        if (t.killed_) return;  // killed by its own update callback
        t.killed_ = true;
        if (t.onComplete_) t.onComplete_();
    }

    static void Step(Tween& t, float dt) {
        if (!t.started_) {
            if (t.delay_ > 0.0f) {
                t.delay_ -= dt;
                if (t.delay_ > 0.0f) return;
                // With 0.05 s of delay left and a step of 0.08 s, delay_ drops to -0.03 and the
                // tween starts 0.03 s into its first play.
                dt = -t.delay_;  // the rest of this step already plays
                t.delay_ = 0.0f;
            }
            Begin(t);
        }
        // Handled apart because the loop below would never end for an endless tween of no length,
        // and x would divide by zero. A finite one finishes in its first step; an endless one
        // holds its end value.
        if (t.duration_ <= 0.0f) {
            if (t.loops_ >= 0) {
                Finish(t);
            } else {
                Apply(t, 1.0f);
            }
            return;
        }
        t.elapsed_ += dt;
        // One long step can cover several plays: with a duration of 0.5 and elapsed_ at 1.25, an
        // endless tween counts two plays and keeps 0.25, so x is 0.5.
        while (t.elapsed_ >= t.duration_) {
            // played_ is the index of the current play, so with three loops the last one ends
            // while played_ is 2. Using >= also ends a tween whose loop count was lowered as it
            // ran.
            if (t.loops_ >= 0 && t.played_ + 1 >= t.loops_) {
                Finish(t);
                return;
            }
            t.elapsed_ -= t.duration_;
            t.played_ += 1;
        }
        const float x = t.elapsed_ / t.duration_;
        // The return leg mirrors time before easing, so it retraces the same curve: a quarter of
        // the way back evaluates the ease at 0.75.
        Apply(t, Evaluate(t.ease_, Forward(t, t.played_) ? x : 1.0f - x));
    }

    static void Update() {
        auto& r = R();
        // A callback that calls Update() must not refill the snapshot being walked.
        if (r.updating) return;
        r.updating = true;
        // Tweens started by callbacks during this step first advance next frame.
        r.snapshot.clear();
        for (Tween& t : r.tweens)
            if (!t.killed_) r.snapshot.push_back(&t);
        const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        for (Tween* t : r.snapshot) {
            // A callback earlier in this same step may have killed it.
            if (t->killed_) continue;
            if (!TargetAlive(*t)) {
                t->killed_ = true;  // its object is gone: end without callbacks
                continue;
            }
            // Tested after the target, so a paused tween whose object has gone still ends. Pausing
            // also holds the delay.
            if (t->paused_) continue;
            Step(*t, t->ignoreTimeScale_ ? unscaled : scaled);
        }
        r.snapshot.clear();
        r.updating = false;
        // Update() can itself be called from a callback inside Kill(), whose tween must stay
        // allocated until that callback returns; a later Update() purges then.
        if (r.dispatching == 0) Purge();
    }

    // Frees the nodes together with their closures, so it must not run while one of those closures
    // is executing. The id is read from the node, hence byId is erased first.
    static void Purge() {
        auto& r = R();
        for (auto it = r.tweens.begin(); it != r.tweens.end();) {
            if (it->killed_ || !TargetAlive(*it)) {
                r.byId.erase(it->id_);
                it = r.tweens.erase(it);
            } else {
                ++it;
            }
        }
    }

    static void Kill(TweenId id, bool complete) {
        Tween* t = Find(id);
        if (!t) return;
        // Only the flag changes, so a tween can kill itself from its own callback without
        // destroying the function that is running.
        if (!complete) {
            t->killed_ = true;
            return;
        }
        auto& r = R();
        r.dispatching += 1;  // the callbacks may clear every tween; keep this one until done
        // The start value has to be captured even if the tween never played: a two-play ping-pong
        // completes at progress 0, which writes that start value back.
        if (!t->started_) Begin(*t);
        t->killed_ = true;  // before the callbacks, so they can't complete it twice
        if (t->apply_) t->apply_(FinalProgress(*t));
        if (t->onComplete_) t->onComplete_();
        r.dispatching -= 1;
    }
    static void Pause(Tween& t, bool on) { t.paused_ = on; }

    static void KillAll(GameObject* target) {
        if (!target) return;
        // Marked tweens end without onComplete_ and leave the list at the next Purge().
        for (Tween& t : R().tweens)
            if (t.hasTarget_ && t.target_.raw() == target) t.killed_ = true;
    }
    static bool IsTweening(GameObject* target) {
        if (!target) return false;
        for (Tween& t : R().tweens)
            if (Live(t) && t.hasTarget_ && t.target_.get() == target) return true;
        return false;
    }
    // Counts live entries because the list can still hold killed ones awaiting Purge().
    static int ActiveCount() {
        int n = 0;
        for (Tween& t : R().tweens)
            if (Live(t)) ++n;
        return n;
    }
    static void Clear() {
        auto& r = R();
        for (Tween& t : r.tweens) t.killed_ = true;
        // Inside a callback the flags are enough and a later purge frees the nodes. Otherwise they
        // are freed here, and Tween references handed out earlier become invalid.
        if (!r.updating && r.dispatching == 0) Purge();
    }

    // Helpers for the value tweens: `from` is captured when the tween starts.
    template <class V>
    static V Lerp(V a, V b, float p) {
        // p may leave 0..1 with overshooting eases: going from 0 to 10 at p = 1.1 gives 11.
        return a * (1.0f - p) + b * p;  // exact at p = 0 and p = 1
    }
    template <class V, class Get, class Set>
    static Tween& Make(Tween& t, V to, Get get, Set set) {
        // Shared because begin_ and apply_ are separate closures: one writes the start value and
        // the other reads it.
        auto from = std::make_shared<V>();
        t.begin_ = [from, get] { *from = get(); };
        t.apply_ = [from, to, set](float p) { set(Lerp(*from, to, p)); };
        return t;
    }
    // An empty `set` is allowed; the tween then works as a timer, still firing onUpdate_ and
    // onComplete_.
    static Tween& MakeValue(Tween& t, float from, float to, std::function<void(float)> set) {
        t.apply_ = [from, to, set = std::move(set)](float p) {
            if (set) set(Lerp(from, to, p));
        };
        return t;
    }
};

Tween& Tween::SetEase(Ease e) {
    ease_ = e;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    // Leaves loops_ at either -1 or at least 1, which FinalProgress() relies on for its last play
    // index.
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Step() no longer reads delay_ once the tween has started.
    if (!started_) delay_ = seconds;
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    ignoreTimeScale_ = ignore;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> f) {
    onUpdate_ = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    onComplete_ = std::move(f);
    return *this;
}

namespace Tweens {
namespace {
using A = TweenAccess;

// One axis of a vector the target owns: reads the current vector every step so the other
// axes stay free (the runner steers x while a z tween runs).
template <class V, class Get, class Set>
Tween& Axis(Tween& t, int axis, float to, Get get, Set set) {
    // Captures a single float, not the vector: a z going from 2 to 10 writes 6 at half progress,
    // beside whatever x and y hold by then.
    return A::Make(
        t, to, [get, axis] { return get()[axis]; },
        [get, set, axis](float v) {
            V cur = get();
            cur[axis] = v;
            set(cur);
        });
}
}  // namespace

Tween& Move(Transform& tr, glm::vec3 to, float duration) {
    // The closures hold a plain pointer and don't own the Transform; they run only after
    // TargetAlive() has passed for its object.
    Transform* p = &tr;
    return A::Make(
        A::Create(duration, tr.gameObject()), to, [p] { return p->position(); },
        [p](glm::vec3 v) { p->position(v); });
}
Tween& MoveX(Transform& tr, float to, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec3>(
        A::Create(duration, tr.gameObject()), 0, to, [p] { return p->position(); },
        [p](glm::vec3 v) { p->position(v); });
}
Tween& MoveY(Transform& tr, float to, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec3>(
        A::Create(duration, tr.gameObject()), 1, to, [p] { return p->position(); },
        [p](glm::vec3 v) { p->position(v); });
}
Tween& MoveZ(Transform& tr, float to, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec3>(
        A::Create(duration, tr.gameObject()), 2, to, [p] { return p->position(); },
        [p](glm::vec3 v) { p->position(v); });
}
Tween& MoveLocal(Transform& tr, glm::vec3 to, float duration) {
    Transform* p = &tr;
    return A::Make(
        A::Create(duration, tr.gameObject()), to, [p] { return p->localPosition(); },
        [p](glm::vec3 v) { p->localPosition(v); });
}
Tween& MoveAnchored(Transform& tr, glm::vec2 to, float duration) {
    Transform* p = &tr;
    return A::Make(
        A::Create(duration, tr.gameObject()), to, [p] { return p->anchoredPosition(); },
        [p](glm::vec2 v) { p->anchoredPosition(v); });
}
Tween& MoveAnchoredX(Transform& tr, float to, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec2>(
        A::Create(duration, tr.gameObject()), 0, to, [p] { return p->anchoredPosition(); },
        [p](glm::vec2 v) { p->anchoredPosition(v); });
}
Tween& MoveAnchoredY(Transform& tr, float to, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec2>(
        A::Create(duration, tr.gameObject()), 1, to, [p] { return p->anchoredPosition(); },
        [p](glm::vec2 v) { p->anchoredPosition(v); });
}
Tween& Scale(Transform& tr, glm::vec3 to, float duration) {
    Transform* p = &tr;
    return A::Make(
        A::Create(duration, tr.gameObject()), to, [p] { return p->localScale(); },
        [p](glm::vec3 v) { p->localScale(v); });
}
// Angles are blended as plain numbers, not by the shortest arc: a start read as 350 with a target
// of 10 passes 180 at half progress.
Tween& Rotate(Transform& tr, glm::vec3 toDegrees, float duration) {
    Transform* p = &tr;
    return A::Make(
        A::Create(duration, tr.gameObject()), toDegrees, [p] { return p->localEulerAngles(); },
        [p](glm::vec3 v) { p->localEulerAngles(v); });
}
Tween& RotateZ(Transform& tr, float toDegrees, float duration) {
    Transform* p = &tr;
    return Axis<glm::vec3>(
        A::Create(duration, tr.gameObject()), 2, toDegrees, [p] { return p->localEulerAngles(); },
        [p](glm::vec3 v) { p->localEulerAngles(v); });
}

namespace {
// Passing the component itself to Create() picks the overload that watches it too.
template <class C>
Tween& ColorOf(C& c, Color to, float duration) {
    C* p = &c;
    return A::Make(
        A::Create(duration, c), to, [p] { return p->color(); }, [p](Color v) { p->color(v); });
}
// Tweens step in creation order, so if a ColorTo() runs on the same component, the one created
// later decides the alpha.
template <class C>
Tween& AlphaOf(C& c, float to, float duration) {
    C* p = &c;
    return Axis<Color>(
        A::Create(duration, c), 3, to, [p] { return p->color(); }, [p](Color v) { p->color(v); });
}
}  // namespace

Tween& ColorTo(Graphic& g, Color to, float duration) {
    return ColorOf(g, to, duration);
}
Tween& Alpha(Graphic& g, float to, float duration) {
    return AlphaOf(g, to, duration);
}
Tween& ColorTo(SpriteRenderer& r, Color to, float duration) {
    return ColorOf(r, to, duration);
}
Tween& Alpha(SpriteRenderer& r, float to, float duration) {
    return AlphaOf(r, to, duration);
}

// Without an owner nothing ends the tween early except a kill or Clear(), so whatever `set`
// captures must live that long.
Tween& Value(float from, float to, float duration, std::function<void(float)> set,
             GameObject* owner) {
    return A::MakeValue(A::Create(duration, owner), from, to, std::move(set));
}

void Kill(TweenId id, bool complete) {
    A::Kill(id, complete);
}
void KillAll(GameObject* target) {
    A::KillAll(target);
}
void Pause(TweenId id) {
    // Ids that are unknown or already finished are ignored.
    if (Tween* t = A::Find(id)) A::Pause(*t, true);
}
void Resume(TweenId id) {
    if (Tween* t = A::Find(id)) A::Pause(*t, false);
}
bool IsActive(TweenId id) {
    return A::Find(id) != nullptr;
}
bool IsTweening(GameObject* target) {
    return A::IsTweening(target);
}
int ActiveCount() {
    return A::ActiveCount();
}
void Update() {
    A::Update();
}
void Clear() {
    A::Clear();
}
}  // namespace Tweens
