#pragma once

// The background music: a gentle four-chord loop with a bell melody.

#include "content/audio/Dsp.h"

namespace Synth {

// Length of the loop in seconds (four bars at 96 beats a minute).
inline constexpr float kMusicLoopSeconds = 10.0f;

// Renders one loop. Notes that ring past the end continue at the start, so the buffer plays
// seamlessly when repeated.
Dsp::Buffer RenderMusicLoop();

}  // namespace Synth
