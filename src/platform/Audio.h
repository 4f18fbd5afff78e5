// Sound for the game: clips found by name under assets/sounds (effects) and
// assets/music (loops), players (AudioSource) attached to objects, and the
// backend that makes them heard. The window layer installs the SDL_mixer
// backend; headless runs and machines without an audio device use the silent
// backend, which plays nothing but remembers what was asked, so the game
// behaves the same and tests can check which sounds were played.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace vd {

// A sound by name and the file that holds it (empty path: a silent clip).
struct AudioClip {
    std::string name;
    std::string path;
    bool empty() const { return path.empty(); }
    // Looks for assets/sounds/<name>.wav|.ogg, then assets/music/<name>.ogg|.wav.
    static AudioClip Load(const std::string& name);
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a voice id (0 or more), or -1 when nothing could be played.
    virtual int Play(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Pauses or resumes every voice (the application pause).
    virtual void PauseAll(bool paused) = 0;

    // The backend in use; the silent one unless the window installed another.
    static AudioBackend& Current();
    // Installs a backend (not owned); nullptr goes back to the silent one.
    static void SetCurrent(AudioBackend* backend);
};

// Plays nothing; keeps the names of the clips asked for, in order.
class SilentAudioBackend : public AudioBackend {
public:
    int Play(const AudioClip& clip, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void PauseAll(bool) override {}
    std::vector<std::string> played;

private:
    struct Voice {
        bool loop = false;
        bool paused = false;
        bool stopped = false;
    };
    std::vector<Voice> voices_;
};

// A player on an object: one clip at a time (music, a loop), plus overlapping one-shots.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    float volume = 1;

    // Starts `clip` from its beginning (stopping what this player played before).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    // Plays a clip once over whatever plays, without changing `clip`.
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1);

protected:
    void OnDestroy() override;

private:
    int voice_ = -1;
    bool paused_ = false;
};

}  // namespace vd
