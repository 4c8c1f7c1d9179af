#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// What a test owns alone while ctest runs many test processes at once: a temp directory no
// other test or process can reach, and a loopback port nothing answers on. Tests never use
// fixed names in the shared temp directory or fixed ports.

namespace sandbox_detail {
// A name part safe in a file name (parameterised tests carry '/' in their names).
inline std::string Clean(const char* text, size_t limit = 60) {
    std::string out;
    for (const char* c = text ? text : ""; *c && out.size() < limit; ++c)
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out.empty() ? std::string("none") : out;
}
}  // namespace sandbox_detail

// A fresh directory `<tmp>/popstack-<suite>-<test>-<pid>-XXXXXX` ($TMPDIR or /tmp), made
// by mkdtemp and removed with everything in it at the end, unless kept for a look (Keep(),
// or POPSTACK_KEEP_TEST_FILES set in the environment to see what the tests wrote).
class TestTempDir {
public:
    TestTempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/popstack-" +
                              sandbox_detail::Clean(info ? info->test_suite_name() : nullptr) +
                              "-" + sandbox_detail::Clean(info ? info->name() : nullptr) + "-" +
                              std::to_string(::getpid()) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed: " + pattern);
        dir_ = pattern;
        const char* keep = std::getenv("POPSTACK_KEEP_TEST_FILES");
        keep_ = keep && *keep;
    }
    ~TestTempDir() {
        if (keep_) return;
        std::error_code ec;
        // A test may have taken its own permissions away to provoke an error.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    TestTempDir(const TestTempDir&) = delete;
    TestTempDir& operator=(const TestTempDir&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Leaves the directory in place (a failed test's files, to look at).
    void Keep() { keep_ = true; }

private:
    std::string dir_;
    bool keep_ = false;
};

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A loopback port that refuses every connection for as long as this lives: its socket is
// bound but never listens, so no other process can take the port meanwhile.
class RefusingLoopbackPort {
public:
    RefusingLoopbackPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            ::close(fd_);
            throw std::runtime_error("cannot bind a loopback port");
        }
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingLoopbackPort() { ::close(fd_); }
    RefusingLoopbackPort(const RefusingLoopbackPort&) = delete;
    RefusingLoopbackPort& operator=(const RefusingLoopbackPort&) = delete;

    int port() const { return port_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port that takes connections and never says a word: the system accepts them
// into the listen queue, reads the request and nothing ever answers.
class SilentLoopbackPort {
public:
    SilentLoopbackPort() {
        if (::listen(port_.fd(), 64) != 0) throw std::runtime_error("cannot listen");
    }
    int port() const { return port_.port(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }

private:
    RefusingLoopbackPort port_;
};
