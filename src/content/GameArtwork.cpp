/*
 * Adapts the game's sprite and sound generators to the platform's painter and synth interfaces.
 * The platform asks for a picture or sound by name, the adapter calls Art or Synth, and the small
 * converters repack the result into the platform's own structs. WireArtwork puts the two adapters
 * in place.
 */
#include "content/GameArtwork.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "content/ContentFingerprint.h"  // generated
#include "content/art/Sprites.h"
#include "content/audio/Synth.h"
#include "platform/engine/Artwork.h"

namespace {

// The canvas is taken by value because its pixels are taken out of it; the size is read first.
PicturePixels ToPixels(Art::PixelCanvas canvas) {
    PicturePixels p;
    p.width = canvas.Width();
    p.height = canvas.Height();
    p.pixels = canvas.TakePixels();
    return p;
}

class GamePainter : public PicturePainter {
public:
    bool Knows(const std::string& name) const override { return Art::IsKnownSprite(name); }
    PictureInfo Describe(const std::string& name, int size) const override {
        return Art::DescribeSprite(name, size);
    }
    PictureInfo Describe(const std::string& name, int width, int height) const override {
        return Art::DescribeSprite(name, width, height);
    }
    PicturePixels Paint(const std::string& name, int size) const override {
        return ToPixels(Art::MakeSprite(name, size));
    }
    PicturePixels Paint(const std::string& name, int width, int height) const override {
        return ToPixels(Art::MakeSprite(name, width, height));
    }
    std::string Fingerprint() const override { return POPSTACK_CONTENT_FINGERPRINT; }
};

SoundSamples ToSamples(Synth::Pcm pcm) {
    SoundSamples s;
    s.sampleRate = pcm.sampleRate;
    s.channels = pcm.channels;
    s.samples = std::move(pcm.samples);
    return s;
}

class GameSynth : public SoundSynth {
public:
    std::vector<std::string> Names() const override { return Synth::SoundNames(); }
    // "note_60" plays note 60 and "note_200" is clamped to 127, while "note_" and "note_6x" return
    // empty samples. A length of 0.05 or less becomes 1. For other names the length is ignored.
    SoundSamples Make(const std::string& name, float length) const override {
        // "note_<midi>": a piano note of the wanted length.
        if (name.rfind("note_", 0) == 0) {
            char* end = nullptr;
            long midi = std::strtol(name.c_str() + 5, &end, 10);
            if (!end || *end != '\0' || end == name.c_str() + 5) return {};
            return ToSamples(
                Synth::MakeNote((int)std::clamp(midi, 0L, 127L), length > 0.05f ? length : 1.0f));
        }
        return ToSamples(Synth::MakeSound(name));
    }
    std::string Fingerprint() const override { return POPSTACK_CONTENT_FINGERPRINT; }
};

}  // namespace

namespace Content {
// A painter or synth that is already set stays, so a caller can install its own first, and a
// second call changes nothing.
void WireArtwork() {
    if (!Artwork::painter()) Artwork::SetPainter(std::make_shared<GamePainter>());
    if (!Artwork::synth()) Artwork::SetSynth(std::make_shared<GameSynth>());
}
}  // namespace Content
