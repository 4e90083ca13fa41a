#pragma once

#include "engine/audio/Audio.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays clips through SDL_mixer: WAV files under the resources folder, mixed on 32 channels,
// with the listener volume as the master volume.
class MixerAudioBackend : public AudioBackend {
public:
    // None when there is no sound device; the game then runs on silently (logged once).
    static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::shared_ptr<AudioClip> Load(const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float v) override;
    // Holds every sound while the app is in the background.
    void SetPaused(bool paused);

private:
    static constexpr int kChannels = 32;
    MixerAudioBackend() = default;
    Mix_Chunk* Chunk(const std::string& path);

    std::map<std::string, Mix_Chunk*> chunks_;
    // The voice now on each channel: a voice id is its channel plus a count of earlier voices
    // there, so a stale id never stops a later sound.
    std::vector<int> voices_ = std::vector<int>(kChannels, -1);
    int nextVoice_ = 0;
    int bytesPerSecond_ = 0;
};

} // namespace engine
