#pragma once

// Small building blocks for the synthesiser: float sample buffers, seeded noise, simple
// filters and the tones the game's sounds are made of. Samples are mono floats at
// kSampleRate, nominally in -1..1.

#include <cstdint>
#include <vector>

namespace Synth::Dsp {

inline constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

int SamplesFor(float seconds);
float MidiToHz(float midiNote);

// Deterministic white noise in -1..1 (xorshift), the same sequence for the same seed.
class Noise {
public:
    explicit Noise(uint32_t seed);
    float Next();

private:
    uint32_t state_;
};

// One-pole low-pass filter.
class LowPass {
public:
    explicit LowPass(float cutoffHz);
    void Cutoff(float cutoffHz);
    float Process(float x);

private:
    float a_ = 0.0f;
    float y_ = 0.0f;
};

// Two-pole band-pass (constant peak gain) whose centre can move while it runs.
class BandPass {
public:
    BandPass(float centreHz, float q);
    void Tune(float centreHz, float q);
    float Process(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sine whose frequency glides exponentially from `fromHz` to `toHz` over `glideSeconds`,
// with an amplitude that rises over `attack` seconds and then decays with time constant `decay`.
void AddSweep(Buffer& out, float startSeconds, float fromHz, float toHz, float glideSeconds,
              float attack, float decay, float gain);

// A struck bell or piano-like tone: partials at `ratios` times `hz`, each with its own gain
// and decay time (seconds), and a soft attack of `attack` seconds.
struct Partial {
    float ratio;
    float gain;
    float decay;
};
// The tone lasts `lengthSeconds` and fades out smoothly over its last `release` seconds. With
// `wrap` set, whatever runs past the end of `out` continues at its start (for loops).
void AddStruck(Buffer& out, float startSeconds, float hz, const std::vector<Partial>& partials,
               float attack, float release, float gain, float lengthSeconds, bool wrap = false);

// The partials of a piano-like note at `hz`: harmonics with a little stretch, the higher
// ones softer and shorter, and the whole note lasting `sustain` seconds.
std::vector<Partial> PianoPartials(float hz, float sustain);

// Band-passed noise with a fast attack and exponential decay.
void AddNoiseBurst(Buffer& out, float startSeconds, uint32_t seed, float centreHz, float q,
                   float attack, float decay, float gain, float lengthSeconds);

// Linear fades at both ends to keep the start and the end free of clicks.
void Fade(Buffer& buffer, float inSeconds, float outSeconds);
// Scales the buffer so that its largest magnitude is `peak` (a silent buffer stays silent).
void Normalise(Buffer& buffer, float peak);
// Rounds to 16-bit samples, clamping to the representable range.
std::vector<int16_t> ToInt16(const Buffer& buffer);

}  // namespace Synth::Dsp
