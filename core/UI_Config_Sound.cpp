/*
 * Plays the game's sounds, music and vibrations, with sound and vibration each behind its own user
 * setting. The sound calls meet in StartSource, which puts a new AudioSource on the caller's
 * object. PlaySound also schedules that source's removal, while sources from PlaySound_1 and
 * PlayMusic are left in place. A series of vibrations keeps its count and timer on the shared
 * instance, and goes on only while OnUpdate_PlayShake is called each frame.
 */
#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "profile/UserData.h"

// Gives null when sound is off, the instance's pause flag is set, or the object or clip is
// missing, so callers must check the result. Each call adds another source, so sounds on one
// object can overlap.
engine::AudioSource* UI_Config::StartSource(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                            float volume, bool loop) {
    if (!UserData::IsOpenSound() || (_instance && _instance->isPauseSound) || !obj || !clip) return nullptr;
    auto* source = obj->AddComponent<engine::AudioSource>();
    // Volume, clip and loop must be set before Play, which hands their current values to the
    // backend.
    source->volume = volume;
    source->clip = std::move(clip);
    source->loop = loop;
    source->Play();
    return source;
}

engine::Task UI_Config::RemoveSourceAfter(engine::Handle<engine::AudioSource> source, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // The source may have been destroyed with its object during the wait, so the handle is tested
    // again before use.
    if (source) engine::Destroy(source.Get());
}

engine::AudioSource* UI_Config::PlaySound(const std::string& path, engine::GameObject* obj, float volume) {
    return PlaySound(engine::Audio::LoadClip(path), obj, volume);
}

engine::AudioSource* UI_Config::PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                          float volume) {
    // The clip is moved away here, so its length has to be read through the source below. Without
    // an instance the sound still plays, but nothing removes its source.
    engine::AudioSource* source = StartSource(std::move(clip), obj, volume, false);
    // The root lives for the whole run, so the removal happens even if the carrier is hidden.
    if (source && _instance)
        _instance->StartCoroutine(
            RemoveSourceAfter(engine::Handle<engine::AudioSource>(source), source->clip->length));
    return source;
}

engine::AudioSource* UI_Config::PlaySound_1(const std::string& path, engine::GameObject* obj, float volume) {
    return StartSource(engine::Audio::LoadClip(path), obj, volume, true);
}

engine::AudioSource* UI_Config::PlayMusic(const std::string& path, engine::GameObject* obj, bool _isLoop,
                                          float volume) {
    return PlayMusic(engine::Audio::LoadClip(path), obj, _isLoop, volume);
}

engine::AudioSource* UI_Config::PlayMusic(std::shared_ptr<engine::AudioClip> clip, engine::GameObject* obj,
                                          bool _isLoop, float volume) {
    return StartSource(std::move(clip), obj, volume, _isLoop);
}

void UI_Config::IsPauseSound_True() {
    engine::Audio::SetListenerVolume(0);
    engine::Time::SetTimeScale(0);
    engine::Log::Debug("2");
}

void UI_Config::IsPauseSound_False() {
    // With sound switched off the listener volume is left as it was, and only time resumes.
    if (UserData::IsOpenSound()) engine::Audio::SetListenerVolume(1);
    engine::Time::SetTimeScale(1);
    engine::Log::Debug("===1");
}

// Types 0 and 1 give the same plain vibration; a number outside 0 to 8 does nothing.
void UI_Config::PlayShakeType(int type) {
    switch (type) {
    case 0:
        PlayShake_Default();
        break;
    case 1:
        PlayShake_Vibrate();
        break;
    case 2:
        PlayShake_Selection();
        break;
    case 3:
        PlayShake_Success();
        break;
    case 4:
        PlayShake_Warning();
        break;
    case 5:
        PlayShake_Failure();
        break;
    case 6:
        PlayShake_LightImpact();
        break;
    case 7:
        PlayShake_MediumImpact();
        break;
    case 8:
        PlayShake_HeavyImpact();
        break;
    default:
        break;
    }
}

namespace {
void Haptic(engine::HapticType type) {
    if (UserData::IsOpenShake()) engine::Device::Haptic(type);
}
} // namespace

void UI_Config::PlayShake_Default() {
    if (UserData::IsOpenShake()) engine::Device::Vibrate();
}

// The haptics kit's plain vibration is the device's own.
void UI_Config::PlayShake_Vibrate() {
    PlayShake_Default();
}
void UI_Config::PlayShake_Selection() {
    Haptic(engine::HapticType::Selection);
}
void UI_Config::PlayShake_Success() {
    Haptic(engine::HapticType::Success);
}
void UI_Config::PlayShake_Warning() {
    Haptic(engine::HapticType::Warning);
}
void UI_Config::PlayShake_Failure() {
    Haptic(engine::HapticType::Failure);
}
void UI_Config::PlayShake_LightImpact() {
    Haptic(engine::HapticType::LightImpact);
}
void UI_Config::PlayShake_MediumImpact() {
    Haptic(engine::HapticType::MediumImpact);
}
void UI_Config::PlayShake_HeavyImpact() {
    Haptic(engine::HapticType::HeavyImpact);
}

void UI_Config::OnPlayShake_Init(int _num) {
    if (!UserData::IsOpenShake() || !_instance) return;
    // The first pulse comes at once and counts towards the total. With 3, PlayShake leaves 2 and
    // the updates give two more, about half a second apart; with 1 or less there is just the one
    // pulse.
    _instance->shakeNum = _num;
    PlayShake();
}

void UI_Config::PlayShake() {
    if (!UserData::IsOpenShake() || !_instance) return;
    _instance->shakeNum -= 1;
    _instance->shakeTime = 0.5f;
    // Tested after the decrement, so the last pulse ends the series.
    _instance->isShake = _instance->shakeNum > 0;
    engine::Device::Vibrate();
}

void UI_Config::OnUpdate_PlayShake() {
    if (!UserData::IsOpenShake() || !_instance || !_instance->isShake || _instance->shakeNum <= 0) return;
    if (_instance->shakeTime <= 0)
        PlayShake();
    else
        _instance->shakeTime -= engine::Time::deltaTime();
}
