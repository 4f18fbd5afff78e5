/*
 * An AudioSource plays its clip through whichever backend is current and keeps the returned voice
 * id for pausing, resuming and stopping. The id has meaning only to the backend that issued it,
 * and a negative one stands for no voice. A clip without a file is dropped by the source before it
 * reaches the backend.
 */
#include "platform/Audio.h"

#include <filesystem>

#include "platform/Paths.h"

namespace vd {
namespace {
SilentAudioBackend& Silent() {
    static SilentAudioBackend silent;
    return silent;
}
AudioBackend*& Installed() {
    static AudioBackend* backend = nullptr;
    return backend;
}
}  // namespace

AudioClip AudioClip::Load(const std::string& name) {
    namespace fs = std::filesystem;
    AudioClip clip{name, {}};
    // Names come from the game's own catalogues; refuse anything that would leave the folders.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return clip;
    // The first existing file wins: for "click" the order is sounds/click.wav, sounds/click.ogg,
    // music/click.wav, music/click.ogg.
    for (const char* dir : {"sounds/", "music/"})
        for (const char* ext : {".wav", ".ogg"}) {
            const std::string path = Paths::Asset(std::string(dir) + name + ext);
            std::error_code ec;
            if (fs::is_regular_file(path, ec)) {
                clip.path = path;
                return clip;
            }
        }
    return clip;
}

AudioBackend& AudioBackend::Current() { return Installed() ? *Installed() : Silent(); }
void AudioBackend::SetCurrent(AudioBackend* backend) { Installed() = backend; }

int SilentAudioBackend::Play(const AudioClip& clip, bool loop, float) {
    played.push_back(clip.name);
    if (clip.empty()) return -1;
    // The id is the index in voices_, which only grows, so the first voice is 0, the next is 1,
    // and older ids keep their meaning.
    voices_.push_back({loop, false, false});
    return static_cast<int>(voices_.size()) - 1;
}
void SilentAudioBackend::Pause(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[v].paused = true;
}
void SilentAudioBackend::Resume(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[v].paused = false;
}
void SilentAudioBackend::Stop(int v) {
    if (v >= 0 && v < static_cast<int>(voices_.size())) voices_[v].stopped = true;
}
bool SilentAudioBackend::IsPlaying(int v) const {
    // Without a device there is no clip length: only loops are still playing afterwards.
    if (v < 0 || v >= static_cast<int>(voices_.size())) return false;
    const Voice& voice = voices_[v];
    return voice.loop && !voice.paused && !voice.stopped;
}

void AudioSource::Play() {
    // The old voice is stopped before its id is overwritten; with an empty clip voice_ then stays
    // at -1.
    Stop();
    paused_ = false;
    if (clip.empty()) return;
    voice_ = AudioBackend::Current().Play(clip, loop, volume);
}
void AudioSource::Pause() {
    if (voice_ >= 0) AudioBackend::Current().Pause(voice_);
    paused_ = true;
}
void AudioSource::UnPause() {
    if (voice_ >= 0) AudioBackend::Current().Resume(voice_);
    paused_ = false;
}
void AudioSource::Stop() {
    if (voice_ >= 0) AudioBackend::Current().Stop(voice_);
    voice_ = -1;
}
bool AudioSource::isPlaying() const { return voice_ >= 0 && !paused_ && AudioBackend::Current().IsPlaying(voice_); }
// The voice id is not kept, so Pause and Stop of this source do not reach a one-shot. Its volume
// is the product of both values: 0.5 and 0.8 give 0.4.
void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot.empty()) AudioBackend::Current().Play(shot, false, volume * volumeScale);
}
// Without this a looping voice could keep playing after its source is gone.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace vd
