// One game per data directory: the lock refuses a second holder and goes with the process
// that held it, however that process ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/GameLock.h"
#include "support/Sandbox.h"

namespace {

TEST(GameLockTest, ASecondGameIsRefusedUntilTheFirstEndsEvenByACrash) {
    TestTempDir dir;
    {
        GameLock first, second;
        ASSERT_EQ(first.Take(dir.dir(), nullptr), GameLock::Result::Taken);
        EXPECT_EQ(second.Take(dir.dir(), nullptr), GameLock::Result::HeldByAnother);
        first.Release();
        EXPECT_EQ(second.Take(dir.dir(), nullptr), GameLock::Result::Taken);
    }
    // A game killed while it holds the lock leaves it free.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        GameLock held;
        char taken = held.Take(dir.dir(), nullptr) == GameLock::Result::Taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        raise(SIGKILL);
        _exit(1);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    EXPECT_EQ(taken, 'y');
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    GameLock next;
    EXPECT_EQ(next.Take(dir.dir(), nullptr), GameLock::Result::Taken);
    close(ready[0]);
    close(ready[1]);

    std::string why;
    GameLock nowhere;
    EXPECT_EQ(nowhere.Take(dir.path("missing/dir"), &why), GameLock::Result::Unavailable);
    EXPECT_FALSE(why.empty());
}

}  // namespace
