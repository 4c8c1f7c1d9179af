// Files the player names: only regular files are read or written, never waited on, and a
// write that does not all reach the disk is reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/services/RegularFile.h"
#include "support/Sandbox.h"

namespace {

TEST(RegularFileTest, OnlyRegularFilesAreReadOrWritten) {
    TestTempDir dir;
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::filesystem::create_directory(dir.path("folder"));
    WriteFileBytes(dir.path("script"), "wait 1\n");
    const struct {
        std::string path;
        bool ok;
        const char* says;
    } cases[] = {
        {dir.path("script"), true, ""},
        {dir.path("folder"), false, "directory"},
        {fifo, false, ""},  // no reader: refused at once, whatever the words
        {"/dev/zero", false, "not a regular file"},
        {dir.path("missing"), false, "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string text, why;
        EXPECT_EQ(ReadRegularFile(c.path, 100, text, &why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(text, "wait 1\n");
        }
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        why.clear();
        const bool wrote = WriteRegularFile(c.path, "{}\n", &why);
        EXPECT_EQ(wrote, c.ok || c.path == dir.path("missing")) << why;
    }
    std::string text, why;
    WriteFileBytes(dir.path("long"), "wait 10\n");
    EXPECT_FALSE(ReadRegularFile(dir.path("long"), 6, text, &why));
    EXPECT_NE(why.find("larger than 6 bytes"), std::string::npos) << why;
    EXPECT_EQ(ReadFileBytes(dir.path("missing")), "{}\n");
}

TEST(RegularFileTest, AWriteCutShortByAFullDiskFails) {
    TestTempDir dir;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        _exit(!WriteRegularFile(dir.path("dump.json"), std::string(100000, 'x'), &why) &&
                      !why.empty()
                  ? 0
                  : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
