// Plays every sound of the game: one looping music track and overlapping
// one-shot effects, each named by its SoundType. The player's settings gate
// music and effects at each call. One controller lives for the whole run; it
// builds its clip list (one clip per SoundType, in value order) when it starts.
#pragma once

#include <functional>
#include <vector>

#include "data/SoundType.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

class SoundController : public vd::Component, public vd::Singleton<SoundController> {
public:
    // Plays through the instance when there is one (silent otherwise).
    static void PlayOnceStatic(SoundType soundType);

    vd::AudioSource* backgroundAudio = nullptr;
    vd::AudioSource* onceAudio = nullptr;
    // Where each identifier's clip comes from (the sound catalogue); by default the file named after it.
    std::function<vd::AudioClip(SoundType)> clipSource;

    void PlayOnce(SoundType soundType);
    void PlayBackground(SoundType soundType);
    void PauseBackground();
    // Starts a looping effect on a player of its own; nullptr when the clip is empty or effects are off.
    vd::AudioSource* PlayLoop(SoundType soundType);
    // Every effect asked for since start, in order, whether heard or not (for tests and tools).
    const std::vector<SoundType>& Requested() const { return requested_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildClips();
    // The identifier's clip; null (and a warning) for an identifier without one.
    const vd::AudioClip* Clip(SoundType t);
    std::vector<vd::AudioClip> clips_;
    std::vector<SoundType> requested_;
};
