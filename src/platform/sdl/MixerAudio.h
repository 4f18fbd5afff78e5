// The audio backend that plays clips through SDL_mixer (loaded when the device is
// first opened, see MixerLibrary): one mixer channel per
// voice, clips loaded on first play and kept. When the machine has no audio
// device, Open fails and the game keeps the silent backend, so it plays on in
// silence. The device may also be opened later than the backend is installed
// (the game window opens it once its first frame is on screen): what is played
// before then waits and starts when the device opens.
#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"
#include "platform/sdl/MixerLibrary.h"

namespace vd::sdl {

class MixerAudio : public AudioBackend {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the audio device; false (with the reason in the log) when there is none.
    // Voices played before it start now; when it fails they are dropped.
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
    // Ids of voices asked for before the device opened start here, far above the ids of mixer channels.
    static constexpr int kWaitingBase = 1 << 30;
    struct Waiting {
        AudioClip clip;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        bool stopped = false;
        int voice = -1;  // the mixer voice it became once the device opened
    };
    // A voice id names a channel and the use of it, so a reused channel does not answer for an old voice.
    int ChannelOf(int voice) const;
    Waiting* WaitingOf(int voice);
    const Waiting* WaitingOf(int voice) const;
    int PlayNow(const AudioClip& clip, bool loop, float volume);
    Mix_Chunk* Chunk(const std::string& path);

    const MixerLibrary* mix_ = nullptr;  // set by Open
    bool open_ = false;
    bool tried_ = false;  // Open was called (successfully or not)
    bool allPaused_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> generation_ = std::vector<int>(kChannels, 0);
    std::vector<Waiting> waiting_;
};

}  // namespace vd::sdl
