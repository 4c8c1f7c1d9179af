/*
 * Renders the game's sounds and piano notes from code, on request. Named sounds live in a table of
 * maker functions: MakeSound looks one up, runs it to get a raw float buffer, then levels, fades
 * and converts it. MakeNote skips the table and builds its tone from the pitch, but finishes in
 * the same order. Results are not cached, so each call renders afresh, and fixed noise seeds make
 * repeated calls give the same samples.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

#include "content/audio/Dsp.h"
#include "content/audio/MusicLoop.h"

namespace Synth {

namespace {

using Dsp::Buffer;

// Effects are scaled to a set peak at the end, so the gains inside a maker only balance its layers
// against each other and do not set the loudness.
constexpr float kEffectPeak = 0.7f;
constexpr float kNotePeak = 0.6f;

// The zeroed buffer the layers are mixed into. Its length is final: whatever a layer adds past it
// is lost.
Buffer Silence(float seconds) {
    return Buffer(static_cast<std::size_t>(Dsp::SamplesFor(seconds)), 0.0f);
}

// ---- pops -----------------------------------------------------------------------------------

struct PopRecipe {
    // A tone gain of zero switches this layer off, and the frequencies are then not read.
    float fromHz, toHz, glide, decay, toneGain;  // the pitched "bloop"
    float snapHz, snapQ, snapDecay, snapGain;    // the noisy snap of the skin
    // Likewise skipped when its gain is zero.
    float thumpFrom, thumpTo, thumpGain;         // the low body
    uint32_t seed;
};

// The row number is the sound's number, so row 0 is pop_0. Reordering rows renames sounds and
// moves the extra crackle, which Pop ties to row 4.
constexpr std::array<PopRecipe, 6> kPops{{
    {380, 1050, 0.040f, 0.028f, 1.0f, 3000, 1.2f, 0.003f, 0.25f, 0, 0, 0, 11},
    {520, 1400, 0.030f, 0.022f, 1.0f, 3600, 1.2f, 0.003f, 0.22f, 0, 0, 0, 23},
    {300, 760, 0.050f, 0.035f, 1.0f, 2500, 1.0f, 0.004f, 0.22f, 0, 0, 0, 37},
    {0, 0, 0, 0, 0.0f, 1800, 1.5f, 0.012f, 1.0f, 240, 110, 0.6f, 41},
    {0, 0, 0, 0, 0.0f, 2600, 1.0f, 0.008f, 1.0f, 180, 90, 0.5f, 53},
    {900, 2100, 0.020f, 0.015f, 1.0f, 5000, 1.0f, 0.002f, 0.15f, 0, 0, 0, 67},
}};

Buffer Pop(const PopRecipe& r, int index) {
    Buffer out = Silence(0.2f);
    // The guard is needed as well as cheap: rows without a tone have a start frequency of 0, and
    // the sweep would divide by it.
    if (r.toneGain > 0.0f) {
        Dsp::AddSweep(out, 0.0f, r.fromHz, r.toHz, r.glide, 0.0015f, r.decay, r.toneGain);
    }
    Dsp::AddNoiseBurst(out, 0.0f, r.seed, r.snapHz, r.snapQ, 0.0005f, r.snapDecay,
                       r.snapGain * 3.0f, 0.12f);
    if (r.thumpGain > 0.0f) {
        Dsp::AddSweep(out, 0.0f, r.thumpFrom, r.thumpTo, 0.03f, 0.001f, 0.028f, r.thumpGain);
    }
    if (index == 4) {
        // Bubble wrap gives a second, smaller crackle just after the first.
        Dsp::AddNoiseBurst(out, 0.012f, r.seed + 1, 4000, 1.2f, 0.0005f, 0.006f, 1.2f, 0.06f);
    }
    return out;
}

// ---- clicks and ticks -----------------------------------------------------------------------

Buffer Click(float highHz, float lowHz, float highGain, uint32_t seed) {
    // Two short sweeps, a bright one and a lower body, each sagging slightly in pitch: 1700 Hz
    // falls to 1564 in 10 ms. The noise on top sharpens the onset.
    Buffer out = Silence(0.06f);
    Dsp::AddSweep(out, 0.0f, highHz, highHz * 0.92f, 0.01f, 0.0005f, 0.006f, highGain);
    Dsp::AddSweep(out, 0.0f, lowHz, lowHz * 0.9f, 0.015f, 0.001f, 0.012f, 0.5f);
    Dsp::AddNoiseBurst(out, 0.0f, seed, 4000, 1.0f, 0.0003f, 0.002f, 0.6f, 0.02f);
    return out;
}

Buffer SpinTick() {
    Buffer out = Silence(0.04f);
    // Equal frequencies and no glide make this a steady tone.
    Dsp::AddSweep(out, 0.0f, 2600, 2600, 0.0f, 0.0003f, 0.004f, 0.6f);
    Dsp::AddSweep(out, 0.0f, 1200, 1100, 0.01f, 0.0005f, 0.007f, 0.4f);
    Dsp::AddNoiseBurst(out, 0.0f, 77, 5000, 1.0f, 0.0002f, 0.0015f, 1.2f, 0.02f);
    return out;
}

// ---- chimes ---------------------------------------------------------------------------------

std::vector<Dsp::Partial> Bell(float length) {
    // The two upper ratios are not whole numbers, which gives the metallic colour. Higher partials
    // die sooner: with a length of 0.9 s the decays are 0.9, 0.45, about 0.3 and about 0.11 s.
    return {{1.0f, 1.0f, length},
            {2.0f, 0.35f, length * 0.5f},
            {2.76f, 0.22f, length * 0.33f},
            {5.4f, 0.08f, length * 0.12f}};
}

Buffer ChimeReward() {
    Buffer out = Silence(1.7f);
    const std::array<int, 4> notes{84, 88, 91, 96};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Later notes start 0.09 s apart but are shortened by their start, so all four end
        // together at 1.6 s, inside the 1.7 s buffer.
        const float start = 0.09f * static_cast<float>(i);
        Dsp::AddStruck(out, start, Dsp::MidiToHz(static_cast<float>(notes[i])), Bell(0.9f), 0.002f,
                       0.3f, 0.8f, 1.6f - start);
    }
    // A little sparkle on top.
    Dsp::AddStruck(out, 0.42f, Dsp::MidiToHz(100), Bell(0.4f), 0.002f, 0.2f, 0.25f, 1.0f);
    Dsp::AddStruck(out, 0.52f, Dsp::MidiToHz(103), Bell(0.35f), 0.002f, 0.2f, 0.2f, 1.0f);
    return out;
}

Buffer ChimeCoin() {
    Buffer out = Silence(0.7f);
    auto ding = [](float decay) {
        return std::vector<Dsp::Partial>{
            {1.0f, 1.0f, decay}, {2.0f, 0.25f, decay * 0.6f}, {3.0f, 0.12f, decay * 0.4f}};
    };
    // This short note lasts until 0.09 s while the next starts at 0.08 s, so its fade-out overlaps
    // the second attack and leaves no gap.
    Dsp::AddStruck(out, 0.0f, Dsp::MidiToHz(83), ding(0.05f), 0.001f, 0.02f, 0.7f, 0.09f);
    Dsp::AddStruck(out, 0.08f, Dsp::MidiToHz(88), ding(0.22f), 0.001f, 0.15f, 0.8f, 0.6f);
    return out;
}

Buffer ChimeSuccess() {
    Buffer out = Silence(2.0f);
    const std::array<int, 3> arpeggio{60, 64, 67};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        const float hz = Dsp::MidiToHz(static_cast<float>(arpeggio[i]));
        Dsp::AddStruck(out, 0.1f * static_cast<float>(i), hz, Dsp::PianoPartials(hz, 0.6f), 0.003f,
                       0.1f, 0.6f, 0.45f);
    }
    // The full chord enters at 0.35 s, while the last two arpeggio notes still ring, and ends at
    // 1.95 s, just inside the buffer.
    for (int note : {60, 64, 67, 72}) {
        const float hz = Dsp::MidiToHz(static_cast<float>(note));
        Dsp::AddStruck(out, 0.35f, hz, Dsp::PianoPartials(hz, 1.2f), 0.004f, 0.5f, 0.5f, 1.6f);
    }
    return out;
}

// ---- buzz and whoosh ------------------------------------------------------------------------

Buffer BuzzRefusal() {
    Buffer out = Silence(0.36f);
    constexpr float kRate = static_cast<float>(Dsp::kSampleRate);
    // Start time and pitch of each pulse. With 0.13 s per pulse they cover 0 to 0.13 s and 0.17 to
    // 0.30 s, leaving a short gap that separates the two buzzes.
    const std::array<std::pair<float, float>, 2> pulses{{{0.0f, 150.0f}, {0.17f, 120.0f}}};
    for (const auto& [start, hz] : pulses) {
        // Made anew for each pulse, so the second does not inherit the filter state of the first.
        Dsp::LowPass soften(900.0f);
        const int from = Dsp::SamplesFor(start);
        const int length = Dsp::SamplesFor(0.13f);
        for (int i = 0; i < length && from + i < static_cast<int>(out.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            float tone = 0.0f;
            for (int n = 1; n <= 6; ++n) {
                // Six harmonics, each weaker by n to the power 1.5, so the fourth has an eighth of
                // the first's strength. That gives a rough, buzzing tone which the filter then
                // dulls.
                tone += std::sin(2.0f * 3.14159265f * hz * n * t) /
                        std::pow(static_cast<float>(n), 1.5f);
            }
            // Rises from 0 to 1 at the middle of the pulse and returns to 0, so neither end
            // clicks.
            const float env = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * i / length);
            out[from + i] += soften.Process(tone) * env;
        }
    }
    return out;
}

Buffer Whoosh() {
    constexpr float kLength = 0.6f;
    Buffer out = Silence(kLength);
    Dsp::Noise noise(0xC0FFEEu);
    Dsp::BandPass filter(350.0f, 0.9f);
    const int n = static_cast<int>(out.size());
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i) / n;
        // The sine runs 0, 1, 0, so the centre climbs from 350 Hz to 2275 Hz and comes back. The
        // power of 0.7 moves the peak forward to about 37% of the length, making the rise quicker
        // than the fall.
        const float centre = 350.0f * std::pow(6.5f, std::sin(3.14159265f * std::pow(x, 0.7f)));
        // Retuning every 32 samples, about 0.7 ms, follows the curve closely without recomputing
        // the coefficients each time. Sample 0 is included, so the filter starts on the curve.
        if (i % 32 == 0) filter.Tune(centre, 0.9f);
        const float env = std::pow(std::sin(3.14159265f * x), 2.0f);
        out[i] = filter.Process(noise.Next()) * env;
    }
    return out;
}

// ---- the table ------------------------------------------------------------------------------

struct SoundTable {
    std::vector<std::string> names;
    std::map<std::string, std::function<Buffer()>, std::less<>> makers;

    // Names keep the order of registration, which the sorted map loses. The copy into the list
    // must precede the move into the map.
    void Add(std::string name, std::function<Buffer()> maker) {
        names.push_back(name);
        makers.emplace(std::move(name), std::move(maker));
    }
};

// Built once on first use. Only the makers are stored here; no sound is rendered until MakeSound
// calls one.
const SoundTable& Table() {
    static const SoundTable table = [] {
        SoundTable t;
        for (int i = 0; i < static_cast<int>(kPops.size()); ++i) {
            // The index is captured by value because the loop variable is gone by the time the
            // maker runs.
            t.Add("pop_" + std::to_string(i), [i] { return Pop(kPops[i], i); });
        }
        t.Add("click_0", [] { return Click(1700, 520, 0.6f, 101); });
        t.Add("click_1", [] { return Click(1300, 420, 0.6f, 103); });
        t.Add("click_2", [] { return Click(2300, 700, 0.45f, 107); });
        t.Add("chime_reward", ChimeReward);
        t.Add("chime_coin", ChimeCoin);
        t.Add("chime_success", ChimeSuccess);
        t.Add("buzz_refusal", BuzzRefusal);
        t.Add("whoosh", Whoosh);
        t.Add("spin_tick", SpinTick);
        // MakeSound tests for this exact name to leave the loop's level and ends alone, so a
        // rename has to be made there too.
        t.Add("music_loop", RenderMusicLoop);
        return t;
    }();
    return table;
}

Pcm ToPcm(const Buffer& buffer) {
    Pcm pcm;
    pcm.sampleRate = Dsp::kSampleRate;
    pcm.channels = 1;
    pcm.samples = Dsp::ToInt16(buffer);
    return pcm;
}

}  // namespace

std::vector<std::string> SoundNames() {
    return Table().names;
}

bool IsKnownSound(const std::string& name) {
    return Table().makers.count(name) > 0;
}

Pcm MakeSound(const std::string& name) {
    const auto it = Table().makers.find(name);
    // An unknown name gives a default Pcm instead of an error; IsKnownSound tells the two cases
    // apart beforehand.
    if (it == Table().makers.end()) return Pcm{};
    Buffer buffer = it->second();
    if (name != "music_loop") {
        // The loop is already level and must not fade: its ends meet.
        Dsp::Normalise(buffer, name == "buzz_refusal" || name == "whoosh" ? 0.55f : kEffectPeak);
        // Fading after levelling forces the first and last samples to zero, even where a maker's
        // sound is cut off by the end of its buffer.
        Dsp::Fade(buffer, 0.001f, 0.008f);
    }
    return ToPcm(buffer);
}

float NoteFrequency(int midiNote) {
    return Dsp::MidiToHz(static_cast<float>(midiNote));
}

// The length is held to 0.05 to 8 s. The ring time follows the pitch: about 1.6 s at note 60, and
// half that two octaves up at note 84, within limits of 0.35 and 4 s.
Pcm MakeNote(int midiNote, float seconds) {
    const float length = std::clamp(seconds, 0.05f, 8.0f);
    const float hz = NoteFrequency(midiNote);
    // Low strings ring longer than high ones.
    const float sustain = std::clamp(1.6f * std::sqrt(261.6f / hz), 0.35f, 4.0f);
    std::vector<Dsp::Partial> partials = Dsp::PianoPartials(hz, sustain);
    // A second, slightly detuned string gives the gentle beating of a real piano.
    partials.push_back({1.0007f, 0.5f, sustain});
    Buffer out = Silence(length);
    // The release is 0.08 s, or 30% of the note if that is shorter: a 0.05 s note fades over its
    // last 0.015 s and keeps some body.
    Dsp::AddStruck(out, 0.0f, hz, partials, 0.003f, std::min(0.08f, length * 0.3f), 1.0f, length);
    // A very short noise knock for the hammer. Its seed comes from the note, so neighbouring keys
    // differ while the same key sounds the same every time.
    Dsp::AddNoiseBurst(out, 0.0f, 0x9A11u + static_cast<uint32_t>(midiNote & 0x7F),
                       std::min(hz * 4.0f, 8000.0f), 1.0f, 0.0005f, 0.006f, 0.15f, 0.03f);
    // Comes after all layers are mixed, so every note reaches the same peak however many partials
    // its pitch allows.
    Dsp::Normalise(out, kNotePeak);
    Dsp::Fade(out, 0.001f, 0.004f);
    return ToPcm(out);
}

}  // namespace Synth
