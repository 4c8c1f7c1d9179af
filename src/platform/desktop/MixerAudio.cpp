/*
 * Plays sounds by turning synthesised samples into mixer chunks and tracking which source owns
 * which channel. A background job fills a map of samples; the first request for a new chunk
 * collects that map, and names missing from it go through the cache and then the synth. Two tables
 * work as a pair: channelOf_ leads from a source to its channel, owner_ leads from the channel
 * back. OpenDevice has to succeed before an instance plays anything.
 */
#include "platform/desktop/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/desktop/MixerLibrary.h"
#include "platform/services/Log.h"

namespace {
// Set once the device is open (OpenDevice loads the library).
const MixerLibrary& Mixer() {
    return *MixerLibrary::Get();
}

// A complete 16-bit PCM WAV file image, which the mixer converts to the device's format.
std::vector<uint8_t> WavImage(const SoundSamples& s) {
    // Counts the samples of all channels, 2 bytes apiece. 1000 mono samples at 44100 Hz give 2000
    // data bytes, a RIFF size of 2036, 88200 bytes per second and 2 bytes per frame.
    const uint32_t data = (uint32_t)(s.samples.size() * 2);
    std::vector<uint8_t> out(44 + data);
    auto u32 = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto u16 = [&](size_t at, uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    u32(4, 36 + data);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    u32(16, 16);
    u16(20, 1);  // PCM
    u16(22, (uint16_t)s.channels);
    u32(24, (uint32_t)s.sampleRate);
    u32(28, (uint32_t)(s.sampleRate * s.channels * 2));
    u16(32, (uint16_t)(s.channels * 2));
    u16(34, 16);
    std::memcpy(&out[36], "data", 4);
    u32(40, data);
    std::memcpy(&out[44], s.samples.data(), data);
    return out;
}
}  // namespace

bool MixerAudio::OpenDevice() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(fmt::format("No audio: {}", SDL_GetError()));
        return false;
    }
    // Is there anything to play on? Asked of SDL alone, so that a machine without a sound
    // device never loads the mixer and its decoders.
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (probe == 0) {
        Debug::LogWarning(fmt::format("No audio device: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_CloseAudioDevice(probe);
    // The first call loads the library, so it comes after the probe has found a device.
    if (!MixerLibrary::Get()) {
        Debug::LogWarning(fmt::format("No audio mixer: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mixer().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(fmt::format("No audio device: {}", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mixer().AllocateChannels(kChannels);
    return true;
}

void MixerAudio::CloseDevice() {
    Mixer().HaltChannel(-1);
    Mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudio::MixerAudio(ArtCache cache) : cache_(std::move(cache)), synth_(Artwork::synth()) {
    if (!synth_) return;
#ifndef __EMSCRIPTEN__
    // The job captures copies and shared pointers instead of this, so it touches no member while
    // the main thread uses them. Length 0 matches what Chunk asks for sounds that are not notes.
    prepared_ = std::async(std::launch::async, [synth = synth_, cache = cache_, stop = stop_] {
        std::map<std::string, SoundSamples> sounds;
        for (const std::string& name : synth->Names()) {
            if (*stop) break;
            sounds[name] = Samples(*synth, cache, name, 0.0f);
        }
        return sounds;
    });
#endif
}

MixerAudio::~MixerAudio() {
    *stop_ = true;
    // Chunk may already have taken the result, which leaves the future invalid and nothing to wait
    // for.
    if (prepared_.valid()) prepared_.wait();
    // Channels stop before their chunks are freed, so none is left playing released memory.
    Mixer().HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mixer().FreeChunk(chunk);
}

SoundSamples MixerAudio::Samples(const SoundSynth& synth, const ArtCache& cache,
                                 const std::string& name, float length) {
    // The synth's fingerprint is part of the key, so a synth with another fingerprint does not
    // pick up these entries. The length is rounded to milliseconds: 0.5 becomes "0.500".
    std::string key = fmt::format("sound|{}|{}|{:.3f}", synth.Fingerprint(), name, length);
    if (auto hit = cache.LoadSound(key)) return std::move(*hit);
    SoundSamples s = synth.Make(name, length);
    cache.StoreSound(key, s);
    return s;
}

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
    auto it = chunks_.find(clip.name);
    if (it != chunks_.end()) return it->second;
    // Blocks until the whole background job is done, not just this sound. get() invalidates the
    // future, so this happens once; later calls read ready_.
    if (prepared_.valid()) ready_ = prepared_.get();
    SoundSamples samples;
    if (auto r = ready_.find(clip.name); r != ready_.end()) {
        // Moved out and erased because the chunk made below is kept in chunks_, and the samples
        // are not needed again.
        samples = std::move(r->second);
        ready_.erase(r);
    } else if (synth_) {
        // Only notes take the clip's length; other sounds have their own.
        bool note = clip.name.rfind("note_", 0) == 0;
        samples = Samples(*synth_, cache_, clip.name, note ? clip.length : 0.0f);
    }
    Mix_Chunk* chunk = nullptr;
    if (samples.samples.empty()) {
        Debug::LogWarning(fmt::format("No sound named \"{}\"", clip.name));
    } else {
        std::vector<uint8_t> wav = WavImage(samples);
        // The mixer decodes the image into its own memory during this call, so wav may go out of
        // scope afterwards. The final 1 makes it close the stream too.
        chunk = Mixer().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), (int)wav.size()), 1);
        if (!chunk) Debug::LogWarning(fmt::format("Sound \"{}\": {}", clip.name, SDL_GetError()));
    }
    chunks_[clip.name] = chunk;  // a failed name stays silent without retrying
    return chunk;
}

int MixerAudio::Start(Mix_Chunk* chunk, int loops, float volume) {
    // Channel -1 asks for the first free one; with none free the result is -1 and the sound is
    // dropped.
    int ch = Mixer().PlayChannel(-1, chunk, loops);
    if (ch < 0 || ch >= kChannels) return -1;
    Mixer().Volume(ch, (int)std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The channel now belongs to this sound only.
    if (const AudioSource* old = owner_[ch]) {
        // A sound that ends by itself leaves its entries behind. If source A finished on channel 3
        // and a one-shot now gets 3, A's entry must go, or a later Stop(A) would cut the one-shot
        // off.
        auto it = channelOf_.find(old);
        if (it != channelOf_.end() && it->second == ch) channelOf_.erase(it);
        owner_[ch] = nullptr;
    }
    return ch;
}

void MixerAudio::Play(AudioSource& source) {
    // Stopping first keeps a source to one channel at most, and a source without a clip ends up
    // silent.
    Stop(source);
    if (!source.clip()) return;
    Mix_Chunk* chunk = Chunk(*source.clip());
    if (!chunk) return;
    // The mixer counts repeats: -1 loops without end, 0 plays once.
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
        Mixer().HaltChannel(ch);
    }
}

void MixerAudio::PlayOneShot(AudioSource&, const AudioClip& clip, float volume) {
    // No owner is recorded, so Stop and VolumeChanged do not reach a one-shot once it has started.
    if (Mix_Chunk* chunk = Chunk(clip)) Start(chunk, 0, volume);
}

void MixerAudio::VolumeChanged(AudioSource& source) {
    auto it = channelOf_.find(&source);
    if (it == channelOf_.end()) return;
    Mixer().Volume(it->second,
                   (int)std::lround(std::clamp(source.volume(), 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudio::SourceGone(AudioSource& source) {
    // Both tables hold the source's address, which must be dropped before the object goes away.
    Stop(source);
}
