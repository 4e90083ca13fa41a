/*
 * Runs the SDL audio backend without a sound card. The fixture writes a short tone into a
 * temporary resource root, and each test picks a driver through the environment before opening the
 * backend. With the disk driver the mix lands in a raw file, whose samples show whether the
 * listener volume took effect; the other tests cover stale voice numbers and a driver that can't
 * be opened.
 */
#include "engine/window/MixerAudioBackend.h"

#include "engine/resources/Resources.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A 16-bit stereo tone as a WAV file.
void WriteTone(const fs::path& file, float seconds) {
    // A quarter of a second gives 0.25 * 44100 = 11025 frames.
    const int rate = 44100, frames = static_cast<int>(seconds * rate);
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(12000 * std::sin(2 * kPi * 440.0f * static_cast<float>(i) / rate));
        // The same value goes to the left and right channel, so the vector holds two samples per
        // frame.
        samples.insert(samples.end(), {v, v});
    }
    // The bytes are written in the machine's own order; WAV fields are little-endian, so the
    // helper relies on a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(file, std::ios::binary);
    auto bytes = static_cast<uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 44-byte header 36 remain, plus the
    // sample data. For 11025 frames that is 36 + 44100.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 2);
    u32(o, rate);
    // Bytes per second: two channels of two bytes make 4 bytes a frame, the same 4 as in the block
    // size below.
    u32(o, rate * 4);
    u16(o, 4);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("heaphunt-mixer-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sounds");
        WriteTone(dir / "Sounds/Tone.wav", 0.25f);
        oldRoot = Resources::Root();
        Resources::SetRoot(dir.string());
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        // Environment variables outlive a test, so the driver choice is removed here and can't
        // leak into the next one.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir);
    }
    // The mix the disk driver wrote, as 16-bit samples.
    std::vector<int16_t> Mixed() const {
        std::ifstream in(dir / "mix.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }
    static void PlayToEnd(MixerAudioBackend& b, const AudioClip& clip) {
        int voice = b.Play(clip, 1, false);
        ASSERT_GE(voice, 0);
        // Polls for up to 300 * 10 ms, about 3 seconds, so a voice that never ends fails the check
        // below instead of hanging the test.
        for (int i = 0; i < 300 && b.IsPlaying(voice); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(b.IsPlaying(voice));
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the driver writes what it mixed
    }

    fs::path dir;
    std::string oldRoot;
};

TEST_F(MixerAudioBackendTest, PlaysIntoTheDeviceAndFollowsTheListenerVolume) {
    // SDL reads these variables when audio is opened, so they must be set before Open.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
    auto backend = MixerAudioBackend::Open();
    ASSERT_TRUE(backend);
    auto clip = backend->Load("Sounds/Tone");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length, 0.25f, 0.01f);
    EXPECT_FALSE(backend->Load("Sounds/Missing"));

    backend->SetListenerVolume(0);
    PlayToEnd(*backend, *clip);
    // The file length after the muted run marks the border: samples before this index were mixed
    // at volume 0, later ones belong to the second run.
    size_t mutedEnd = Mixed().size();
    backend->SetListenerVolume(1);
    PlayToEnd(*backend, *clip);
    backend.reset();

    std::vector<int16_t> mix = Mixed();
    ASSERT_GT(mix.size(), mutedEnd);
    int loudMuted = 0, loudAfter = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
        int& loudest = i < mutedEnd ? loudMuted : loudAfter;
        loudest = std::max(loudest, std::abs(static_cast<int>(mix[i])));
    }
    EXPECT_EQ(loudMuted, 0) << "muted while the listener volume is 0";
    // The tone peaks at 12000, so half of that leaves room for changes in mixing while still
    // ruling out silence or noise.
    EXPECT_GT(loudAfter, 6000) << "the tone reached the device";
}

TEST_F(MixerAudioBackendTest, StaleVoicesDoNotStopLaterSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = MixerAudioBackend::Open();
    ASSERT_TRUE(backend);
    auto clip = backend->Load("Sounds/Tone");
    int first = backend->Play(*clip, 1, true);
    backend->Stop(first);
    int second = backend->Play(*clip, 1, true); // may take the same channel
    // Stopping the old number again must have no effect, even if the second sound now occupies the
    // channel the first one had.
    backend->Stop(first);
    EXPECT_TRUE(backend->IsPlaying(second));
    EXPECT_FALSE(backend->IsPlaying(first));
}

TEST_F(MixerAudioBackendTest, NoDeviceMeansNoBackend) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(MixerAudioBackend::Open());
}

} // namespace
