#include "platform/sdl/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace vd::sdl {

const MixerLibrary* MixerLibrary::Get(std::string& why) {
    static MixerLibrary table;
    static std::string failure;
    static const bool loaded = [] {
#ifdef __EMSCRIPTEN__
        table.OpenAudio = Mix_OpenAudio;
        table.CloseAudio = Mix_CloseAudio;
        table.AllocateChannels = Mix_AllocateChannels;
        table.LoadWAV_RW = Mix_LoadWAV_RW;
        table.FreeChunk = Mix_FreeChunk;
        table.PlayChannelTimed = Mix_PlayChannelTimed;
        table.Volume = Mix_Volume;
        table.Pause = Mix_Pause;
        table.Resume = Mix_Resume;
        table.HaltChannel = Mix_HaltChannel;
        table.Playing = Mix_Playing;
        table.Paused = Mix_Paused;
        return true;
#else
        // The library Debian's libsdl2-mixer package installs; kept loaded for the process's life.
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            failure = std::string("no SDL_mixer (") + (error ? error : "libSDL2_mixer-2.0.so.0 not found") + ")";
            return false;
        }
        bool all = true;
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)> >(dlsym(library, name));
            if (!function && all) failure = std::string("SDL_mixer without ") + name;
            all = all && function;
        };
        bind(table.OpenAudio, "Mix_OpenAudio");
        bind(table.CloseAudio, "Mix_CloseAudio");
        bind(table.AllocateChannels, "Mix_AllocateChannels");
        bind(table.LoadWAV_RW, "Mix_LoadWAV_RW");
        bind(table.FreeChunk, "Mix_FreeChunk");
        bind(table.PlayChannelTimed, "Mix_PlayChannelTimed");
        bind(table.Volume, "Mix_Volume");
        bind(table.Pause, "Mix_Pause");
        bind(table.Resume, "Mix_Resume");
        bind(table.HaltChannel, "Mix_HaltChannel");
        bind(table.Playing, "Mix_Playing");
        bind(table.Paused, "Mix_Paused");
        return all;
#endif
    }();
    if (!loaded) why = failure;
    return loaded ? &table : nullptr;
}

}  // namespace vd::sdl
