#pragma once
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/engine/Audio.h"

// Sounds through SDL_mixer: each clip name becomes a chunk of synthesised samples the first
// time it plays ("note_<midi>" names are piano notes of the clip's length). Sources that
// loop or play their clip own a channel; one-shots take any free channel.
class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; false (with a warning logged) when there is none.
    static bool OpenDevice();
    static void CloseDevice();

    // Starts synthesising the game's sounds in the background, so that the first play of
    // each one does not wait for it.
    MixerAudio();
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
    std::future<std::map<std::string, std::vector<uint8_t>>> prepared_;  // WAV images by name
    std::map<std::string, std::vector<uint8_t>> ready_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::map<const AudioSource*, int> channelOf_;
    const AudioSource* owner_[kChannels] = {};
};
