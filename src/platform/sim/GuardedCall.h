#pragma once
#include <fmt/format.h>

#include <exception>
#include <utility>

#include "platform/services/Log.h"

// Runs a call from a stand-in network into the game's handlers. A handler that throws must
// not take the frame down with it: the exception is logged as an error,
// "<prefix><what> failed: <reason>", and goes no further.
template <class F>
void CallGuarded(const char* prefix, const char* what, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{}{} failed: {}", prefix, what, e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{}{} failed", prefix, what));
    }
}
