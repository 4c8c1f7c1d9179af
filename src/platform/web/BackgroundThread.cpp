/*
 * Runs each job from a zero-delay browser callback, after Schedule has returned; a heap-held
 * shared pointer keeps it alive.
 */
#include "platform/services/BackgroundThread.h"

#include <emscripten.h>

void BackgroundThread::Schedule(std::shared_ptr<Job> job) {
    auto* held = new std::shared_ptr<Job>(std::move(job));
    emscripten_async_call(
        [](void* arg) {
            auto* h = static_cast<std::shared_ptr<Job>*>(arg);
            RunOnce(**h);
            delete h;
        },
        held, 0);
}
