#pragma once

// The one place an animation asks whether the player wants reduced motion (the settings
// screen's switch, or the system's preference until the player chooses). Under it pulses,
// shakes, wipes and bounces do not play and fades are instant. The wheel and the runner do
// not ask: their motion is the game.
namespace Motion {

bool Reduced();
// `seconds`, or 0 under reduced motion: the length of an animation that then is instant.
float Duration(float seconds);
// A fade's alpha step per frame: `perFrame`, or the whole range at once under reduced
// motion, so a fade ends in its first step.
float FadeStep(float perFrame);

}  // namespace Motion
