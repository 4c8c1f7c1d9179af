#pragma once
#include <mutex>

#include "platform/engine/CallbackList.h"

// A callback list that may be raised from another thread. Adding, removing and raising hold
// one lock, so once Remove has returned the removed callback is not running and will not run.
// Callbacks must not add or remove entries of the same list.
template <class... Args>
class LockedCallbackList {
public:
    template <class T, class M>
    void Add(T* obj, M method) {
        std::lock_guard lock(mutex_);
        list_.Add(obj, method);
    }
    template <class T, class M>
    void Remove(T* obj, M method) {
        std::lock_guard lock(mutex_);
        list_.Remove(obj, method);
    }
    void Invoke(Args... args) const {
        std::lock_guard lock(mutex_);
        list_.Invoke(args...);
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return list_.Count();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        list_.Clear();
    }

private:
    mutable std::mutex mutex_;
    CallbackList<Args...> list_;
};
