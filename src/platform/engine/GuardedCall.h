#pragma once
#include <fmt/format.h>

#include <exception>
#include <string>
#include <utility>

#include "platform/services/Log.h"

// Runs a call into the game's code (a lifecycle method, a delayed call, an SDK's event
// handler) that must not take the frame down with it: an exception is logged as an error,
// "<who> failed: <reason>", and goes no further. `who()` names the call; it runs only when
// the call failed, so a caller may format there at no cost to the calls that succeed.
template <class F, class Who>
void CallGuarded(F&& call, Who&& who) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("{} failed: {}", std::string(who()), e.what()));
    } catch (...) {
        Debug::LogError(fmt::format("{} failed", std::string(who())));
    }
}
