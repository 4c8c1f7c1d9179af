/*
 * Sends each log line to stderr, the open file and the registered sinks, all under one lock, so
 * lines from different threads do not mix. LogCapture is built on top as a sink that stores lines
 * under a mutex of its own, which lets a test read them while other threads go on logging.
 */
#include "platform/services/Log.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace {

// One lock covers the file, the echo flag and the sinks. It is recursive so a sink may log
// (from the same thread) without deadlocking.
struct LogState {
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    int nextSinkId = 1;
    std::map<int, Debug::Sink> sinks;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may run during exit
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "[info] ";
}

}  // namespace

void Debug::Log(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Debug::LogWarning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Debug::LogError(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Debug::Write(LogLevel level, std::string_view line) {
    std::string text(line);
    // Built before the lock is taken, so other threads wait only for the output itself.
    std::string full = Prefix(level) + text + "\n";
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        std::fwrite(full.data(), 1, full.size(), stderr);
        std::fflush(stderr);
    }
    if (s.file) {
        std::fwrite(full.data(), 1, full.size(), s.file);
        // Flushed at every line, so what was logged survives a crash of the process.
        std::fflush(s.file);
    }
    // Sinks run with the lock held, so a slow one delays every logging thread. A sink that logs is
    // called again for its own line and must end that recursion itself. It must not remove itself
    // from inside the call, as that would erase the entry this loop stands on.
    for (auto& [id, sink] : s.sinks) {
        // Calling an empty std::function would throw.
        if (sink) sink(level, text);
    }
}

void Debug::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a second file closes the first. If the new one cannot be opened, no file is left and
    // the stderr echo and sinks carry on.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        // Goes straight to stderr, even with the echo off, and reaches no sink.
        std::string line = "[error] Could not open the log file " + path + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void Debug::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Debug::EchoToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not reused, so removing an id twice does no harm to a later
    // sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<Line> lines;
    int sinkId = 0;
};

LogCapture::LogCapture() : impl_(new Impl()) {
    // Here the log lock is taken first and this mutex second. The readers below take this mutex
    // alone and must not log while holding it, or two threads could wait for each other.
    Impl* impl = impl_;
    impl_->sinkId = Debug::AddSink([impl](LogLevel level, const std::string& text) {
        std::lock_guard lock(impl->mutex);
        impl->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    // Once RemoveSink returns no thread is inside the sink any more (it runs under the log
    // lock), so the lines can go.
    Debug::RemoveSink(impl_->sinkId);
    delete impl_;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lines;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (const Line& line : impl_->lines) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

int LogCapture::Errors() const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (const Line& line : impl_->lines) {
        if (line.level == LogLevel::Error) ++n;
    }
    return n;
}
