/*
 * Runs a template inside Build, so that the new copy is complete before its components wake.
 */
#include "platform/engine/Prefab.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Log.h"

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Calling an empty std::function would throw, so this case is logged and gives null.
    if (!prefab) {
        Debug::LogError("Instantiate was given an empty template; nothing was created");
        return nullptr;
    }
    return Build([&] { return prefab(parent); });
}

GameObject* Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                        Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate was given an empty template; nothing was created");
        return nullptr;
    }
    return Build([&] {
        GameObject* o = prefab(parent);
        // A template may return null. Placing the copy within the build step lets Awake see its
        // final position.
        if (o) {
            o->transform().position(position);
            o->transform().rotation(rotation);
        }
        return o;
    });
}
