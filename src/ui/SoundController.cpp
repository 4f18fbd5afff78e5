/*
 * Turns a SoundType into a clip by using its value as an index into a list, then plays it on one
 * of the audio sources of the controller's own object. The list is built at Start or at the first
 * lookup, whichever comes first. The saved sound and music settings are read when a sound is
 * requested, so changing one does not stop what already plays.
 */
#include "ui/SoundController.h"

#include <map>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/GameHost.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Paths.h"

void SoundController::PlayOnceStatic(SoundType t) {
    if (SoundController* s = Instance()) s->PlayOnce(t);
}

void SoundController::Awake() {
    if (!backgroundAudio) backgroundAudio = gameObject().AddComponent<vd::AudioSource>();
    if (!onceAudio) onceAudio = gameObject().AddComponent<vd::AudioSource>();
}

void SoundController::Start() {
    vd::GameHost::Current().DontDestroyOnLoad(&gameObject());
    backgroundAudio->loop = true;
    // A sound requested before Start has already built the list through Clip, so it is not built
    // twice.
    if (clips_.empty()) BuildClips();
}

void SoundController::BuildClips() {
    clips_.clear();
    for (int i = 0; i < SoundTypeCount; ++i) {
        const auto t = static_cast<SoundType>(i);
        const std::string name(SoundTypeNames()[static_cast<size_t>(i)].first);
        // A clipSource set after the list is built has no effect, because the list is not rebuilt
        // once it has entries.
        if (clipSource) {
            clips_.push_back(clipSource(t));
        } else if (ResourcesController::Sound) {
            // The catalogue's clip for the first entry of this identifier; none makes it silent.
            const std::string path = ResourcesController::Sound->ClipOf(t);
            clips_.push_back(path.empty() ? vd::AudioClip{name, ""} : vd::AudioClip{name, vd::Paths::Asset(path)});
        } else {
            // Looking a clip up touches the disk: each name is looked up once per run.
            static std::map<std::string, vd::AudioClip> found;
            auto it = found.find(name);
            if (it == found.end()) it = found.emplace(name, vd::AudioClip::Load(name)).first;
            clips_.push_back(it->second);
        }
    }
}

const vd::AudioClip* SoundController::Clip(SoundType t) {
    if (clips_.empty()) BuildClips();
    const auto i = static_cast<size_t>(t);
    if (i < clips_.size()) return &clips_[i];
    // A sound without a clip plays nothing: it must not stop the frame that asked for it.
    vd::Log::Warn("SoundType " + std::to_string(i) + " has no clip");
    return nullptr;
}

void SoundController::PlayOnce(SoundType t) {
    // Recorded before the checks, so muted and missing effects are listed too.
    requested_.push_back(t);
    const vd::AudioClip* clip = Clip(t);
    if (clip && !clip->empty() && Data::Get(keys::SoundState) && onceAudio) onceAudio->PlayOneShot(*clip);
}

void SoundController::PlayBackground(SoundType t) {
    const vd::AudioClip* clip = Clip(t);
    // With music off or no clip, the track already playing is left as it is.
    if (!clip || clip->empty() || !Data::Get(keys::MusicState) || !backgroundAudio) return;
    backgroundAudio->clip = *clip;
    backgroundAudio->loop = true;
    backgroundAudio->Play();
}

void SoundController::PauseBackground() {
    if (backgroundAudio) backgroundAudio->Pause();
}

vd::AudioSource* SoundController::PlayLoop(SoundType t) {
    const vd::AudioClip* clip = Clip(t);
    if (!clip || clip->empty() || !Data::Get(keys::SoundState)) return nullptr;
    // Each call adds another source, so loops can overlap; nothing here stops one, which is left
    // to the caller through the returned pointer.
    auto* player = gameObject().AddComponent<vd::AudioSource>();
    player->clip = *clip;
    player->loop = true;
    player->Play();
    return player;
}
