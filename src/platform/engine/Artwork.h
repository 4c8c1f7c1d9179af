#pragma once

// The game's pictures and sounds without asset files: the backend asks the painter for a
// picture by name and size and the synth for a sound by name, and uploads what it gets. The
// app wires the game's own painter and synth in; with none wired every picture is missing
// and every sound silent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Size and nine-slice borders of a picture. When `nineSlice` is set the renderer may stretch
// it by keeping the four corners as they are (border insets in pixels from each edge),
// stretching the edges along their length and the centre both ways. Zero borders on both
// ends of an axis mean that axis scales as a whole (buttons stretch sideways only).
struct PictureInfo {
    int width = 0;
    int height = 0;
    bool nineSlice = false;
    int borderLeft = 0;
    int borderTop = 0;
    int borderRight = 0;
    int borderBottom = 0;
    float cornerRadius = 0.0f;  // of the visible body, in pixels
    // A smooth picture (gradients only) is painted no longer than this on its longer side and
    // stretched as it is drawn, which looks the same and paints in a fraction of the time;
    // 0: painted at the size it is drawn.
    int maxSide = 0;
};

// Painted pixels: row-major 0xRRGGBBAA words with straight alpha, rows top to bottom.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Mono or interleaved signed 16-bit samples.
struct SoundSamples {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;
};

// Paints pictures by name. Painting is deterministic and safe from any thread.
class PicturePainter {
public:
    virtual ~PicturePainter() = default;
    virtual bool Knows(const std::string& name) const = 0;
    // The natural size when the longer side is `size`, with its borders.
    virtual PictureInfo Describe(const std::string& name, int size) const = 0;
    // The borders when painted at exactly width x height.
    virtual PictureInfo Describe(const std::string& name, int width, int height) const = 0;
    // An unknown name paints the missing-picture look, so a typo shows on screen.
    virtual PicturePixels Paint(const std::string& name, int size) const = 0;
    virtual PicturePixels Paint(const std::string& name, int width, int height) const = 0;
    // Changes whenever what the painter paints may change (its code, its palette, the build):
    // pictures kept from another fingerprint are painted again.
    virtual std::string Fingerprint() const = 0;
};

// Synthesises sounds by name. Deterministic and safe from any thread.
class SoundSynth {
public:
    virtual ~SoundSynth() = default;
    // Every sound worth preparing before it first plays, in a stable order.
    virtual std::vector<std::string> Names() const = 0;
    // The named sound; `length` is the wanted length in seconds for sounds that take one
    // (piano notes "note_<midi>"). Empty samples for a name that gives no sound.
    virtual SoundSamples Make(const std::string& name, float length) const = 0;
    virtual std::string Fingerprint() const = 0;
};

namespace Artwork {
void SetPainter(std::shared_ptr<const PicturePainter> painter);
void SetSynth(std::shared_ptr<const SoundSynth> synth);
// Null until the app wires one.
const PicturePainter* painter();
std::shared_ptr<const SoundSynth> synth();
}  // namespace Artwork
