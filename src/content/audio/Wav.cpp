/*
 * Builds a WAV file image in one growing byte vector. The helpers append tags and little-endian
 * numbers, and EncodeWav calls them in the order the format fixes for its header fields, so the
 * calls can't be reordered.
 */
#include "content/audio/Wav.h"

#include <string_view>

namespace Synth {

namespace {

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    // A channel count or rate of zero or less falls back to mono or 44100.
    const uint16_t channels = static_cast<uint16_t>(pcm.channels > 0 ? pcm.channels : 1);
    const uint32_t rate = static_cast<uint32_t>(pcm.sampleRate > 0 ? pcm.sampleRate : 44100);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 44 - 8 = 36: 100 samples are 200 data
    // bytes, so 236 is written.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t s : pcm.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace Synth
