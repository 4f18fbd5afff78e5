// The SDL_mixer functions the game's sound uses, reached through one table. On the
// desktop the library is loaded when the sound device is first opened (after the first
// frame is on screen), not at start: it pulls in a dozen decoders and a synthesiser with
// their own libraries, whose loading would otherwise stand before the first frame. In
// the browser SDL_mixer is linked into the game and the table points at it directly.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace vd::sdl {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int numchans) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    int (*Paused)(int channel) = nullptr;

    // The table, loaded on the first call; null (with the reason in `why`) when the library
    // or one of its functions cannot be found, and the game then plays silently.
    static const MixerLibrary* Get(std::string& why);
};

}  // namespace vd::sdl
