/*
 * Loads the SDL_mixer shared library at run time and fills a table of function pointers from it.
 * Load runs LoadOnce on its first call and afterwards hands out the same table, or the same error.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary library;
    std::string error;  // empty when every function was found
};

// Only the first missing name is reported, as later failures leave a filled `error` alone.
template <class Function>
void Find(void* handle, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (!out && error.empty()) error = std::string("audio: ") + kLibrary + " has no " + name;
}

Loaded LoadOnce() {
    Loaded loaded;
    // RTLD_NOW resolves the library's symbols here, so an unresolved one shows up as a load error
    // and not in the middle of play.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.error = std::string("audio: no sound, cannot load ") + kLibrary + ": " + (why ? why : "?");
        return loaded;
    }
    MixerLibrary& m = loaded.library;
    std::string& e = loaded.error;
    Find(handle, "Mix_Init", m.Init, e);
    Find(handle, "Mix_Quit", m.Quit, e);
    Find(handle, "Mix_OpenAudioDevice", m.OpenAudioDevice, e);
    Find(handle, "Mix_CloseAudio", m.CloseAudio, e);
    Find(handle, "Mix_QuerySpec", m.QuerySpec, e);
    Find(handle, "Mix_AllocateChannels", m.AllocateChannels, e);
    Find(handle, "Mix_LoadWAV", m.LoadWAV, e);
    Find(handle, "Mix_FreeChunk", m.FreeChunk, e);
    Find(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, e);
    Find(handle, "Mix_HaltChannel", m.HaltChannel, e);
    Find(handle, "Mix_Playing", m.Playing, e);
    Find(handle, "Mix_Volume", m.Volume, e);
    Find(handle, "Mix_RegisterEffect", m.RegisterEffect, e);
    Find(handle, "Mix_UnregisterEffect", m.UnregisterEffect, e);
    return loaded;  // the library stays loaded: its functions are kept
}
}  // namespace

const MixerLibrary* MixerLibrary::Load(std::string* error) {
    // A static local is initialised once even when threads race to it. A failure is kept too, so
    // the load is not tried again.
    static const Loaded loaded = LoadOnce();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.library;
}

}  // namespace engine
