#pragma once

// Whether a reward is on screen: coins flying to the coin display, the wheel turning to its
// prize, a gift opening. A screen that shows one holds for as long as it takes; prompts that
// would cover it (the store's review card) wait until the hold has run out. Timed on unscaled
// game time, so a hold never outlives its screen by more than its own length.
namespace RewardShowing {
// Holds for `seconds` from now (a longer hold already running stays).
void Hold(float seconds);
// How long a prize stays in view once it is paid (the wheel's burst, an opened gift, the
// level card's coins).
constexpr float kPrizeSeconds = 1.5f;
bool Active();
// Ends every hold (tests, a new game).
void Reset();
}  // namespace RewardShowing
