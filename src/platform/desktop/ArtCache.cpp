/*
 * Keeps raw picture pixels and sound samples on disk, one file per key. The public calls check the
 * data and its dimensions; Load and Store handle the file itself, which is header, key and payload
 * in that order. The file is named by a hash of the key, and the header lets Load reject an entry
 * that is cut, damaged or of another format. A failed load is a plain miss, an empty optional, and
 * a failed write leaves a warning in the log.
 */
#include "platform/desktop/ArtCache.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/services/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'P', 'S', 'A', 'C'};
// Raise this when Header or the payload's form changes: entries with another number are then
// misses instead of being read with the wrong layout.
constexpr uint32_t kFormat = 1;
enum Kind : uint32_t { kPicture = 1, kSound = 2 };

// The fixed part of an entry's header; the key's bytes follow it, then the payload.
struct Header {
    char magic[4];
    uint32_t format;
    uint32_t kind;
    uint32_t keyLength;
    uint32_t a, b;  // width and height, or sample rate and channels
    uint64_t payloadBytes;
    uint64_t checksum;
};

// FNV-1a over 64-bit words (the tail byte-wise): cheap next to reading the file, and any
// flipped or cut byte changes it.
uint64_t Checksum(const unsigned char* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied because data need not be aligned for a 64-bit read. 20 bytes make two words here
        // and four single bytes in the loop below.
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

uint64_t KeyHash(const std::string& key) {
    return Checksum(reinterpret_cast<const unsigned char*>(key.data()), key.size());
}

// Reads a valid entry of `kind` under `key`: `destination(bytes, a, b)` gives where its
// payload of `bytes` goes (null refuses it), so a picture is read straight into its pixels.
template <class Destination>
bool Load(const std::string& path, const std::string& key, Kind kind, Destination destination) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    Header h{};
    if (!f.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // Checked before the key or payload gets memory, so a damaged length cannot ask for a huge
    // block. The cap is 256 MiB; 8192 x 8192 pixels of 4 bytes just fit.
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.format != kFormat || h.kind != kind ||
        h.keyLength != key.size() || h.payloadBytes > (256ull << 20))
        return false;
    std::string storedKey(h.keyLength, '\0');
    // Two keys can share a hash and so a file name; comparing the stored key turns that into a
    // miss.
    if (!f.read(storedKey.data(), h.keyLength) || storedKey != key) return false;
    unsigned char* out = destination((size_t)h.payloadBytes, h.a, h.b);
    if (!out || !f.read(reinterpret_cast<char*>(out), (std::streamsize)h.payloadBytes))
        return false;
    if (f.peek() != std::char_traits<char>::eof()) return false;  // longer than written
    // By now the payload is in the caller's memory, so on false the caller has to drop what it
    // holds.
    return Checksum(out, (size_t)h.payloadBytes) == h.checksum;
}

void Store(const std::string& dir, const std::string& path, const std::string& key, Kind kind,
           uint32_t a, uint32_t b, const void* data, size_t bytes) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    static std::atomic<unsigned> serial{0};
    // Process id and serial give each writer a file of its own, so two storing the same key do not
    // mix their bytes.
    std::string tmp = fmt::format("{}.{}.{}.tmp", path, (long)getpid(), serial++);
    Header h{};
    std::memcpy(h.magic, kMagic, 4);
    h.format = kFormat;
    h.kind = kind;
    h.keyLength = (uint32_t)key.size();
    h.a = a;
    h.b = b;
    h.payloadBytes = bytes;
    h.checksum = Checksum(static_cast<const unsigned char*>(data), bytes);
    {
        // The stream closes at the end of this block, before the file takes its final name.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(key.data(), (std::streamsize)key.size());
        f.write(static_cast<const char*>(data), (std::streamsize)bytes);
        if (!f) {
            f.close();
            fs::remove(tmp, ec);
            Debug::LogWarning(fmt::format("Art cache: cannot write {}", tmp));
            return;
        }
    }
    // The rename stays within one directory and replaces the entry in one step, so a reader finds
    // the old file or the new one, not one still being written.
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        Debug::LogWarning(fmt::format("Art cache: cannot store {}", path));
    }
}

}  // namespace

std::string ArtCache::DefaultDir() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/popstack";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.cache/popstack";
    return "";
}

std::string ArtCache::Clear() const {
    std::error_code ec;
    if (dir_.empty() || !fs::is_directory(dir_, ec)) return "";
    std::string problem;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string name = entry.path().filename().string();
        // Looks for .art anywhere in the name, which also takes temporary files left by an
        // interrupted store.
        if (!entry.is_regular_file(ec) || name.find(".art") == std::string::npos) continue;
        std::error_code gone;
        fs::remove(entry.path(), gone);
        // The first problem is kept for the caller and the loop goes on to the remaining files.
        if (gone && problem.empty()) problem = gone.message();
    }
    if (ec && problem.empty()) problem = ec.message();
    return problem;
}

// The kind is not part of the name: a picture and a sound under the same key would overwrite each
// other.
std::string ArtCache::PathOf(const std::string& key) const {
    return fmt::format("{}/{:016x}.art", dir_, KeyHash(key));
}

std::optional<PicturePixels> ArtCache::LoadPicture(const std::string& key) const {
    if (!enabled()) return std::nullopt;
    PicturePixels p;
    bool ok = Load(PathOf(key), key, kPicture, [&](size_t bytes, uint32_t w, uint32_t h) {
        // The byte count must match the dimensions exactly, since Load writes that many bytes into
        // the vector resized below: 100 x 50 pixels need 20,000.
        if (w == 0 || h == 0 || w > 16384 || h > 16384 || bytes != (size_t)w * h * 4)
            return (unsigned char*)nullptr;
        p.width = (int)w;
        p.height = (int)h;
        p.pixels.resize((size_t)w * h);
        return reinterpret_cast<unsigned char*>(p.pixels.data());
    });
    if (!ok) return std::nullopt;
    return p;
}

void ArtCache::StorePicture(const std::string& key, const PicturePixels& p) const {
    if (!enabled() || p.width <= 0 || p.height <= 0 ||
        p.pixels.size() != (size_t)p.width * p.height)
        return;
    Store(dir_, PathOf(key), key, kPicture, (uint32_t)p.width, (uint32_t)p.height, p.pixels.data(),
          p.pixels.size() * 4);
}

std::optional<SoundSamples> ArtCache::LoadSound(const std::string& key) const {
    if (!enabled()) return std::nullopt;
    SoundSamples s;
    bool ok = Load(PathOf(key), key, kSound, [&](size_t bytes, uint32_t rate, uint32_t channels) {
        // Samples are two bytes each, so an odd count is refused; one second of stereo at 44,100
        // Hz is 176,400 bytes and 88,200 samples.
        if (rate == 0 || channels == 0 || channels > 8 || bytes == 0 || bytes % 2 != 0)
            return (unsigned char*)nullptr;
        s.sampleRate = (int)rate;
        s.channels = (int)channels;
        s.samples.resize(bytes / 2);
        return reinterpret_cast<unsigned char*>(s.samples.data());
    });
    if (!ok) return std::nullopt;
    return s;
}

void ArtCache::StoreSound(const std::string& key, const SoundSamples& s) const {
    if (!enabled() || s.sampleRate <= 0 || s.channels <= 0 || s.samples.empty()) return;
    Store(dir_, PathOf(key), key, kSound, (uint32_t)s.sampleRate, (uint32_t)s.channels,
          s.samples.data(), s.samples.size() * 2);
}
