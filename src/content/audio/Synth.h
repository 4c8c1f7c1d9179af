#pragma once

// The game's sounds, synthesised at start. The mixer turns each Pcm into a chunk.
//
// Every Pcm is mono (channels = 1), signed 16-bit, 44100 samples per second. Sounds peak at
// or below 70% of full scale (the music loop and piano notes lower still) so several can
// play together without clipping; one-shot sounds fade in and out over a few milliseconds.
//
// Names:
//   pop_0 .. pop_5       bubble pops: three water-drop "bloops", a snap, a wrap pop, a plip
//   click_0 .. click_2   soft UI clicks
//   chime_reward         a rising bell arpeggio for rewards
//   chime_coin           a two-note coin ding
//   chime_success        a warm piano chord for a completed board or level
//   buzz_refusal         a low, soft double buzz for "not now"
//   whoosh               a swell of filtered air for panels sliding in
//   spin_tick            one tick of the spinning wheel
//   music_loop           the soft background loop; its end runs straight into its start
// Generation is deterministic: the same name always gives the same samples.

#include <string>
#include <vector>

namespace Synth {

struct Pcm {
    int sampleRate = 44100;
    int channels = 1;  // always mono
    std::vector<int16_t> samples;

    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate / channels : 0.0f;
    }
};

// Every known sound name, in a stable order.
std::vector<std::string> SoundNames();
bool IsKnownSound(const std::string& name);

// The named sound; an unknown name gives an empty Pcm (no samples).
Pcm MakeSound(const std::string& name);

// A piano-like note for the piano board: MIDI note number (60 is middle C, 69 is A 440 Hz),
// `seconds` long (clamped to 0.05..8 s), ringing out with a natural decay and a short fade at
// its end.
Pcm MakeNote(int midiNote, float seconds);

// Frequency of a MIDI note in Hz (equal temperament, A4 = 440 Hz).
float NoteFrequency(int midiNote);

}  // namespace Synth
