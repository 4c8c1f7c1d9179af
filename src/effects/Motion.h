#pragma once

// How long the game's moments of motion take (coins flying to the coin display, a label
// counting up, confetti, a pop-in). Every such duration goes through here, so one switch
// (a player's "reduced motion") makes them instant: what ends up on screen is the same.
namespace Motion {
// The authored duration, or 0 while motion is reduced.
float Seconds(float authored);
bool reduced();
void reduced(bool on);
}  // namespace Motion
