#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

// Scene singleton: one cached instance per T. While the cache is empty or refers to a
// destroyed object, Instance() looks up the first live T in the loaded scenes and caches it
// (nullptr when there is none). It neither keeps objects across loads nor removes copies.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (!cache()) cache() = Ref<T>(FindObjectOfType<T>(false));
        return cache().get();
    }

private:
    static Ref<T>& cache() {
        static Ref<T> c;
        return c;
    }
};

namespace CoustomAdsScriptsByKZ {
// Scene singleton that keeps the first instance: while the cache is empty or gone, the
// first live T is cached and returned. Once set, each access looks T up again: a found
// object other than the cached one is destroyed, the cached one is marked to survive loads.
template <class T>
class Singlton : public Component {
public:
    static T* Instance() {
        if (!cache()) {
            cache() = Ref<T>(FindObjectOfType<T>(false));
            return cache().get();
        }
        // The look-up prefers a copy over the cached instance, so that a scene which brings
        // its own copy loses it on the first access after the load.
        T* found = nullptr;
        for (T* t : FindObjectsOfType<T>(false)) {
            if (t->gameObject()->destroyed()) continue;
            if (t != cache().get()) {
                found = t;
                break;
            }
            found = t;
        }
        if (found && found != cache().get()) {
            ::Destroy(found->gameObject());
        } else if (found) {
            DontDestroyOnLoad(found->gameObject());
        }
        return cache().get();
    }

private:
    static Ref<T>& cache() {
        static Ref<T> c;
        return c;
    }
};
}  // namespace CoustomAdsScriptsByKZ
