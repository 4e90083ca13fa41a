#pragma once

#include "engine/audio/Audio.h"

#include <map>

namespace engine {

// Plays nothing. A clip exists when its file does; its length is read from a WAV header when
// there is one. A voice counts as playing until its clip's length has passed (unscaled).
class SilentAudioBackend : public AudioBackend {
public:
    std::shared_ptr<AudioClip> Load(const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice) const override;
    void SetListenerVolume(float) override {}

private:
    struct Voice {
        double endsAt;
        bool loop;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
};

} // namespace engine
