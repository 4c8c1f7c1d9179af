#pragma once
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class Collider;
struct PointerEvent;

// Which pointer events a component wants (the hit object's ancestors are searched for the
// first object with a component that wants the event).
enum PointerMask : unsigned {
    kPointerNone = 0,
    kPointerEnter = 1,
    kPointerExit = 2,
    kPointerDown = 4,
    kPointerUp = 8,
    kPointerClick = 16,
    kPointerDrag = 32,
    kPointerAll = 63,
};

// A behaviour attached to an object. The engine calls the lifecycle operations in the
// order of the frame; see Engine.h.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    const Alive& aliveToken() const { return alive_; }
    // The class name, for logs and the scene dump.
    std::string TypeName() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    virtual unsigned pointerEvents() const { return kPointerNone; }
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerDown(PointerEvent&) {}
    virtual void OnPointerUp(PointerEvent&) {}
    virtual void OnPointerClick(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}

    // Timed routines: run at once up to the first wait; end when the object is deactivated
    // or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls by name. They run even while the object is inactive and end when the
    // component is destroyed or the call is cancelled. A delay of 0 runs next frame.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    template <class T>
    void Invoke(void (T::*method)(), const std::string& name, float delay) {
        T* self = static_cast<T*>(this);
        Invoke(name, delay, [self, method] { (self->*method)(); });
    }
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    Alive alive_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroyed_ = false;
};

// Destroys an object or a component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);
