/*
 * Keeps the one audio backend and the AudioSource component that plays through it. A source holds
 * at most one voice id, with -1 for none, and asks the backend about it. Started clips are also
 * logged by path until drained.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioBackend.h"

#include <utility>

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& Audio::Backend() {
    return *Slot();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Slot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A new backend has not heard the current volume, so it is passed on again.
    Slot()->SetListenerVolume(listenerVolume_);
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
    return Backend().Load(path);
}

void Audio::SetListenerVolume(float v) {
    listenerVolume_ = v;
    Backend().SetListenerVolume(v);
}

std::vector<std::string> Audio::DrainPlayed() {
    return std::exchange(played_, {});
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    // Ends the previous voice first; otherwise its id would be overwritten and it could no longer
    // be stopped.
    Stop();
    voice_ = Audio::Backend().Play(*clip, volume, loop);
    Audio::RecordPlayed(clip->path);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
    // The voice id is dropped, so Stop and isPlaying do not cover one-shots.
    Audio::Backend().Play(c, volume * volumeScale, false);
    Audio::RecordPlayed(c.path);
}

void AudioSource::Stop() {
    if (voice_ >= 0) Audio::Backend().Stop(voice_);
    voice_ = -1;
}

bool AudioSource::isPlaying() const {
    return voice_ >= 0 && Audio::Backend().IsPlaying(voice_);
}

} // namespace engine
