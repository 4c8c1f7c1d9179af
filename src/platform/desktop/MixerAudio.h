#pragma once
#include <SDL_mixer.h>

#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/ArtCache.h"
#include "platform/engine/Artwork.h"
#include "platform/engine/Audio.h"

// Sounds through SDL_mixer: each clip name becomes a chunk of the wired synth's samples the
// first time it plays ("note_<midi>" names are piano notes of the clip's length), taken from
// the art cache when it holds them. Sources that loop or play their clip own a channel;
// one-shots take any free channel.
class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; false (with a warning logged) when there is none.
    static bool OpenDevice();
    static void CloseDevice();

    // Starts preparing the synth's sounds in the background, so that the first play of each
    // one does not wait for it. Quitting stops the preparation between two sounds. The
    // browser build has one thread, where such a job would wait for itself for ever: there
    // each sound is made the first time it plays.
    explicit MixerAudio(ArtCache cache = ArtCache());
    ~MixerAudio() override;

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volume) override;
    void VolumeChanged(AudioSource& source) override;
    void SourceGone(AudioSource& source) override;

    // The chunk of a clip, made on first use; null for a name that gives no sound.
    Mix_Chunk* Chunk(const AudioClip& clip);
    size_t chunkCount() const { return chunks_.size(); }

private:
    int Start(Mix_Chunk* chunk, int loops, float volume);
    // The clip's samples: cached, else synthesised (and then cached).
    static SoundSamples Samples(const SoundSynth& synth, const ArtCache& cache,
                                const std::string& name, float length);

    ArtCache cache_;
    std::shared_ptr<const SoundSynth> synth_;
    std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
    std::future<std::map<std::string, SoundSamples>> prepared_;
    std::map<std::string, SoundSamples> ready_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, int> channelOf_;
    const AudioSource* owner_[kChannels] = {};
};
