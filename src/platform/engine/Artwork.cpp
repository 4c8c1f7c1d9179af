/*
 * Keeps the one painter and one synth that the app wires in, each in a function-local static
 * created on first use.
 */
#include "platform/engine/Artwork.h"

#include <utility>

namespace {
std::shared_ptr<const PicturePainter>& Painter() {
    static std::shared_ptr<const PicturePainter> p;
    return p;
}
std::shared_ptr<const SoundSynth>& Synth() {
    static std::shared_ptr<const SoundSynth> s;
    return s;
}
}  // namespace

namespace Artwork {
void SetPainter(std::shared_ptr<const PicturePainter> painter) {
    Painter() = std::move(painter);
}
void SetSynth(std::shared_ptr<const SoundSynth> synth) {
    Synth() = std::move(synth);
}
// Borrowed: replacing the painter may free it, whereas synth() shares ownership with its caller.
const PicturePainter* painter() {
    return Painter().get();
}
std::shared_ptr<const SoundSynth> synth() {
    return Synth();
}
}  // namespace Artwork
