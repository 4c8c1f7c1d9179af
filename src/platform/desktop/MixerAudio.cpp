#include "platform/desktop/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/audio/Synth.h"
#include "content/audio/Wav.h"
#include "platform/services/Log.h"

bool MixerAudio::OpenDevice() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(fmt::format("No audio: {}", SDL_GetError()));
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(fmt::format("No audio device: {}", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

void MixerAudio::CloseDevice() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudio::MixerAudio() {
    prepared_ = std::async(std::launch::async, [] {
        std::map<std::string, std::vector<uint8_t>> wavs;
        for (const std::string& name : Synth::SoundNames())
            wavs[name] = Synth::EncodeWav(Synth::MakeSound(name));
        return wavs;
    });
}

MixerAudio::~MixerAudio() {
    if (prepared_.valid()) prepared_.wait();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.name);
    if (it != chunks_.end()) return it->second;
    if (prepared_.valid()) ready_ = prepared_.get();
    std::vector<uint8_t> wav;
    if (auto r = ready_.find(clip.name); r != ready_.end()) {
        wav = std::move(r->second);
        ready_.erase(r);
    } else {
        Synth::Pcm pcm;
        if (clip.name.rfind("note_", 0) == 0) {
            char* end = nullptr;
            long midi = std::strtol(clip.name.c_str() + 5, &end, 10);
            if (end && *end == '\0' && end != clip.name.c_str() + 5)
                pcm = Synth::MakeNote((int)std::clamp(midi, 0L, 127L),
                                      clip.length > 0.05f ? clip.length : 1.0f);
        } else {
            pcm = Synth::MakeSound(clip.name);
        }
        if (!pcm.samples.empty()) wav = Synth::EncodeWav(pcm);
    }
    Mix_Chunk* chunk = nullptr;
    if (wav.empty()) {
        Debug::LogWarning(fmt::format("No sound named \"{}\"", clip.name));
    } else {
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), (int)wav.size()), 1);
        if (!chunk) Debug::LogWarning(fmt::format("Sound \"{}\": {}", clip.name, Mix_GetError()));
    }
    chunks_[clip.name] = chunk;  // a failed name stays silent without retrying
    return chunk;
}

int MixerAudio::Start(Mix_Chunk* chunk, int loops, float volume) {
    int ch = Mix_PlayChannel(-1, chunk, loops);
    if (ch < 0 || ch >= kChannels) return -1;
    Mix_Volume(ch, (int)std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The channel now belongs to this sound only.
    if (const AudioSource* old = owner_[ch]) {
        auto it = channelOf_.find(old);
        if (it != channelOf_.end() && it->second == ch) channelOf_.erase(it);
        owner_[ch] = nullptr;
    }
    return ch;
}

void MixerAudio::Play(AudioSource& source) {
    Stop(source);
    if (!source.clip()) return;
    Mix_Chunk* chunk = Chunk(*source.clip());
    if (!chunk) return;
    int ch = Start(chunk, source.loop() ? -1 : 0, source.volume());
    if (ch < 0) return;
    owner_[ch] = &source;
    channelOf_[&source] = ch;
}

void MixerAudio::Stop(AudioSource& source) {
    auto it = channelOf_.find(&source);
    if (it == channelOf_.end()) return;
    int ch = it->second;
    channelOf_.erase(it);
    if (owner_[ch] == &source) {
        owner_[ch] = nullptr;
        Mix_HaltChannel(ch);
    }
}

void MixerAudio::PlayOneShot(AudioSource&, const AudioClip& clip, float volume) {
    if (Mix_Chunk* chunk = Chunk(clip)) Start(chunk, 0, volume);
}

void MixerAudio::VolumeChanged(AudioSource& source) {
    auto it = channelOf_.find(&source);
    if (it == channelOf_.end()) return;
    Mix_Volume(it->second,
               (int)std::lround(std::clamp(source.volume(), 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::SourceGone(AudioSource& source) {
    Stop(source);
}
