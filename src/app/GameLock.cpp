#include "app/GameLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

GameLock::~GameLock() {
    Release();
}

GameLock::Result GameLock::Take(const std::string& dataDir, std::string* why) {
    Release();
    // Close-on-exec: a program the game starts must not keep the lock after the game ends.
    int fd = ::open(FileIn(dataDir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return Result::Unavailable;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldByAnother;
        if (why) *why = std::strerror(err);
        return Result::Unavailable;
    }
    fd_ = fd;
    return Result::Taken;
}

void GameLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor lets the lock go
    fd_ = -1;
}
