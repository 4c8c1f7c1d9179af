#pragma once

// Fills the platform's interfaces with this machine's implementations: the picture decoder
// (SDL_image), the game time that vibrations are recorded at, and the stand-ins of
// platform/sim, which the engine's frame hook advances (ad loads, the full-screen ad's
// countdown, the review card). The game calls this once before its first frame; the unit
// tests and the benchmarks call it too. Calling it again changes nothing.
void WirePlatform();
// The comfort settings that the platform reads: the text size every label is drawn at, and
// in the browser the page's reduced-motion preference (the default until the player chooses).
void WireComfort();
