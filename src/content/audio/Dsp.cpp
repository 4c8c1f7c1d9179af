/*
 * Adds tones and noise into float buffers and finishes them as 16-bit samples. The Add functions
 * mix on top of what the buffer already holds and never resize it, so the caller allocates it
 * zeroed at full length and layers calls in any order. Sound beyond the end is dropped, unless a
 * struck tone is told to wrap. Levels may pass 1 while mixing; scaling and fading come last,
 * before the conversion that clamps.
 */
#include "content/audio/Dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth::Dsp {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

// Rises smoothly from 0 to 1 over `attack` seconds.
float AttackRamp(float t, float attack) {
    // Testing for a zero attack first keeps the division below from dividing by zero.
    if (attack <= 0.0f || t >= attack) return 1.0f;
    const float x = t / attack;
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// Rounds to the nearest sample, so 0.5 s is 22050. Negative times become 0, which makes a negative
// start time begin at the first sample.
int SamplesFor(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}

float MidiToHz(float midiNote) {
    // Note 69 is 440 Hz and each 12 notes double it: 81 gives 880 Hz, 60 about 261.6 Hz.
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// An xorshift state of zero would stay zero for good, so a zero seed is replaced.
Noise::Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Keeps the top 24 bits, which a float holds exactly. Dividing by 2^23 gives 0 up to just
    // under 2, and the shift makes that -1 up to just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

LowPass::LowPass(float cutoffHz) {
    Cutoff(cutoffHz);
}

void LowPass::Cutoff(float cutoffHz) {
    // The share of the gap to the input closed per sample: about 0.12 at 900 Hz. The output so far
    // is left alone, so the cutoff can change mid-stream without a reset.
    a_ = 1.0f - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kRate);
}

float LowPass::Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

BandPass::BandPass(float centreHz, float q) {
    Tune(centreHz, q);
}

// Replaces the coefficients but keeps the past samples, so the centre can move without restarting
// the filter. The clamps hold the centre below half the sample rate and avoid dividing by a zero
// q.
void BandPass::Tune(float centreHz, float q) {
    const float w0 = kTwoPi * std::clamp(centreHz, 10.0f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.1f));
    const float a0 = 1.0f + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0f * std::cos(w0) / a0;
    a2_ = (1.0f - alpha) / a0;
}

