/*
 * Passes control between nested coroutines and records what a suspended one waits for. Awaiting a
 * routine makes it the task's `current`, and its end gives that place back to the awaiting
 * routine; `handOver` signals both switches to whatever resumes the task. The Wait helpers only
 * build conditions, which are stored in the promise when the routine suspends.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "platform/services/WebRequest.h"

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    // The task is passed down at each await, so routines nested at any depth steer the same one.
    child.task = parent.promise().task;
    child.parent = parent;
    if (child.task) {
        child.task->current = h_;
        child.task->handOver = true;
    } else {
        h_.resume();  // no task drives it: the inner routine runs now (as far as it goes)
    }
}

void Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    RoutineTask* task = p.task;
    if (p.parent && task && !task->killed) {
        task->current = p.parent;
        task->handOver = true;
        return;
    }
    // Only the root has no parent, so its end finishes the task.
    if (task && !p.parent) task->finished = true;
    // unhandled_exception runs before the final suspend, so a failure at any depth arrives here as
    // killed and the awaiting routines are not resumed.
    if (task && task->killed) task->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        // Rethrows the exception in flight to learn its type; one not derived from std::exception
        // keeps the default text.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = (task && task->owner) ? task->owner->TypeName() : "?";
    Debug::LogError(fmt::format("A routine of {} failed: {}", owner, what));
    if (task) task->killed = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    cond.frame = Time::frameCount();
    h.promise().wait = std::move(cond);
}

namespace Wait {
WaitAwaiter NextFrame() {
    return {WaitCondition{WaitCondition::Kind::NextFrame}};
}
WaitAwaiter Seconds(float seconds) {
    WaitCondition c{WaitCondition::Kind::Seconds};
    // The deadline is fixed when Seconds is called: at time 10, Seconds(0.5f) gives 10.5. It
    // follows scaled time, so it stands still at time scale 0.
    c.until = Time::time() + seconds;
    return {std::move(c)};
}
WaitAwaiter RealSeconds(float seconds) {
    WaitCondition c{WaitCondition::Kind::RealSeconds};
    c.until = Time::unscaledTime() + seconds;
    return {std::move(c)};
}
WaitAwaiter Until(std::function<bool()> condition) {
    WaitCondition c{WaitCondition::Kind::Until};
    c.condition = std::move(condition);
    return {std::move(c)};
}
WaitAwaiter Request(std::shared_ptr<WebRequest> request) {
    // The captured shared_ptr keeps the request alive during the wait; a null request counts as
    // done.
    return Until([request] { return !request || request->isDone(); });
}
}  // namespace Wait
