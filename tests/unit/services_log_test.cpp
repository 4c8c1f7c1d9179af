#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "platform/services/Log.h"
#include "support/Sandbox.h"

namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Debug::EchoToStderr(false); }
    void TearDown() override {
        Debug::CloseFile();
        Debug::EchoToStderr(true);
    }
};

TEST_F(LogTest, CaptureSeesEveryLineFromEveryThread) {
    constexpr int kThreads = 8, kLines = 300;
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                if (i % 3 == 0) {
                    Debug::LogErrorf("t{} line {}", t, i);
                } else {
                    Debug::Logf("t{} line {}", t, i);
                }
            }
        });
    }
    for (auto& th : threads) th.join();

    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
    EXPECT_EQ(log.Errors(), kThreads * kLines / 3);
    // Each thread's lines arrive whole and in the order it wrote them.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.text.c_str(), "t%d line %d", &t, &i), 2) << line.text;
        ASSERT_EQ(i, next[t]++);
        EXPECT_EQ(line.level, i % 3 == 0 ? LogLevel::Error : LogLevel::Info);
    }
    EXPECT_EQ(log.Count("t3 line"), kLines);
}

TEST_F(LogTest, FileGetsPrefixedLinesAndIsAppendedTo) {
    TestTempDir dir;
    const std::string path = dir.path("game.log");
    Debug::OpenFile(path);
    Debug::Log("started");
    Debug::LogWarning("slow frame");
    // Flushed per line: readable before the file is closed.
    EXPECT_EQ(ReadFileBytes(path), "[info] started\n[warning] slow frame\n");
    Debug::CloseFile();
    Debug::Log("not in the file");
    Debug::OpenFile(path);
    Debug::Write(LogLevel::Error, "broken");
    Debug::CloseFile();
    EXPECT_EQ(ReadFileBytes(path), "[info] started\n[warning] slow frame\n[error] broken\n");
}

TEST_F(LogTest, RemovedSinkHearsNothingMore) {
    std::vector<std::string> heard;
    int id = Debug::AddSink([&](LogLevel, const std::string& text) { heard.push_back(text); });
    Debug::Log("one");
    Debug::RemoveSink(id);
    Debug::Log("two");
    EXPECT_EQ(heard, std::vector<std::string>{"one"});
}

TEST_F(LogTest, CaptureEndsWithItsScope) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::LogError("inside");
        EXPECT_EQ(inner.Count("inside"), 1);
    }
    Debug::Log("after");
    EXPECT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Errors(), 1);
}

}  // namespace
