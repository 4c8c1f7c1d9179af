/*
 * Creates objects, registers them with the world and answers questions about their place in the
 * hierarchy. Activation and component changes are recorded here first, then reported to the world.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

GameObject::GameObject(const std::string& name) : name_(name), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto* o = new GameObject(name);
    World::Get().Register(o, parent);
    return o;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes, as the world is told the earlier state. Under an
    // inactive parent it is false whichever way the flag goes.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    World::Get().OnActiveChanged(this, was);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // The raw pointer is taken before the move empties c. The owner and the list entry are set
    // before the world hears of the component.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    World::Get().OnComponentAdded(raw);
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    World::Get().Walk(
        [&](GameObject* o) {
            if (!o->destroyed() && o->activeInHierarchy() && o->name() == name) {
                found = o;
                // Returning false ends the walk at the first match; true moves on to the next
                // object.
                return false;
            }
            return true;
        },
        true);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Get().Walk(
        [&](GameObject* o) {
            if (!o->destroyed() && o->activeInHierarchy() && o->tag() == tag) {
                found = o;
                return false;
            }
            return true;
        },
        true);
    return found;
}
