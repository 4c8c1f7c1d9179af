#pragma once

// The number a coin label shows while it counts from one total to another: eased, always
// between where it started and where it goes, and exactly the new total at the end. A new
// total while it counts carries on from the number shown, never jumping back.
class CoinCount {
public:
    // Counts from `from` to `to` over `seconds` (0: at `to` at once).
    void Start(int from, int to, float seconds);
    // Goes on from what is shown now to `to`, over `seconds`.
    void Retarget(int to, float seconds) { Start(shown(), to, seconds); }
    void Advance(float dt);
    int shown() const;
    int target() const { return to_; }
    bool counting() const { return elapsed_ < seconds_; }

private:
    int from_ = 0;
    int to_ = 0;
    float seconds_ = 0;
    float elapsed_ = 0;
};
