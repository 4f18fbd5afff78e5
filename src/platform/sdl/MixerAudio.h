// The audio backend that plays clips through SDL_mixer: one mixer channel per
// voice, clips loaded once and kept. When the machine has no audio device,
// Open fails and the game keeps the silent backend, so it plays on in silence.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"

namespace vd::sdl {

class MixerAudio : public AudioBackend {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device; false (with the reason in the log) when there is none.
    bool Open();
    bool isOpen() const { return open_; }

    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool paused) override;

private:
    static constexpr int kChannels = 32;
    // A voice id names a channel and the use of it, so a reused channel does not answer for an old voice.
    int ChannelOf(int voice) const;
    Mix_Chunk* Chunk(const std::string& path);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> generation_ = std::vector<int>(kChannels, 0);
};

}  // namespace vd::sdl
