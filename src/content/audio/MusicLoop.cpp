#include "content/audio/MusicLoop.h"

#include <array>

namespace Synth {

namespace {

constexpr float kBeat = kMusicLoopSeconds / 16.0f;

struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // pad voicing
};

// C, A minor, F, G: one bar each.
constexpr std::array<Chord, 4> kChords{{
    {48, {60, 64, 67}},
    {45, {57, 60, 64}},
    {41, {57, 60, 65}},
    {43, {55, 59, 62}},
}};

struct MelodyNote {
    float beat;
    int note;
};

constexpr std::array<MelodyNote, 20> kMelody{{
    {0.0f, 76},  {1.0f, 79},  {2.0f, 81},  {2.5f, 79},  {3.0f, 76},  {4.0f, 72},  {5.0f, 76},
    {6.0f, 74},  {6.5f, 72},  {7.0f, 69},  {8.0f, 69},  {9.0f, 72},  {10.0f, 77}, {10.5f, 76},
    {11.0f, 72}, {12.0f, 74}, {13.0f, 79}, {14.0f, 77}, {14.5f, 74}, {15.0f, 71},
}};

}  // namespace

Dsp::Buffer RenderMusicLoop() {
    Dsp::Buffer out(static_cast<std::size_t>(Dsp::SamplesFor(kMusicLoopSeconds)), 0.0f);
    for (std::size_t bar = 0; bar < kChords.size(); ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        const Chord& chord = kChords[bar];
        // A warm, slowly swelling pad that rings over into the next bar.
        for (int tone : chord.tones) {
            const float hz = Dsp::MidiToHz(static_cast<float>(tone));
            const std::vector<Dsp::Partial> pad{
                {1.0f, 1.0f, 3.0f}, {1.003f, 0.6f, 3.0f}, {2.0f, 0.16f, 1.5f}, {3.0f, 0.05f, 1.0f}};
            Dsp::AddStruck(out, barStart, hz, pad, 0.35f, 0.9f, 0.07f, 4.0f * kBeat + 1.0f, true);
        }
        // A round bass on beats one and three.
        const float bassHz = Dsp::MidiToHz(static_cast<float>(chord.root));
        const std::vector<Dsp::Partial> bass{
            {1.0f, 1.0f, 0.6f}, {2.0f, 0.3f, 0.35f}, {3.0f, 0.08f, 0.2f}};
        for (float beat : {0.0f, 2.0f, 3.5f}) {
            const float gain = beat == 3.5f ? 0.14f : 0.26f;
            Dsp::AddStruck(out, barStart + beat * kBeat, bassHz, bass, 0.01f, 0.25f, gain,
                           beat == 3.5f ? 0.5f : 1.1f, true);
        }
        // A soft thump at the top of the bar.
        Dsp::AddSweep(out, barStart, 120.0f, 52.0f, 0.08f, 0.004f, 0.09f, 0.12f);
        // A hushed shaker on the off-beats.
        for (int eighth = 0; eighth < 8; ++eighth) {
            if (eighth % 2 == 0) continue;
            Dsp::AddNoiseBurst(out, barStart + eighth * 0.5f * kBeat,
                               0x51A4u + static_cast<uint32_t>(bar * 8 + eighth), 7500.0f, 0.9f,
                               0.004f, 0.03f, 0.045f, 0.2f);
        }
    }
    // The bell melody.
    for (const MelodyNote& m : kMelody) {
        const float hz = Dsp::MidiToHz(static_cast<float>(m.note));
        std::vector<Dsp::Partial> bell = Dsp::PianoPartials(hz, 0.9f);
        bell.push_back({4.0f, 0.05f, 0.15f});
        Dsp::AddStruck(out, m.beat * kBeat, hz, bell, 0.004f, 0.3f, 0.16f, 1.2f, true);
    }
    Dsp::Normalise(out, 0.3f);
    return out;
}

}  // namespace Synth
