#pragma once
// What every fuzz target shares: a quiet, offline platform like the unit tests' (an in-memory
// preference store, a manual wall clock, the app's wiring) and a check that stops the run with
// a message, so a broken promise is reported as a crash together with the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Wiring.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/PrefStore.h"
#include "platform/services/Services.h"

#define FUZZ_CHECK(cond, what)                                                               \
    do {                                                                                     \
        if (!(cond)) {                                                                       \
            std::fprintf(stderr, "%s:%d: %s does not hold: %s\n", __FILE__, __LINE__, #cond, \
                         std::string(what).c_str());                                         \
            std::abort();                                                                    \
        }                                                                                    \
    } while (0)

namespace fuzz {

// Once per process: the platform the game runs on, quiet and without a data directory.
inline void Platform() {
    static bool done = false;
    if (done) return;
    done = true;
    Debug::EchoToStderr(false);
    WirePlatform();
    Services::SetPrefs(MakeMemoryPrefStore());
    Services::SetClock(std::make_unique<ManualClock>(LocalDateTime{2026, 12, 24, 9, 30, 0}));
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Reads fuzz bytes as a few numbers followed by text, so one input can steer both.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    template <class T>
    T Take() {
        T v{};
        unsigned char* out = reinterpret_cast<unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T) && pos_ < size_; ++i) out[i] = data_[pos_++];
        return v;
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace fuzz
