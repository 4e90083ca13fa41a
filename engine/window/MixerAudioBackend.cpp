/*
 * Implements the audio backend on SDL_mixer. Open brings up SDL audio and the mixer and returns an
 * object only when both work. Load and Play share a cache of decoded chunks by path, and Play
 * hands out voice ids that Stop and IsPlaying check against the voice last started on that
 * channel. The destructor takes everything down in reverse order.
 */
#include "engine/window/MixerAudioBackend.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

// ALSA reports each failed probe for a sound card on stderr; those lines belong in the log, not
// on the player's terminal.
void AlsaMessage(const char* /*file*/, int /*line*/, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to fit the buffer.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string message = std::string("ALSA ") + (function ? function : "") + ": " + text;
    if (err) message += std::string(" (") + snd_strerror(err) + ")";
    Log::Debug(message);
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    // Installed before SDL opens the device, so the messages of its probing are caught as well.
    snd_lib_error_set_handler(AlsaMessage);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Debug(std::string("sound: ") + Mix_GetError());
        Log::Info("no sound device: the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    Mix_AllocateChannels(kChannels);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Chunks are converted to the mixer's output format when loaded, so its actual values count:
    // 44100 Hz, 2 channels and 16 bits make 176400 bytes a second.
    b->bytesPerSecond_ = freq * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    b->SetListenerVolume(Audio::listenerVolume());
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback has to end before the chunks it reads from are freed.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (Resources::Exists(path, ".wav")) {
        c = Mix_LoadWAV(Resources::FilePath(path, ".wav").c_str());
        if (!c) Log::Warning("sound " + path + ": " + Mix_GetError());
    }
    // Null is remembered as well: a missing or unreadable sound is looked up once and then stays
    // silent.
    chunks_[path] = c;
    return c;
}

std::shared_ptr<AudioClip> MixerAudioBackend::Load(const std::string& path) {
    Mix_Chunk* c = Chunk(path);
    if (!c) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    // 352800 bytes at 176400 a second last 2 seconds.
    clip->length =
        bytesPerSecond_ > 0 ? static_cast<float>(c->alen) / static_cast<float>(bytesPerSecond_) : 0;
    return clip;
}

int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* c = Chunk(clip.path);
    if (!c) return -1;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return -1; // every channel busy: this one is dropped
    // A channel keeps its volume from the sound before, so each start sets it again.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // The remainder by kChannels gives the channel back: the first voice, on channel 3, is 1 * 32
    // + 3 = 35, and 35 % 32 = 3.
    int voice = ++nextVoice_ * kChannels + channel;
    voices_[static_cast<size_t>(channel)] = voice;
    return voice;
}

void MixerAudioBackend::Stop(int voice) {
    if (voice < 0) return;
    int channel = voice % kChannels;
    if (voices_[static_cast<size_t>(channel)] == voice) Mix_HaltChannel(channel);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    if (voice < 0) return false;
    int channel = voice % kChannels;
    // The id stays in voices_ after its sound has ended, so the mixer must be asked too.
    return voices_[static_cast<size_t>(channel)] == voice && Mix_Playing(channel);
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void MixerAudioBackend::SetListenerVolume(float v) {
    Mix_MasterVolume(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace engine
