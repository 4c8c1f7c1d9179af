#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// An object in a scene: a name, a tag, an active flag, a transform and components.
// Objects are owned by the engine; create them with GameObject::Create and end them with
// Destroy (applied at the end of the frame).
class GameObject {
public:
    // Creates an active object under `parent` (a root when null).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    static GameObject* Create(const std::string& name, GameObject* parent) {
        return Create(name, parent ? &parent->transform() : nullptr);
    }
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void name(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void tag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Activating calls OnEnable (and the first time Awake) of the components at once;
    // deactivating calls OnDisable and ends the routines of this object and its children.
    void SetActive(bool active);
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const Alive& aliveToken() const { return alive_; }
    bool destroyed() const { return destroyRequested_ || !alive_.alive(); }
    bool persistent() const { return persistent_; }
    // "Canvas/Panel/Agree" style path from the root.
    std::string path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants in hierarchy order (depth first).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first live object in the loaded scenes, in hierarchy order, by name.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(const std::string& name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    Alive alive_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The first live component of type T in the loaded scenes (active objects only unless
// includeInactive), in hierarchy order.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
