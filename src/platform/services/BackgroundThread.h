#pragma once
// A job that runs beside the frame, with std::thread's interface (joinable, join, detach).
// On the desktop it is a std::thread. The browser build has one thread: the job runs at a
// later turn of the page's event loop, after the frame that started it, or when it is joined
// first.
#ifndef __EMSCRIPTEN__
#include <thread>
using BackgroundThread = std::thread;
#else
#include <functional>
#include <memory>

class BackgroundThread {
public:
    BackgroundThread() = default;
    template <class F>
    explicit BackgroundThread(F&& job)
        : job_(std::make_shared<Job>(Job{std::function<void()>(std::forward<F>(job))})) {
        Schedule(job_);
    }
    BackgroundThread(BackgroundThread&&) = default;
    BackgroundThread& operator=(BackgroundThread&&) = default;
    bool joinable() const { return job_ != nullptr; }
    // Runs the job now when the event loop has not yet.
    void join() {
        if (job_) RunOnce(*job_);
        job_.reset();
    }
    void detach() { job_.reset(); }

private:
    struct Job {
        std::function<void()> run;
        bool done = false;
    };
    static void RunOnce(Job& job) {
        if (job.done) return;
        job.done = true;
        job.run();
    }
    static void Schedule(std::shared_ptr<Job> job);
    std::shared_ptr<Job> job_;
};
#endif
