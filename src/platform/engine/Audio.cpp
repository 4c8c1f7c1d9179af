/*
 * Sends each source's sounds to a replaceable backend and keeps a log of what was played.
 * AudioSource writes the log itself before calling the backend, so the log fills the same way
 * whichever backend is set. Clips are shared by name through GetClip.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
// Does nothing with the calls; the recording happens in Audio::Record.
class RecordingBackend : public AudioBackend {
public:
    void Play(AudioSource&) override {}
    void Stop(AudioSource&) override {}
    void PlayOneShot(AudioSource&, const AudioClip&, float) override {}
    void VolumeChanged(AudioSource&) override {}
    void SourceGone(AudioSource&) override {}
};
std::unique_ptr<AudioBackend>& Backend() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<RecordingBackend>();
    return b;
}
std::vector<PlayedSound>& Played() {
    static std::vector<PlayedSound> p;
    return p;
}
}  // namespace

// The first request for a name fixes the clip's length: asking for 1 second and later for 2
// returns the same 1-second clip.
AudioClipPtr GetClip(const std::string& name, float length) {
    static std::unordered_map<std::string, AudioClipPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto c = std::make_shared<AudioClip>(AudioClip{name, length});
    cache[name] = c;
    return c;
}

AudioBackend& Audio::backend() { return *Backend(); }
void Audio::SetBackend(std::unique_ptr<AudioBackend> b) {
    Backend() = b ? std::move(b) : std::make_unique<RecordingBackend>();
}
const std::vector<PlayedSound>& Audio::played() { return Played(); }
void Audio::ClearPlayed() { Played().clear(); }
void Audio::Record(const PlayedSound& s) {
    auto& p = Played();
    // Bounds the log: at 10001 entries the oldest 5000 go, leaving 5001 before the new one is
    // added.
    if (p.size() > 10000) p.erase(p.begin(), p.begin() + 5000);
    p.push_back(s);
}

// Tells the backend while the source's own members still exist, so it can let go of its reference.
AudioSource::~AudioSource() { Audio::backend().SourceGone(*this); }

void AudioSource::volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Audio::backend().VolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    Audio::Record({clip_->name, gameObject() ? gameObject()->name() : "", volume_, loop_, Time::time()});
    Audio::backend().Play(*this);
}

void AudioSource::Stop() {
    playing_ = false;
    Audio::backend().Stop(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) return;
    // The scale may exceed 1 but the product may not: 0.5 times 3 plays at 1.
    float v = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    Audio::Record({clip->name, gameObject() ? gameObject()->name() : "", v, false, Time::time()});
    Audio::backend().PlayOneShot(*this, *clip, v);
}

// Only a source started with Play is stopped here; a one-shot does not set playing_.
void AudioSource::OnDisable() {
    if (playing_) Stop();
}
