/*
 * Stands in for real playback by working out when each voice would end. Load takes the length from
 * the file's header, Play turns it into an end time, and IsPlaying compares that with the unscaled
 * clock, so a time scale of 0 does not hold voices up.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
// Length of a PCM WAV file from its header; 0 when it is not one.
float WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) return 0;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return 0;
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16, std::ios::cur);
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Bytes divided by bytes per second: 176400 / 88200 gives 2 seconds. A data chunk met
            // before the format chunk gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            // RIFF pads odd chunks to an even size, so a size of 5 skips 6 bytes.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}
} // namespace

std::shared_ptr<AudioClip> SilentAudioBackend::Load(const std::string& path) {
    if (!Resources::Exists(path, ".wav")) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->length = WavLength(Resources::FilePath(path, ".wav"));
    return clip;
}

int SilentAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    int id = next_++;
    voices_[id] = {Time::unscaledTime() + clip.length, loop};
    return id;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    // A looping voice plays until it is stopped; one of length 0 is over at once.
    return it->second.loop || Time::unscaledTime() < it->second.endsAt;
}

} // namespace engine
