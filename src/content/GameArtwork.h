#pragma once

// The game's own painter (src/content/art) and synth (src/content/audio), wired into the
// platform's artwork slots so that the backend uploads and plays what they make.
namespace Content {
void WireArtwork();
}  // namespace Content