float BandPass::Process(float x) {
    // The previous input has no term here because its coefficient is zero in this band-pass; it is
    // stored only to become the one before last.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void AddSweep(Buffer& out, float startSeconds, float fromHz, float toHz, float glideSeconds,
              float attack, float decay, float gain) {
    const int start = SamplesFor(startSeconds);
    // Nine decay times after the attack the level is down to about 0.0001, so stopping there is
    // inaudible.
    const int length = SamplesFor(attack + decay * 9.0f);
    const float ratio = toHz / fromHz;
    float phase = 0.0f;
    for (int i = 0; i < length; ++i) {
        const int at = start + i;
        if (at < 0) continue;
        if (at >= static_cast<int>(out.size())) break;
        const float t = static_cast<float>(i) / kRate;
        const float glide = glideSeconds > 0.0f ? std::min(t / glideSeconds, 1.0f) : 1.0f;
        // Equal times give equal pitch ratios: from 400 to 1600 Hz, the halfway point is 800. The
        // start frequency must not be zero, since the ratio divides by it.
        const float hz = fromHz * std::pow(ratio, glide);
        const float env =
            AttackRamp(t, attack) * (t > attack ? std::exp(-(t - attack) / decay) : 1.0f);
        out[at] += gain * env * std::sin(phase);
        // Summing the phase step by step keeps the wave continuous while the frequency moves;
        // computing it from time and the current frequency would bend the pitch.
        phase += kTwoPi * hz / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
}

void AddStruck(Buffer& out, float startSeconds, float hz, const std::vector<Partial>& partials,
               float attack, float release, float gain, float lengthSeconds, bool wrap) {
    // Wrapping takes a remainder by the buffer size, which must not be zero.
    if (out.empty()) return;
    const int size = static_cast<int>(out.size());
    const int start = SamplesFor(startSeconds);
    const int length = SamplesFor(lengthSeconds);
    // A release longer than the note is cut to the note's length, so the fade then covers all of
    // it.
    const int releaseStart = length - std::min(length, SamplesFor(release));
    const float releaseLength = static_cast<float>(std::max(1, length - releaseStart));
    for (const Partial& p : partials) {
        const float f = hz * p.ratio;
        // Partials close to half the sample rate are skipped, as they would fold back as false
        // lower tones.
        if (f >= kRate * 0.45f || p.gain == 0.0f) continue;
        // Stepping the oscillator by rotation keeps long notes cheap and exact enough.
        const float w = kTwoPi * f / kRate;
        const float cw = std::cos(w);
        const float sw = std::sin(w);
        // The loss per sample that brings the level to 1/e after the partial's decay time.
        const float fall = std::exp(-1.0f / (std::max(p.decay, 1.0e-3f) * kRate));
        float s = 0.0f;
        float c = 1.0f;
        float level = 1.0f;
        for (int i = 0; i < length; ++i) {
            int at = start + i;
            if (wrap) {
                at %= size;
            } else if (at >= size) {
                break;
            }
            const float t = static_cast<float>(i) / kRate;
            float tail = 1.0f;
            if (i >= releaseStart) {
                const float x = 1.0f - static_cast<float>(i - releaseStart) / releaseLength;
                tail = x * x * (3.0f - 2.0f * x);
            }
            out[at] += gain * p.gain * level * tail * AttackRamp(t, attack) * s;
            // Held apart because the cosine update on the next line still needs the old sine.
            const float ns = s * cw + c * sw;
            c = c * cw - s * sw;
            s = ns;
            level *= fall;
            if ((i & 1023) == 0) {
                // Keep the rotation on the unit circle.
                const float norm = 1.0f / std::sqrt(s * s + c * c);
                s *= norm;
                c *= norm;
            }
        }
    }
}

std::vector<Partial> PianoPartials(float hz, float sustain) {
    std::vector<Partial> partials;
    constexpr float kStretch = 0.00015f;
    for (int n = 1; n <= 10; ++n) {
        const float fn = static_cast<float>(n);
        const float ratio = fn * std::sqrt(1.0f + kStretch * fn * fn);
        // Ratios rise with n, so the first partial that is too high ends the list. At 4186 Hz the
        // third would pass 12000 Hz, leaving two.
        if (hz * ratio > 12000.0f) break;
        const float gain = 1.0f / std::pow(fn, 1.7f);
        const float decay = sustain / (1.0f + 0.7f * (fn - 1.0f));
        partials.push_back({ratio, gain, decay});
    }
    return partials;
}

void AddNoiseBurst(Buffer& out, float startSeconds, uint32_t seed, float centreHz, float q,
                   float attack, float decay, float gain, float lengthSeconds) {
    Noise noise(seed);
    BandPass filter(centreHz, q);
    const int start = SamplesFor(startSeconds);
    const int length = SamplesFor(lengthSeconds);
    for (int i = 0; i < length; ++i) {
        const int at = start + i;
        if (at >= static_cast<int>(out.size())) break;
        const float t = static_cast<float>(i) / kRate;
        const float env =
            AttackRamp(t, attack) * (t > attack ? std::exp(-(t - attack) / decay) : 1.0f);
        const float x = filter.Process(noise.Next());
        if (at >= 0) out[at] += gain * env * x;
    }
}

void Fade(Buffer& buffer, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(buffer.size());
    // Each fade is limited to the buffer, and on a short one they overlap and multiply. A zero
    // length skips its loop, so nothing divides by zero.
    const int fadeIn = std::min(n, SamplesFor(inSeconds));
    const int fadeOut = std::min(n, SamplesFor(outSeconds));
    for (int i = 0; i < fadeIn; ++i) buffer[i] *= static_cast<float>(i) / fadeIn;
    for (int i = 0; i < fadeOut; ++i) {
        buffer[n - 1 - i] *= static_cast<float>(i) / fadeOut;
    }
}

void Normalise(Buffer& buffer, float peak) {
    float top = 0.0f;
    for (float v : buffer) top = std::max(top, std::abs(v));
    // Near silence is left as it is; scaling it would blow up rounding noise or divide by zero.
    if (top <= 1.0e-9f) return;
    const float scale = peak / top;
    for (float& v : buffer) v *= scale;
}

std::vector<int16_t> ToInt16(const Buffer& buffer) {
    std::vector<int16_t> out(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        // Scaling by 32767 on both sides keeps the range symmetric: -1 becomes -32767.
        const float v = std::clamp(buffer[i], -1.0f, 1.0f) * 32767.0f;
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace Synth::Dsp
