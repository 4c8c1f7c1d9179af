/*
 * Judges synthesised sounds by measuring their samples: the peak, the loudness over a window and
 * the pitch counted from zero crossings. MakeSound and MakeNote produce a Pcm that the helpers
 * read, and EncodeWav turns one into bytes whose header fields are checked by position. Limits are
 * mostly fractions of the 16-bit maximum, so they read as levels. Only the WAV test writes files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/audio/Synth.h"
#include "content/audio/Wav.h"
#include "support/Sandbox.h"

namespace {

using Synth::MakeNote;
using Synth::MakeSound;
using Synth::Pcm;

// Working in int lets the lowest sample, -32768, count as 32768, which does not fit in 16 bits. An
// empty sound gives 0.
int Peak(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Root mean square over the samples [from, to). The end is cut to the sound's length, and an empty
// or reversed range gives 0 instead of dividing by zero.
double Rms(const Pcm& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    to = std::min(to, pcm.samples.size());
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Rising zero crossings per second over [from, to) seconds, with a little hysteresis so noise
// near zero does not count twice.
double RisingCrossingsPerSecond(const Pcm& pcm, double from, double to) {
    // The window must start inside the sound, because the sample at this index is read below to
    // set the starting state.
    const std::size_t a = static_cast<std::size_t>(from * pcm.sampleRate);
    const std::size_t b =
        std::min(pcm.samples.size(), static_cast<std::size_t>(to * pcm.sampleRate));
    int level = 0;
    for (std::size_t i = a; i < b; ++i)
        level = std::max(level, std::abs(static_cast<int>(pcm.samples[i])));
    // The band is a fiftieth of the window's peak, so a peak of 10000 gives 200. The minimum of 1
    // keeps it above zero for very quiet input.
    const int band = std::max(1, level / 50);
    // A window that opens on a positive sample starts as high, so the half wave already under way
    // is not counted as a crossing.
    bool high = pcm.samples[a] > 0;
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = a; i < b; ++i) {
        const int s = pcm.samples[i];
        // A crossing counts only above +band, and the next one has to wait until the signal has
        // dropped below -band.
        if (!high && s > band) {
            high = true;
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        } else if (high && s < -band) {
            high = false;
        }
    }
    // A single crossing bounds no full period, so there is nothing to measure.
    if (crossings < 2) return 0.0;
    // Crossings mark the ends of periods, hence one less. Crossings at samples 100, 200 and 300
    // are 2 periods in 200 samples, or 441 per second at 44100.
    return (crossings - 1) / (static_cast<double>(last - first) / pcm.sampleRate);
}

constexpr int kFullScale = 32767;

TEST(AudioSynthTest, EverySoundIsAudibleUnclippedAndQuietAtItsEnds) {
    const std::vector<std::string> names = Synth::SoundNames();
    for (const char* expected :
         {"pop_0", "pop_1", "pop_2", "pop_3", "pop_4", "pop_5", "click_0", "click_1", "click_2",
          "chime_reward", "chime_coin", "chime_success", "buzz_refusal", "whoosh", "spin_tick",
          "music_loop"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Synth::IsKnownSound(name));
        const Pcm pcm = MakeSound(name);
        EXPECT_EQ(pcm.sampleRate, 44100);
        EXPECT_EQ(pcm.channels, 1);
        // Also guards the front and back reads further down, which need a sound that is not empty.
        ASSERT_GT(pcm.samples.size(), 100u);
        const int peak = Peak(pcm);
        // With the next check this allows peaks from 3277 to 29489.
        EXPECT_GT(peak, kFullScale / 10) << "too quiet";
        EXPECT_LT(peak, static_cast<int>(kFullScale * 0.9)) << "too loud";
        // The loop is meant to run on without a pause, so the limits on ends and length do not
        // apply; it has its own test.
        if (name == "music_loop") continue;
        // One-shots start and end at rest, so they never click.
        EXPECT_LT(std::abs(pcm.samples.front()), kFullScale / 200);
        EXPECT_LT(std::abs(pcm.samples.back()), kFullScale / 200);
        EXPECT_LT(pcm.Seconds(), 2.5f);
    }
}

TEST(AudioSynthTest, SoundsAreDeterministicAndDistinct) {
    for (const std::string& name : Synth::SoundNames()) {
        EXPECT_EQ(MakeSound(name).samples, MakeSound(name).samples) << name;
    }
    for (const std::string group : {"pop_", "click_"}) {
        const std::size_t count = group == std::string("pop_") ? 6 : 3;
        for (std::size_t i = 0; i < count; ++i) {
            // Starting at i + 1 compares each pair once: 15 pairs for the six pops and 3 for the
            // clicks.
            for (std::size_t j = i + 1; j < count; ++j) {
                EXPECT_NE(MakeSound(group + std::to_string(i)).samples,
                          MakeSound(group + std::to_string(j)).samples)
                    << group << i << " vs " << j;
            }
        }
    }
}

TEST(AudioSynthTest, ShortSoundsStayShort) {
    struct Case {
        const char* name;
        float maxSeconds;
    };
    for (const Case& c :
         {Case{"pop_0", 0.3f}, Case{"pop_3", 0.3f}, Case{"click_0", 0.1f}, Case{"spin_tick", 0.06f},
          Case{"buzz_refusal", 0.5f}, Case{"whoosh", 0.8f}, Case{"chime_coin", 1.0f}}) {
        EXPECT_LE(MakeSound(c.name).Seconds(), c.maxSeconds) << c.name;
    }
}

TEST(AudioSynthTest, UnknownSoundIsEmpty) {
    EXPECT_FALSE(Synth::IsKnownSound("pop_99"));
    EXPECT_FALSE(Synth::IsKnownSound(""));
    // An unknown name yields no samples rather than a failure.
    EXPECT_TRUE(MakeSound("pop_99").samples.empty());
}

TEST(AudioSynthTest, MusicLoopIsSeamlessAndSoft) {
    const Pcm loop = MakeSound("music_loop");
    const float seconds = loop.Seconds();
    EXPECT_GE(seconds, 8.0f);
    EXPECT_LE(seconds, 16.0f);
    EXPECT_LT(Peak(loop), kFullScale / 2) << "background music stays low";
    // The step from the last sample back to the first is no bigger than steps inside the loop.
    int largestStep = 0;
    for (std::size_t i = 1; i < loop.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    }
    // The subtraction is done in int, so even a jump from -32768 to 32767 does not overflow.
    const int seam = std::abs(loop.samples.front() - loop.samples.back());
    EXPECT_LE(seam, largestStep);
    // An absolute limit of 655 as well, since one large step inside the loop would otherwise
    // excuse an equally large seam.
    EXPECT_LT(seam, kFullScale / 50);
    // It plays all the way through: no silent stretch in any second of it.
    for (std::size_t s = 0; s + 1 < static_cast<std::size_t>(seconds); ++s) {
        EXPECT_GT(Rms(loop, s * 44100, (s + 1) * 44100), kFullScale / 200.0) << "second " << s;
    }
    // Around the seam the level matches the rest of the loop, so nothing drops out there.
    const std::size_t n = loop.samples.size();
    // Adds the levels of the last and first tenth of a second (4410 samples each). At a steady
    // level the sum is about twice that of the whole loop, well above the half required.
    const double seamLevel = Rms(loop, n - 4410, n) + Rms(loop, 0, 4410);
    EXPECT_GT(seamLevel, Rms(loop, 0, n) * 0.5);
}

TEST(AudioSynthTest, NotePitchMatchesItsKey) {
    for (int note : {45, 57, 60, 64, 69, 72, 76, 84}) {
        SCOPED_TRACE(note);
        const Pcm pcm = MakeNote(note, 1.0f);
        EXPECT_EQ(pcm.samples.size(), 44100u);
        const double expected = Synth::NoteFrequency(note);
        // Starts 0.05 seconds in, past the attack. At 440 Hz the window holds about 242 periods.
        const double measured = RisingCrossingsPerSecond(pcm, 0.05, 0.6);
        // Neighbouring keys are about 6 percent apart, so a tolerance of 3 percent catches a note
        // that is one key off.
        EXPECT_NEAR(measured, expected, expected * 0.03);
        EXPECT_LT(Peak(pcm), static_cast<int>(kFullScale * 0.9));
        EXPECT_GT(Peak(pcm), kFullScale / 4);
        // A struck note fades: the end is quieter than the attack.
        EXPECT_LT(Rms(pcm, 40000, 44100), Rms(pcm, 0, 4410));
        EXPECT_LT(std::abs(pcm.samples.back()), kFullScale / 200);
    }
    EXPECT_NEAR(Synth::NoteFrequency(69), 440.0, 1e-3);
    // Twelve keys up is one octave, which doubles the frequency.
    EXPECT_NEAR(Synth::NoteFrequency(81), 880.0, 1e-2);
}

TEST(AudioSynthTest, NoteLengthIsClamped) {
    // Zero seconds is raised to 0.05, or 2205 samples, and 100 seconds is cut to 8, or 352800
    // samples.
    EXPECT_EQ(MakeNote(60, 0.0f).samples.size(), static_cast<std::size_t>(0.05 * 44100 + 0.5));
    EXPECT_EQ(MakeNote(60, 100.0f).samples.size(), static_cast<std::size_t>(8 * 44100));
    EXPECT_EQ(MakeNote(60, 0.5f).samples, MakeNote(60, 0.5f).samples);
}

// Reads four bytes, lowest first: 0x44, 0xAC, 0, 0 gives 44100. The top byte is made unsigned
// before its shift, so it never lands in the sign bit of an int.
uint32_t Read32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(AudioSynthTest, WavFilesCarryTheSamples) {
    const Pcm pcm = MakeSound("pop_0");
    const std::vector<uint8_t> wav = Synth::EncodeWav(pcm);
    // A 44 byte header and two bytes per sample. This is asserted first because the checks below
    // index into the header and data.
    ASSERT_EQ(wav.size(), 44 + pcm.samples.size() * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // The RIFF size leaves out the first 8 bytes, which are the tag and the size field itself.
    EXPECT_EQ(Read32(wav, 4), wav.size() - 8);
    EXPECT_EQ(Read32(wav, 24), 44100u);
    EXPECT_EQ(wav[22], 1);   // mono
    EXPECT_EQ(wav[34], 16);  // bits
    EXPECT_EQ(Read32(wav, 40), pcm.samples.size() * 2);
    // Sample 3, counting from zero, starts 6 bytes into the data, low byte first.
    const int16_t third = static_cast<int16_t>(wav[44 + 6] | (wav[44 + 7] << 8));
    EXPECT_EQ(third, pcm.samples[3]);

    // A few go on disk, to listen to with POPSTACK_KEEP_TEST_FILES set.
    const TestTempDir files;
    const std::filesystem::path dir = files.dir();
    for (const std::string name : {"pop_0", "chime_reward", "music_loop"}) {
        const std::vector<uint8_t> file = Synth::EncodeWav(MakeSound(name));
        std::ofstream out(dir / ("popstack_" + name + ".wav"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        EXPECT_TRUE(out.good()) << name;
    }
}

}  // namespace
