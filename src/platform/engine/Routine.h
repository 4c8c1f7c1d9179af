#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class WebRequest;

using RoutineId = uint64_t;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind { NextFrame, Seconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // game or real time to resume at
    long frame = 0;                   // frame in which the wait began
    std::function<bool()> condition;  // Until
};

struct RoutineTask;

// A timed routine: a coroutine that a component starts with StartCoroutine.
//   Routine Blink() { for (;;) { Toggle(); co_await Wait::Seconds(0.5f); } }
// A routine can await another routine; the inner one runs at once and the outer one
// resumes when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitCondition wait;
        RoutineTask* task = nullptr;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return (bool)h_; }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// The awaitables a routine waits on.
struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

namespace Wait {
// Resumes in the next frame, after Update.
WaitAwaiter NextFrame();
// Resumes once this much game time (scaled) has passed; always a later frame.
WaitAwaiter Seconds(float seconds);
// Resumes once this much real (unscaled) time has passed.
WaitAwaiter RealSeconds(float seconds);
// Resumes in the first later frame in which the condition holds.
// Build the condition outside the co_await expression (a named local or a helper such as
// Request below): GCC 12 destroys a capturing lambda written inside `co_await Wait::Until(...)`
// twice, which corrupts what it captured.
WaitAwaiter Until(std::function<bool()> condition);
// Resumes once the web request has completed.
WaitAwaiter Request(std::shared_ptr<WebRequest> request);
}  // namespace Wait

// A started routine as the engine keeps it.
struct RoutineTask {
    RoutineId id = 0;
    class Component* owner = nullptr;
    Routine::Handle root;     // the routine that was started
    Routine::Handle current;  // the innermost routine that is running or waiting
    // An awaited routine starts, or ends into the one that awaited it: `current` goes on at
    // once, in the same resume (a loop rather than a tail call, which not every target has).
    bool handOver = false;
    bool running = false;
    bool finished = false;
    bool killed = false;
};
