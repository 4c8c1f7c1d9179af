#pragma once
#include <optional>
#include <string>

#include "platform/engine/Artwork.h"

// Painted pictures and synthesised sounds kept on disk between runs, so that a start shows
// its first frame without painting it again. Every entry is keyed by what produced it (the
// painter's or synth's fingerprint, the name and the size) and carries a checksum of its
// payload: an entry that is missing, cut short, damaged or made under another key is a miss,
// never trusted, and the caller paints again and stores the new one. Entries are written to a
// temporary file and renamed into place, so runs sharing the directory never read half an
// entry. Safe to use from several threads.
class ArtCache {
public:
    // An empty directory turns the cache off (every load misses, stores are dropped).
    explicit ArtCache(std::string dir = "") : dir_(std::move(dir)) {}

    // $XDG_CACHE_HOME/popstack, else ~/.cache/popstack; empty when neither is known.
    static std::string DefaultDir();

    const std::string& dir() const { return dir_; }
    bool enabled() const { return !dir_.empty(); }

    std::optional<PicturePixels> LoadPicture(const std::string& key) const;
    void StorePicture(const std::string& key, const PicturePixels& picture) const;
    std::optional<SoundSamples> LoadSound(const std::string& key) const;
    void StoreSound(const std::string& key, const SoundSamples& sound) const;

    // Removes every entry (and half-written one) of the directory, and nothing else that
    // shares it; "" when done, else why some stay.
    std::string Clear() const;

    // The file an entry lives in (for tests that damage one).
    std::string PathOf(const std::string& key) const;

private:
    std::string dir_;
};
