/*
 * Checks sound playback, the pause around an ad and vibration, all of which obey the switches
 * stored in UserData. What was played or vibrated is read from queues that the Drain calls empty,
 * so each check covers what happened since the last drain. Frames moves the game clock by a
 * sixtieth of a second per frame, and this decides when sources are removed and when the next
 * pulse is due.
 */
#include "CoreFixture.h"
#include "core/Qel_GameSound.h"
#include "engine/log/Log.h"
#include "engine/widgets/Button.h"
#include "profile/UserData.h"

#include <string>
#include <vector>

namespace {
// Builds a clip from a path and a length in seconds. The length sets how long a one-shot source
// stays.
std::shared_ptr<engine::AudioClip> Clip(const char* path, float length) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip{path, length});
}
int Sources(engine::GameObject* g) {
    int n = 0;
    // The components are held by a common base type, so the cast picks out the audio sources.
    for (auto& c : g->components())
        if (dynamic_cast<engine::AudioSource*>(c.get())) ++n;
    return n;
}
} // namespace

class SoundTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        speaker = scene.CreateObject("Speaker");
        Frames(1);
    }
    engine::GameObject* speaker = nullptr;
};

TEST_F(SoundTest, OneShotPlaysAndRemovesItsSourceAfterTheClip) {
    engine::AudioSource* a = UI_Config::PlaySound(Clip("Sounds/Tick", 0.5f), speaker, 0.8f);
    engine::AudioSource* b = UI_Config::PlaySound(Clip("Sounds/Tick", 0.5f), speaker, 1.0f);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b); // overlapping calls play together
    EXPECT_FLOAT_EQ(a->volume, 0.8f);
    EXPECT_FALSE(a->loop);
    EXPECT_EQ(engine::Audio::DrainPlayed(), (std::vector<std::string>{"Sounds/Tick", "Sounds/Tick"}));
    // The clip lasts 0.5 s, or 30 frames. After 20 frames both sources are still there, and after
    // 40 both are gone.
    Frames(20);
    EXPECT_EQ(Sources(speaker), 2);
    Frames(20);
    EXPECT_EQ(Sources(speaker), 0);
}

TEST_F(SoundTest, NothingPlaysWhileSoundIsOffOrPaused) {
    UserData::CloseSound();
    // A refused call returns null and adds no source, so callers must check the result before they
    // use it.
    EXPECT_EQ(UI_Config::PlaySound(Clip("Sounds/Tick", 1), speaker, 1), nullptr);
    EXPECT_EQ(UI_Config::PlayMusic(Clip("Sounds/Loop", 1), speaker, true, 1), nullptr);
    UserData::OpenSound();
    // The pause flag blocks playback by itself, even with the sound switch on.
    config->isPauseSound = true;
    EXPECT_EQ(UI_Config::PlaySound_1("Sounds/Loop", speaker, 1), nullptr);
    EXPECT_TRUE(engine::Audio::DrainPlayed().empty());
    EXPECT_EQ(Sources(speaker), 0);
}

TEST_F(SoundTest, LoopingSourcesStay) {
    engine::AudioSource* music = UI_Config::PlayMusic(Clip("Sounds/Loop", 0.2f), speaker, true, 0.5f);
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    // A second is five times the clip's length. A looping source isn't removed by time, so
    // whatever started it must see to its end.
    Frames(60);
    EXPECT_EQ(Sources(speaker), 1);
}

