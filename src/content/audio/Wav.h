#pragma once

// RIFF/WAVE encoding of a Pcm, so the mixer can load a sound from memory like a file.

#include <cstdint>
#include <vector>

#include "content/audio/Synth.h"

namespace Synth {

// A complete 16-bit PCM WAV file image of `pcm`.
std::vector<uint8_t> EncodeWav(const Pcm& pcm);

}  // namespace Synth
