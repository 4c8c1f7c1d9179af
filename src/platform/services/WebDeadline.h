#pragma once
#include <functional>

// When a web request in flight has waited too long, and whether a lockstep frame waits for
// it; the same for every transfer backend.
//
// A request's total timeout runs on two clocks: real time, and the game's own clock (the
// time the engine's frames have advanced, which in scripted play runs far ahead of real
// time). It fails at whichever comes first, so a server that never answers fails a request
// after its timeout in game time, as it would on a device, instead of holding a script in
// real time.
//
// Lockstep (scripted play, tests that step the engine) keeps virtual time from running ahead
// of a request that is answering: a frame waits for every request that has heard from its
// server within the last kQuietMs of real time (a new request counts as just heard). A
// request that stays silent longer stops holding the frames and runs on the game's clock
// until it is answered or its timeout has passed there; a word from its server makes it hold
// again.
class WebDeadline {
public:
    // Real time a request may stay silent and still hold a lockstep frame.
    static constexpr long long kQuietMs = 2000;
    // In lockstep on the game's clock, a request that has stopped holding the frames is
    // timed by the game's clock, however slowly the frames run (a loaded machine, a sanitizer
    // build): real time only ends a run that has stalled, this many times the timeout after
    // the start. While it holds them, the game's clock stands still and real time decides.
    static constexpr long kLockstepRealFactor = 4;

    WebDeadline() = default;
    // Starts the timeout of totalTimeoutMs now, on both clocks.
    explicit WebDeadline(long totalTimeoutMs, bool lockstep = false);

    // The server sent something (a header, a piece of the body).
    void Heard();
    // The timeout has passed on the game's clock.
    bool PassedOnGameClock() const;
    // The timeout (and a grace for the backend to report it) has passed in real time.
    bool PassedInRealTime() const;
    // Real time, in ms of the steady clock, at which PassedInRealTime turns true (as far as
    // is known now: a request in lockstep that falls quiet gets the longer bound).
    long long realDeadlineMs() const;
    // Real time, in ms of the steady clock, at which the timeout started.
    long long startedMs() const { return startedMs_; }
    // A lockstep frame waits for this request: it is answering and has time left.
    bool Holds() const;
    long totalTimeoutMs() const { return totalMs_; }
    // The bound in real time the transfer backend is given (the timeout, or in lockstep on
    // the game's clock kLockstepRealFactor times it: the deadline cuts a request that holds).
    long realTimeoutMs() const { return stretched_ ? totalMs_ * kLockstepRealFactor : totalMs_; }

    // The game's clock in seconds (the app points it at the engine's unscaled time); none
    // by default, and then only real time counts.
    static void SetGameClock(std::function<double()> seconds);
    static long long RealNowMs();

private:
    // Quiet for kQuietMs: no longer holding a lockstep frame.
    bool Quiet(long long nowMs) const { return nowMs - heardMs_ >= kQuietMs; }

    long totalMs_ = 0;
    double gameStart_ = 0.0;
    bool onGameClock_ = false;
    bool stretched_ = false;  // lockstep on the game's clock
    long long startedMs_ = 0;
    long long realDeadlineMs_ = 0;
    long long heardMs_ = 0;
};
