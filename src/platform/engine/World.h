#pragma once
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

// Owns every object of the loaded scenes and carries out the lifecycle: waking, enabling,
// disabling, deferred destruction, routines and delayed calls.
class World {
public:
    static World& Get();

    const std::vector<Transform*>& roots() const { return roots_; }
    // Depth-first walk of every object (roots in order); `f` returns false to stop.
    void Walk(const std::function<bool(GameObject*)>& f, bool includeInactive = true) const;

    // While building (a scene builder or a template), components do not wake; the objects
    // built wake together when the outermost build ends.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    void RequestDestroy(GameObject* o);
    void RequestDestroy(Component* c);
    // Destroys what was requested this frame.
    void FlushDestroyed();
    // Destroys every object that is not marked to survive scene loads, at once: all of them
    // are disabled (OnDisable) before any is destroyed (OnDestroy).
    void UnloadScene();
    // Destroys everything, persistent objects too, and forgets routines (tests, shutdown);
    // disabled first like an unloaded scene.
    void Clear();
    size_t objectCount() const { return owned_.size(); }

    // Frame steps.
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void StepRoutinesAndInvokes();
    void SendApplicationPause(bool paused);

    // Routines.
    RoutineId StartRoutine(Component* owner, Routine r);
    void StopRoutine(Component* owner, RoutineId id);
    void StopRoutinesOf(Component* owner);
    size_t routineCount() const { return tasks_.size(); }

    // Delayed calls.
    void AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                   std::function<void()> call);
    void CancelInvokes(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;

    // Something that decides which components run, or in which order, changed.
    void Touch() { ++version_; }

    // Called by GameObject / Component.
    void Register(GameObject* o, Transform* parent);
    void OnComponentAdded(Component* c);
    void OnActiveChanged(GameObject* o, bool wasActiveInHierarchy);
    void OnComponentEnabledChanged(Component* c);
    void OnReparented(GameObject* o, bool wasActiveInHierarchy);
    void AddRoot(Transform* t, int index = -1);
    void RemoveRoot(Transform* t);
    int RootIndex(const Transform* t) const;
    void MoveRoot(Transform* t, int index);

private:
    void WakeSubtree(GameObject* o);
    void DisableSubtree(GameObject* o);
    void WakeComponent(Component* c);
    void DestroyNow(GameObject* o);
    void DestroyRoots(const std::vector<Transform*>& leaving);
    void DestroyComponentNow(Component* c);
    // Enabled components on active objects, in hierarchy order.
    const std::vector<Component*>& Live() const;
    template <class F>
    void EachLive(F&& f);
    void Resume(RoutineTask& t);
    void KillTask(RoutineTask& t);

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> owned_;
    std::vector<Transform*> roots_;
    int buildDepth_ = 0;
    std::vector<GameObject*> built_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::list<RoutineTask> tasks_;
    RoutineId nextRoutine_ = 1;
    struct Delayed {
        Component* owner;
        std::weak_ptr<char> alive;
        std::string name;
        double due;
        float rate;  // < 0: once
        long frame;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::list<Delayed> invokes_;
    mutable std::vector<Component*> live_;
    mutable std::vector<Transform*> walkStack_;
    uint64_t version_ = 1;
    mutable uint64_t collectedVersion_ = 0;
};

// Runs `build` as one build: the objects it creates wake when it returns.
template <class F>
auto Build(F&& build) {
    World::Get().BeginBuild();
    struct End {
        ~End() { World::Get().EndBuild(); }
    } end;
    return build();
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::Get().Walk(
        [&](GameObject* o) {
            if (o->destroyed()) return true;
            if (!includeInactive && !o->activeInHierarchy()) return true;
            if (auto* c = o->GetComponent<T>()) {
                found = c;
                return false;
            }
            return true;
        },
        true);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Get().Walk(
        [&](GameObject* o) {
            if (o->destroyed()) return true;
            if (!includeInactive && !o->activeInHierarchy()) return true;
            for (auto* c : o->GetComponents<T>()) out.push_back(c);
            return true;
        },
        true);
    return out;
}
