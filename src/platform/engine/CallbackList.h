#pragma once
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// An event: an ordered list of callbacks, each identified by the object it calls and the
// method it calls on it. The same callback may be added more than once; every entry is
// called. Removing takes out the most recently added equal entry; removing a callback that
// is not in the list does nothing.
//
// Callbacks are called in the order they were added. A raise works on a copy of the list,
// so a callback may add or remove entries while it runs; the change applies to the next
// raise. An exception thrown by a callback stops the raise and reaches Invoke's caller.
template <class... Args>
class CallbackList {
  public:
    using Function = std::function<void(Args...)>;

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        entries_.push_back({obj, MethodIdentity(method),
                            [obj, method](Args... args) { (obj->*method)(args...); }});
    }
    template <class T>
    void Add(const T* obj, void (T::*method)(Args...) const) {
        entries_.push_back({obj, MethodIdentity(method),
                            [obj, method](Args... args) { (obj->*method)(args...); }});
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        RemoveLast(obj, MethodIdentity(method));
    }
    template <class T>
    void Remove(const T* obj, void (T::*method)(Args...) const) {
        RemoveLast(obj, MethodIdentity(method));
    }

    // A callable identified by its owner and a name chosen by the owner.
    void Add(const void* owner, std::string methodName, Function fn) {
        entries_.push_back({owner, NamedIdentity(std::move(methodName)), std::move(fn)});
    }
    void Remove(const void* owner, const std::string& methodName) {
        RemoveLast(owner, NamedIdentity(methodName));
    }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.fn(args...);
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        const void* target;
        std::string method;
        Function fn;
    };

    // Member pointers are compared by their bytes; the prefix keeps them apart from names.
    template <class M>
    static std::string MethodIdentity(M method) {
        std::string id(1 + sizeof(M), 'm');
        std::memcpy(id.data() + 1, &method, sizeof(M));
        return id;
    }
    static std::string NamedIdentity(std::string name) { return "n" + std::move(name); }

    void RemoveLast(const void* target, const std::string& method) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == target && it->method == method) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<Entry> entries_;
};
