/*
 * Fills a table of mixer functions once, at the first Get, and hands out the same table from then
 * on. The desktop build looks the functions up by name in a shared library; the browser build
 * takes their addresses directly.
 */
#include "platform/desktop/MixerLibrary.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_mixer.h>
#endif

namespace {

template <class Fn>
bool Bind(void* library, const char* name, Fn& fn) {
    // The pointer type comes from the table's field, so the name passed must be that of the same
    // function.
    fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
    return fn != nullptr;
}

#ifdef __EMSCRIPTEN__
// The browser build links the mixer in: there is no library to load.
MixerLibrary Load(bool& ok) {
    MixerLibrary m;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV_RW = &Mix_LoadWAV_RW;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannel = &Mix_PlayChannel;
    m.HaltChannel = &Mix_HaltChannel;
    m.Volume = &Mix_Volume;
    ok = true;
    return m;
}
#else
MixerLibrary Load(bool& ok) {
    MixerLibrary m;
    // Loaded once and kept: chunks made by it live until the device closes.
    void* lib = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    // The chain stops at the first missing function and leaves the later fields null; Get then
    // returns null instead of a partly filled table.
    ok = lib && Bind(lib, "Mix_OpenAudio", m.OpenAudio) &&
         Bind(lib, "Mix_CloseAudio", m.CloseAudio) &&
         Bind(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
         Bind(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) && Bind(lib, "Mix_FreeChunk", m.FreeChunk) &&
         Bind(lib, "Mix_PlayChannel", m.PlayChannel) &&
         Bind(lib, "Mix_HaltChannel", m.HaltChannel) && Bind(lib, "Mix_Volume", m.Volume);
    return m;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static bool ok = false;
    // Load runs during this one initialisation and writes ok, which is therefore declared first. A
    // failed load is remembered, not retried.
    static const MixerLibrary library = Load(ok);
    return ok ? &library : nullptr;
}
