#pragma once
#include <memory>

// Liveness token shared by every engine object. A Ref to an object reads as gone once the
// object has been destroyed (at the end of the frame in which Destroy was called).
class Alive {
public:
    Alive() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<char> Watch() const { return token_; }
    void Kill() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) {
        if (p_) w_ = p_->aliveToken().Watch();
    }
    T* get() const { return (p_ && !w_.expired()) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    // The object it was set to, even if gone (identity comparisons only).
    T* raw() const { return p_; }

private:
    T* p_ = nullptr;
    std::weak_ptr<char> w_;
};
