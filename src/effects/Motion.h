#pragma once

// The one place an animation asks whether the player wants reduced motion. Under it the
// reward moments are instant: no coins fly, a count jumps to its total, no confetti is
// thrown, banners pop in at full size; what ends up on screen is the same.
namespace Motion {

// The player's reduced-motion switch ("ReducedMotion" stored 1); off while never set.
bool Reduced();
// `seconds`, or 0 under reduced motion: the length of an animation that then is instant.
float Duration(float seconds);

}  // namespace Motion
