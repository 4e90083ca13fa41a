#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A loaded sound: its resource path and length. The window's mixer keeps the samples.
struct AudioClip {
    std::string path;
    float length = 0; // seconds
};

// Plays clips. The silent backend plays nothing but records what would have played, so
// headless runs and tests can see sounds.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Loads "Sounds/..." by path; none when missing.
    virtual std::shared_ptr<AudioClip> Load(const std::string& path) = 0;
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0; // returns a voice id
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetListenerVolume(float v) = 0;
};

class Audio {
public:
    static AudioBackend& Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    static float listenerVolume() { return listenerVolume_; }
    static void SetListenerVolume(float v);
    // What played since the last Drain: clip paths in order.
    static void RecordPlayed(const std::string& path) { played_.push_back(path); }
    static std::vector<std::string> DrainPlayed();

private:
    static inline float listenerVolume_ = 1;
    static inline std::vector<std::string> played_;
};

// A sound source on an object: a clip, a volume and looping.
class AudioSource : public Component {
public:
    const char* TypeName() const override { return "AudioSource"; }
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    static void Reflect(Fields<AudioSource>& f) {
        f.Add("clip", &AudioSource::clip)
            .Add("volume", &AudioSource::volume)
            .Add("loop", &AudioSource::loop)
            .Add("playOnAwake", &AudioSource::playOnAwake);
    }

    void Play();
    void PlayOneShot(const AudioClip& c, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnDisable() override { Stop(); }

private:
    int voice_ = -1;
};

} // namespace engine
