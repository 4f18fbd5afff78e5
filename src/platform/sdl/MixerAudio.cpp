#include "platform/sdl/MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/StderrCapture.h"

namespace vd::sdl {

MixerAudio::~MixerAudio() {
    if (&AudioBackend::Current() == this) AudioBackend::SetCurrent(nullptr);
    if (!open_) return;
    mix_->HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {
// What the sound libraries printed while the device was looked for goes to the log, line by
// line, with the game's own note; the console gets the one-line note only, once a run.
void LogLibraryLines(const std::string& printed) {
    size_t start = 0;
    while (start < printed.size()) {
        size_t end = printed.find('\n', start);
        if (end == std::string::npos) end = printed.size();
        if (end > start) Log::Info("audio: " + printed.substr(start, end - start));
        start = end + 1;
    }
}
void WarnSilentOnce(const std::string& why) {
    static bool warned = false;
    const std::string line = "audio: " + why + "; the game plays silently";
    if (warned) return Log::Info(line);
    warned = true;
    Log::Warn(line);
}
}  // namespace

bool MixerAudio::Open() {
    if (open_) return true;
    tried_ = true;
    std::string missing;
    mix_ = MixerLibrary::Get(missing);
    if (!mix_) {
        WarnSilentOnce(missing);
        waiting_.clear();
        return false;
    }
    StderrCapture capture;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        const std::string why = std::string("no audio system (") + SDL_GetError() + ")";
        LogLibraryLines(capture.Release());
        WarnSilentOnce(why);
        waiting_.clear();
        return false;
    }
    if (mix_->OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        const std::string why = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        LogLibraryLines(capture.Release());
        WarnSilentOnce(why);
        waiting_.clear();
        return false;
    }
    LogLibraryLines(capture.Release());
    mix_->AllocateChannels(kChannels);
    open_ = true;
    // What was asked for while the device was closed starts now, in the order it was asked for.
    for (Waiting& w : waiting_) {
        if (w.stopped) continue;
        w.voice = PlayNow(w.clip, w.loop, w.volume);
        if (w.paused) Pause(w.voice);
    }
    if (allPaused_) mix_->Pause(-1);
    return true;
}

Mix_Chunk* MixerAudio::Chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) Log::Warn("audio: cannot load '" + path + "': " + Mix_GetError());
    return chunks_[path] = chunk;
}

MixerAudio::Waiting* MixerAudio::WaitingOf(int voice) {
    const int i = voice - kWaitingBase;
    return i >= 0 && i < static_cast<int>(waiting_.size()) ? &waiting_[static_cast<size_t>(i)] : nullptr;
}
const MixerAudio::Waiting* MixerAudio::WaitingOf(int voice) const {
    return const_cast<MixerAudio*>(this)->WaitingOf(voice);
}

int MixerAudio::ChannelOf(int voice) const {
    if (const Waiting* w = WaitingOf(voice)) voice = w->voice;
    // Channels exist only while the device is open.
    if (!open_ || voice < 0 || voice >= kWaitingBase) return -1;
    const int channel = voice % kChannels;
    return generation_[channel] == voice / kChannels ? channel : -1;
}

int MixerAudio::PlayNow(const AudioClip& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    const int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0 || channel >= kChannels) return -1;
    mix_->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const int gen = ++generation_[channel];
    return gen * kChannels + channel;
}

int MixerAudio::Play(const AudioClip& clip, bool loop, float volume) {
    if (clip.empty()) return -1;
    if (open_) return PlayNow(clip, loop, volume);
    if (tried_) return -1;
    // Entries are never erased singly, only flagged as stopped, because the id is built from the
    // entry's index.
    waiting_.push_back({clip, loop, volume});
    return kWaitingBase + static_cast<int>(waiting_.size()) - 1;
}

void MixerAudio::Pause(int voice) {
    if (Waiting* w = WaitingOf(voice); w && !open_) w->paused = true;
    if (const int ch = ChannelOf(voice); ch >= 0) mix_->Pause(ch);
}
void MixerAudio::Resume(int voice) {
    if (Waiting* w = WaitingOf(voice); w && !open_) w->paused = false;
    if (const int ch = ChannelOf(voice); ch >= 0) mix_->Resume(ch);
}
void MixerAudio::Stop(int voice) {
    if (Waiting* w = WaitingOf(voice); w && !open_) w->stopped = true;
    if (const int ch = ChannelOf(voice); ch >= 0) mix_->HaltChannel(ch);
}
bool MixerAudio::IsPlaying(int voice) const {
    // A voice waiting for the device counts as playing: it starts as soon as the device opens.
    if (const Waiting* w = WaitingOf(voice); w && !open_) return !tried_ && !w->stopped && !w->paused;
    const int ch = ChannelOf(voice);
    return ch >= 0 && mix_->Playing(ch) && !mix_->Paused(ch);
}
void MixerAudio::PauseAll(bool paused) {
    allPaused_ = paused;
    if (!open_) return;
    if (paused) mix_->Pause(-1);
    else mix_->Resume(-1);
}

}  // namespace vd::sdl
