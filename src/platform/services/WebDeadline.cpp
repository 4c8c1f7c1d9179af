#include "platform/services/WebDeadline.h"

#include <chrono>
#include <utility>

namespace {

// The bound of a request that asked for no total timeout.
constexpr long kUnboundedTotalMs = 15000;
// Beyond a request's own timeout, the backend is given this long to report it.
constexpr long kRealGraceMs = 500;

std::function<double()>& GameClock() {
    static std::function<double()> clock;
    return clock;
}

}  // namespace

WebDeadline::WebDeadline(long totalTimeoutMs, bool lockstep)
    : totalMs_(totalTimeoutMs > 0 ? totalTimeoutMs : kUnboundedTotalMs),
      onGameClock_(static_cast<bool>(GameClock())) {
    if (onGameClock_) gameStart_ = GameClock()();
    stretched_ = lockstep && onGameClock_;
    startedMs_ = RealNowMs();
    heardMs_ = startedMs_;
    realDeadlineMs_ = startedMs_ + totalMs_ + kRealGraceMs;
}

void WebDeadline::Heard() {
    heardMs_ = RealNowMs();
}

bool WebDeadline::PassedOnGameClock() const {
    if (!onGameClock_ || !GameClock()) return false;
    return (GameClock()() - gameStart_) * 1000.0 >= static_cast<double>(totalMs_);
}

bool WebDeadline::PassedInRealTime() const {
    return RealNowMs() >= realDeadlineMs();
}

long long WebDeadline::realDeadlineMs() const {
    // Quiet in lockstep: the bound of a stall, the transfer backend's own.
    if (stretched_ && Quiet(RealNowMs())) return startedMs_ + realTimeoutMs() + kRealGraceMs;
    return realDeadlineMs_;
}

bool WebDeadline::Holds() const {
    const long long now = RealNowMs();
    return now < realDeadlineMs_ && !Quiet(now) && !PassedOnGameClock();
}

void WebDeadline::SetGameClock(std::function<double()> seconds) {
    GameClock() = std::move(seconds);
}

long long WebDeadline::RealNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
