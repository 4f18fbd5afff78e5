#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace vd::sdl {

MixerAudio::~MixerAudio() {
    if (!open_) return;
    if (&AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio system (") + SDL_GetError() + "); the game plays silently");
        return false;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info(std::string("audio: no audio device (") + Mix_GetError() + "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudio::Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) Log::Info("audio: cannot load '" + path + "': " + Mix_GetError());
    return chunks_[path] = chunk;
}

int MixerAudio::ChannelOf(int voice) const {
    if (voice < 0) return -1;
    const int channel = voice % kChannels;
    return generation_[channel] == voice / kChannels ? channel : -1;
}

int MixerAudio::Play(const AudioClip& clip, bool loop, float volume) {
    if (!open_ || clip.empty()) return -1;
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int gen = ++generation_[channel];
    return gen * kChannels + channel;
}

void MixerAudio::Pause(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
}
void MixerAudio::Resume(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
}
void MixerAudio::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}
bool MixerAudio::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) && !Mix_Paused(ch);
}
void MixerAudio::PauseAll(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace vd::sdl