TEST_F(SoundTest, AnAdMutesAndFreezesUntilItCloses) {
    engine::Log::SetCapture(true);
    // The debug lines are still captured but stay off the console.
    engine::Log::SetConsoleLevel(engine::Log::Level::Error);
    engine::Log::ClearCaptured();
    UI_Config::IsPauseSound_True();
    EXPECT_EQ(engine::Audio::listenerVolume(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The switch is turned off during the pause. Resuming must restart the clock without bringing
    // the volume back.
    UserData::CloseSound();
    UI_Config::IsPauseSound_False();
    EXPECT_EQ(engine::Audio::listenerVolume(), 0.0f); // sound stays off
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    UserData::OpenSound();
    UI_Config::IsPauseSound_True();
    UI_Config::IsPauseSound_False();
    EXPECT_EQ(engine::Audio::listenerVolume(), 1.0f);
    // Two rounds of pause and resume leave four lines, and the exact text and order are pinned
    // here.
    EXPECT_EQ(engine::Log::Captured(), "[debug] 2\n[debug] ===1\n[debug] 2\n[debug] ===1\n");
    engine::Log::SetCapture(false);
    // Log settings are process-wide, so they are put back for the tests that follow.
    engine::Log::SetConsoleLevel(engine::Log::Level::Info);
}

TEST_F(SoundTest, PickingSoundsPlayTheirClipsOnTheSoundCarrier) {
    engine::GameObject* field = scene.CreateObject("GameSound");
    // The object is active and no clip is set yet, so the component has to cope with starting up
    // empty.
    auto* sound = field->AddComponent<Qel_GameSound>();
    EXPECT_EQ(Qel_GameSound::instance, sound);
    sound->m_PlaySound_Obj = speaker;
    sound->OnPlay_SelectModel_Tick(); // no clip set: nothing
    EXPECT_TRUE(engine::Audio::DrainPlayed().empty());
    sound->selectModel_Clip_Tick = Clip("Sounds/Tick", 0.1f);
    sound->selectModel_Clip_Fail = Clip("Sounds/Fail", 0.1f);
    sound->OnPlay_SelectModel_Tick();
    sound->OnPlay_SelectModel_Fail();
    EXPECT_EQ(engine::Audio::DrainPlayed(), (std::vector<std::string>{"Sounds/Tick", "Sounds/Fail"}));
    // Both sources sit on the speaker and not on the component's own object. No frame has run, so
    // neither has been removed yet.
    EXPECT_EQ(Sources(speaker), 2);
}

TEST_F(CoreTest, VibrationTypesMapToTheirPatterns) {
    // The index is the vibration type. Types 0 and 1 share the plain pattern.
    const char* expected[] = {"Vibrate", "Vibrate",     "Selection",    "Success",    "Warning",
                              "Failure", "LightImpact", "MediumImpact", "HeavyImpact"};
    for (int type = 0; type <= 8; ++type) {
        UI_Config::PlayShakeType(type);
        // Comparing with a list of one also catches a type that vibrates twice.
        EXPECT_EQ(engine::Device::DrainVibrations(), std::vector<std::string>{expected[type]}) << type;
    }
    // Types just outside the range do nothing. The check after the loop covers these two calls as
    // well as those made with vibration off.
    UI_Config::PlayShakeType(9);
    UI_Config::PlayShakeType(-1);
    UserData::CloseShake();
    for (int type = 0; type <= 8; ++type)
        UI_Config::PlayShakeType(type);
    EXPECT_TRUE(engine::Device::DrainVibrations().empty());
}

TEST_F(CoreTest, VibrationSeriesIsHalfASecondApartAndPausesWhileOff) {
    Frames(1);
    std::vector<double> at;
    // Drains before it advances, so a pulse sent by the call just made is recorded at the current
    // time and not a frame later.
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            for (auto& v : engine::Device::DrainVibrations()) {
                EXPECT_EQ(v, "Vibrate");
                at.push_back(engine::Time::time());
            }
            Frames(1);
        }
    };
    double t0 = engine::Time::time();
    UI_Config::OnPlayShake_Init(3);
    run(120);
    ASSERT_EQ(at.size(), 3u);
    // The first pulse goes out inside OnPlayShake_Init itself: a frame's delay would be about
    // 0.017 s, far over the tolerance.
    EXPECT_NEAR(at[0] - t0, 0.0, 1e-6);
    // Pulses can fall only on frames, so the gap may be off by up to one and a half of them.
    EXPECT_NEAR(at[1] - at[0], 0.5, 1.5 / 60);
    EXPECT_NEAR(at[2] - at[1], 0.5, 1.5 / 60);
    EXPECT_FALSE(config->isShake);

    at.clear();
    UI_Config::OnPlayShake_Init(1);
    run(60);
    EXPECT_EQ(at.size(), 1u);

    at.clear();
    // The first of two pulses is sent before the switch goes off. The second is held back for
    // those two seconds, not dropped, and comes once vibration is on again.
    UI_Config::OnPlayShake_Init(2);
    UserData::CloseShake();
    run(120);
    EXPECT_EQ(at.size(), 1u);
    UserData::OpenShake();
    run(60);
    EXPECT_EQ(at.size(), 2u);
}

// The music follows the sound switch: off stops it, on starts it again; every button clicks.
TEST_F(SoundTest, MusicFollowsTheSoundSwitchAndButtonsClick) {
    engine::GameObject* field = scene.CreateObject("GameSound");
    // Inactive while the fields are filled, so the component starts with its clips and carriers
    // set.
    field->SetActive(false);
    auto* sound = field->AddComponent<Qel_GameSound>();
    sound->m_PlaySound_Obj = speaker;
    sound->m_PlayMusic_Obj = field;
    sound->music_Clip = Clip("Sounds/Music", 8);
    sound->button_Clip = Clip("Sounds/Button", 0.1f);
    auto* button = scene.CreateObject("Button")->AddComponent<engine::Button>();
    field->SetActive(true);
    Frames(2);
    EXPECT_EQ(engine::Audio::DrainPlayed(), std::vector<std::string>{"Sounds/Music"});
    EXPECT_EQ(Sources(field), 1);

    UserData::CloseSound();
    Frames(2);
    EXPECT_EQ(Sources(field), 0) << "switched off";
    // A click while sound is off is lost, not queued: the later list holds one button sound, from
    // the second click.
    button->onClick.Invoke();
    EXPECT_TRUE(engine::Audio::DrainPlayed().empty());

    UserData::OpenSound();
    Frames(2);
    button->onClick.Invoke();
    EXPECT_EQ(engine::Audio::DrainPlayed(), (std::vector<std::string>{"Sounds/Music", "Sounds/Button"}));
    EXPECT_EQ(Sources(field), 1) << "one music source, not one a frame";
}
