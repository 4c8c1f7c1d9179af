#pragma once
#include <SDL_mixer.h>

// SDL_mixer, loaded when the audio device first opens instead of with the program: the mixer
// brings a few dozen decoder libraries along, which a start that has not drawn its first frame
// yet should not wait for nor hold in memory. Only the calls the game makes.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    // The loaded library, or null (the reason in SDL_GetError) when it cannot be loaded.
    static const MixerLibrary* Get();
};
