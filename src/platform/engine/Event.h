#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/Log.h"

// A list of listeners, as buttons, sliders and press components carry. Listeners bound
// when a scene is authored keep the operation's name ("Class.Method") for automation and
// the scene dump; listeners added by code have no name.
template <class... Args>
class Event {
public:
    struct Listener {
        std::string binding;  // "Class.Method" or empty
        std::function<void(Args...)> call;
    };
    void AddListener(std::function<void(Args...)> f) { listeners_.push_back({"", std::move(f)}); }
    // An authored binding.
    void Bind(const std::string& binding, std::function<void(Args...)> f) {
        listeners_.push_back({binding, std::move(f)});
    }
    void RemoveAllListeners() {
        // Authored bindings stay, as listeners added by code are the ones removed.
        std::erase_if(listeners_, [](const Listener& l) { return l.binding.empty(); });
    }
    void Clear() { listeners_.clear(); }
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& l : copy) {
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                Debug::LogError(fmt::format("A listener {} failed: {}",
                                            l.binding.empty() ? "(code)" : l.binding, e.what()));
            }
        }
    }
    size_t count() const { return listeners_.size(); }
    std::vector<std::string> bindings() const {
        std::vector<std::string> out;
        for (auto& l : listeners_)
            if (!l.binding.empty()) out.push_back(l.binding);
        return out;
    }
    bool HasBinding(const std::string& b) const {
        for (auto& l : listeners_)
            if (l.binding == b) return true;
        return false;
    }

private:
    std::vector<Listener> listeners_;
};

// Binds an authored listener that calls `obj->Method()` under the name "Class.Method".
#define BIND_CLICK(event, obj, Class, Method) \
    (event).Bind(#Class "." #Method, [o = (obj)] { o->Method(); })
