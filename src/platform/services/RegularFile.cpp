/*
 * Reads and writes whole files through POSIX descriptors, refusing a target that is not regular.
 * The check is made on the open descriptor, not on the path, so it concerns the very file that is
 * then used. A replacement goes through WriteRegularFile to a temporary file, then a rename.
 * Failures return false and put the reason in `why` unless that is null.
 */
#include "platform/services/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return false;
}

bool FailErrno(std::string* why) {
    return Fail(why, std::strerror(errno));
}

// A descriptor that is closed when it goes.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool IsRegular(int fd, std::string* why) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FailErrno(why);
    if (S_ISDIR(st.st_mode)) return Fail(why, "it is a directory");
    if (!S_ISREG(st.st_mode)) return Fail(why, "it is not a regular file (a FIFO or a device)");
    return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* why) {
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (f.fd < 0) return FailErrno(why);
    if (!IsRegular(f.fd, why)) return false;
    // Cleared only once the file is accepted; a failure later leaves the part read so far in
    // `out`.
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FailErrno(why);
        if (n == 0) return true;
        // Tested before appending, so `out` never outgrows the limit. With maxBytes 100000, reads
        // of 65536 and 34464 fit exactly; one byte more is refused.
        if (out.size() + static_cast<size_t>(n) > maxBytes)
            return Fail(why, "it is larger than " + std::to_string(maxBytes) + " bytes");
        out.append(buf, static_cast<size_t>(n));
    }
}

bool WriteRegularFile(const std::string& path, std::string_view bytes, std::string* why) {
    // Checked before anything is truncated: a device or a FIFO is never written to.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return FailErrno(why);
    if (!IsRegular(fd, why)) {
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        return Fail(why, std::strerror(err));
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is reported for it.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return Fail(why, std::strerror(err));
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return FailErrno(why);
    return true;
}

bool ReplaceRegularFile(const std::string& path, std::string_view bytes, std::string* why) {
    // The same directory keeps the rename within one filesystem, and the process id keeps two
    // processes off each other's temporary file.
    const std::string temp = path + ".part-" + std::to_string(::getpid());
    if (!WriteRegularFile(temp, bytes, why)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail(why, std::strerror(err));
    }
    return true;
}
