#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// The debug log: info, warning and error lines to stderr and to a log file in the data
// directory. Safe to call from any thread.
enum class LogLevel { Info, Warning, Error };

class Debug {
public:
    static void Log(std::string_view line);
    static void LogWarning(std::string_view line);
    static void LogError(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    template <class... A>
    static void Logf(fmt::format_string<A...> f, A&&... a) {
        Log(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogErrorf(fmt::format_string<A...> f, A&&... a) {
        LogError(fmt::format(f, std::forward<A>(a)...));
    }

    // Opens (appends to) the log file; lines before this go to stderr only.
    static void OpenFile(const std::string& path);
    static void CloseFile();
    // stderr echo on/off (tests keep it quiet).
    static void EchoToStderr(bool on);

    // Observers see every line (level, text) after it is written; used by tests and the
    // scripted player. Returns an id for RemoveSink.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every log line while it lives (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    int Errors() const;

private:
    struct Impl;
    Impl* impl_;
};
