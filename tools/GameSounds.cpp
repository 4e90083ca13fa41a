// Synthesises the game's sounds: the pick tick and fail, the button press, a star arriving, a
// completed box, the win fanfare, the loss, and a soft background loop.
// Usage: GameSounds <resources folder>; writes Sounds/<Name>.wav (16-bit mono, 44.1 kHz).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// Equal temperament from A4 = 440 Hz; 60 is middle C.
float Midi(float note) {
    // Twelve steps double the frequency: note 60 is nine below 69, so 440 * 2^(-0.75), about 261.6
    // Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12);
}

// A mono buffer of float samples. Voices add into it and may go past 1, since Save scales the
// whole track to its loudest sample.
class Track {
public:
    explicit Track(float seconds) : s_(static_cast<size_t>(seconds * kRate), 0.0f) {}
    float seconds() const { return static_cast<float>(s_.size()) / kRate; }

    // A voice from `start` for `length` seconds: `wave` of phase (in turns) and time, under an
    // attack-decay envelope with a short release so nothing clicks.
    void Voice(float start, float length, const std::function<float(float)>& freq,
               const std::function<float(double, float)>& wave, float volume, float attack, float decay) {
        // The fade runs after `length`, so a voice lasts 0.02 s longer than asked.
        const float release = 0.02f;
        // A negative start is moved to the beginning of the track.
        auto first = static_cast<size_t>(std::max(0.0f, start) * kRate);
        auto count = static_cast<size_t>((length + release) * kRate);
        // Phase is summed sample by sample, not computed as frequency times time, so a gliding
        // pitch stays continuous.
        double phase = 0;
        // A voice that runs past the end of the track is cut there, so the track must leave room
        // for the release.
        for (size_t i = 0; i < count && first + i < s_.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // Rises in a straight line to 1, then falls to about 37% after each further `decay`
            // seconds. An attack of zero skips the division; decay must not be zero.
            float env = t < attack ? t / attack : std::exp(-(t - attack) / decay);
            if (t > length) env *= 1 - (t - length) / release;
            phase += freq(t) / kRate;
            s_[first + i] += wave(phase, t) * env * volume;
        }
    }
    // A voice of constant pitch, with the note given as a number for Midi.
    void Note(float start, float length, float note, const std::function<float(double, float)>& wave,
              float volume, float attack = 0.005f, float decay = 0.3f) {
        float f = Midi(note);
        Voice(
            start, length, [=](float) { return f; }, wave, volume, attack, decay);
    }
    // A stretch of the track, so a loop can be cut from the middle of a longer render.
    Track Slice(float from, float seconds) const {
        // Starts empty and is filled directly. The requested stretch must lie inside this track,
        // as the copy does not check it.
        Track t(0);
        auto begin = s_.begin() + static_cast<long>(from * kRate);
        t.s_.assign(begin, begin + static_cast<long>(seconds * kRate));
        return t;
    }

    bool Save(const fs::path& file, float peak = 0.7f) const {
        // The tiny floor keeps a silent track from dividing by zero.
        float m = 1e-6f;
        for (float v : s_)
            m = std::max(m, std::fabs(v));
        std::vector<int16_t> pcm;
        pcm.reserve(s_.size());
        // Scales the loudest sample to `peak`, then bends the tops gently. A peak of 1 reaches
        // 32000; 0.7 reaches about 26300, because tanh lifts the middle. Peaks up to 1 stay within
        // 16 bits.
        for (float v : s_)
            pcm.push_back(static_cast<int16_t>(std::tanh(v / m * peak * 1.2f) / std::tanh(1.2f) * 32000));
        // Binary mode matters: text mode on Windows would alter bytes that look like line ends.
        std::FILE* f = std::fopen(file.string().c_str(), "wb");
        if (!f) return false;
        // Numbers are written in the machine's own byte order, and WAV expects little-endian.
        auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
        auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
        auto bytes = static_cast<uint32_t>(pcm.size() * 2);
        std::fwrite("RIFF", 1, 4, f);
        // The RIFF size counts what follows this field: 36 bytes of headers plus the samples.
        u32(36 + bytes);
        std::fwrite("WAVEfmt ", 1, 8, f);
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(kRate);
        // Bytes per second, then bytes per sample frame, then bits per sample; all three must
        // change together if the format does.
        u32(kRate * 2);
        u16(2);
        u16(16);
        std::fwrite("data", 1, 4, f);
        u32(bytes);
        std::fwrite(pcm.data(), 2, pcm.size(), f);
        // Closing flushes the last buffered data, so a failure at that point is reported as well.
        return std::fclose(f) == 0;
    }

private:
    std::vector<float> s_;
};

// Whole turns are dropped first, so the rounding in kPi does not build up over a long note.
float Sine(double phase, float) {
    return static_cast<float>(std::sin(2 * kPi * (phase - std::floor(phase))));
}
// Runs from 1 at the start of a turn to -1 halfway and back. It begins at its top, and the attack
// in Voice hides that jump.
float Triangle(double phase, float) {
    float x = static_cast<float>(phase - std::floor(phase));
    return 4 * std::fabs(x - 0.5f) - 1;
}
// A square with its harsh top rounded off: a few odd harmonics.
float Soft(double phase, float t) {
    // Harmonics 1, 3, 5 and 7, each at 1/k of the strength.
    float v = 0;
    for (int k = 1; k <= 7; k += 2)
        v += Sine(phase * k, t) / static_cast<float>(k);
    return v * 0.8f;
}
// A struck bell: the fundamental and an inharmonic partial that dies away quickly.
float Bell(double phase, float t) {
    return Sine(phase, t) + 0.45f * Sine(phase * 2.76, t) * std::exp(-t * 9);
}
// Ignores phase and time. The state carries over between calls, so adding noise to one sound
// changes the samples of later ones, though each run repeats the same sequence. The upper 24 bits
// map to -1 up to just under 1.
float Noise(double, float) {
    static uint32_t state = 22222;
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2 - 1;
}

// The sine climbs from 1250 to 1600 Hz in 0.07 s, with a very short noise burst on its front. The
// burst's frequency is a dummy, as Noise does not read phase.
Track Tick() {
    Track t(0.12f);
    t.Voice(
        0, 0.07f, [](float s) { return 1250 + 5000 * s; }, Sine, 1.0f, 0.002f, 0.035f);
    t.Voice(
        0, 0.01f, [](float) { return 1; }, Noise, 0.15f, 0.0005f, 0.004f);
    return t;
}

// Two falling voices start 4 Hz apart, so they beat against each other and sound rough.
Track Fail() {
    Track t(0.36f);
    t.Voice(
        0, 0.3f, [](float s) { return 210 - 160 * s; }, Soft, 0.8f, 0.005f, 0.16f);
    t.Voice(
        0, 0.3f, [](float s) { return 214 - 164 * s; }, Soft, 0.6f, 0.005f, 0.16f);
    return t;
}

// Falls from 700 to 550 Hz over its 0.06 s.
Track Button() {
    Track t(0.1f);
    t.Voice(
        0, 0.06f, [](float s) { return 700 - 2500 * s; }, Sine, 1.0f, 0.001f, 0.025f);
    t.Voice(
        0, 0.006f, [](float) { return 1; }, Noise, 0.2f, 0.0005f, 0.003f);
    return t;
}

// Three bells 0.05 s apart; the last ends at 0.42 s, inside the 0.5 s track.
Track Star() {
    Track t(0.5f);
    const float notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        t.Note(0.05f * static_cast<float>(i), 0.3f, notes[i], Bell, 0.5f, 0.002f, 0.12f);
    return t;
}

// Four rising bells, with a low triangle note joining the last at 0.24 s.
Track BoxComplete() {
    Track t(0.8f);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        t.Note(0.08f * static_cast<float>(i), 0.4f, notes[i], Bell, 0.6f, 0.003f, 0.18f);
    t.Note(0.24f, 0.45f, 60, Triangle, 0.3f, 0.01f, 0.25f);
    return t;
}

// A quick run of five notes leads to a held chord at 0.6 s.
Track Win() {
    Track t(2.2f);
    const float run[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i)
        t.Note(0.11f * static_cast<float>(i), 0.2f, run[i], Soft, 0.35f, 0.005f, 0.15f);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        t.Note(0.6f, 1.2f, n, Soft, 0.22f, 0.01f, 0.6f);
    // The bells are spread by pitch: note 88 enters 0.04 s after 84, and 96 enters 0.12 s after
    // it.
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f})
        t.Note(0.6f + (n - 84) * 0.01f, 1.0f, n, Bell, 0.18f, 0.003f, 0.35f);
    t.Note(0.6f, 1.2f, 48, Triangle, 0.4f, 0.01f, 0.6f);
    return t;
}

// Three notes fall by a semitone each, 0.32 s apart, then a longer one closes.
Track Lose() {
    Track t(1.8f);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        float f = Midi(notes[i]);
        t.Voice(
            0.32f * static_cast<float>(i), 0.26f, [=](float) { return f; }, Soft, 0.5f, 0.01f, 0.4f);
    }
    // The last note sags and wobbles.
    float f = Midi(64);
    // The pitch drops 4% per second and sways by 1.2% six times a second.
    t.Voice(
        0.96f, 0.7f, [=](float s) { return f * (1 - 0.04f * s) * (1 + 0.012f * std::sin(2 * kPi * 6 * s)); },
        Soft, 0.5f, 0.01f, 0.6f);
    return t;
}

// Four bars at 96 beats a minute over C, A minor, F and G: pads, a walking bass and a light
// plucked tune. Rendered twice over and cut from the middle so the end runs into the start.
Track Music() {
    // A beat is 0.625 s, a bar 2.5 s and the loop 10 s.
    const float beat = 60.0f / 96, bar = beat * 4, loop = bar * 4;
    // The extra second gives the last release room past the second pass.
    Track t(loop * 2 + 1);
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float roots[4] = {48, 45, 41, 43};
    // Eight half-beats to a bar; 0 is a rest.
    const float tune[4][8] = {{76, 0, 79, 76, 74, 0, 72, 0},
                              {72, 0, 76, 72, 69, 0, 67, 0},
                              {69, 0, 72, 74, 76, 0, 74, 72},
                              {71, 0, 74, 0, 79, 77, 74, 0}};
    for (int rep = 0; rep < 2; ++rep) {
        for (int b = 0; b < 4; ++b) {
            float at = static_cast<float>(rep) * loop + static_cast<float>(b) * bar;
            for (float n : chords[b])
                t.Note(at, bar, n, Triangle, 0.07f, 0.25f, 3.0f);
            // Odd beats add 7 semitones, so the bass swings between the root and its fifth.
            for (int k = 0; k < 4; ++k)
                t.Note(at + static_cast<float>(k) * beat, beat * 0.8f, roots[b] + (k % 2 ? 7.0f : 0.0f), Sine,
                       0.22f, 0.01f, 0.25f);
            for (int k = 0; k < 8; ++k)
                if (tune[b][k] > 0)
                    t.Note(at + static_cast<float>(k) * beat / 2, beat * 0.45f, tune[b][k], Bell, 0.12f,
                           0.004f, 0.22f);
        }
    }
    // The second pass starts with the first pass's last releases still sounding, the same tails
    // that are cut off at the slice's end, so the seam matches.
    return t.Slice(loop, loop);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GameSounds <resources folder>\n");
        return 2;
    }
    fs::path dir = fs::path(argv[1]) / "Sounds";
    fs::create_directories(dir);
    struct Sound {
        const char* name;
        Track track;
        float peak;
    };
    // All tracks are rendered before the first is saved. The last value is the peak for Save and
    // sets how loud the sounds are next to each other, with Music lowest.
    const Sound sounds[] = {{"Tick", Tick(), 0.6f},
                            {"Fail", Fail(), 0.55f},
                            {"Button", Button(), 0.5f},
                            {"Star", Star(), 0.5f},
                            {"BoxComplete", BoxComplete(), 0.6f},
                            {"Win", Win(), 0.7f},
                            {"Lose", Lose(), 0.45f},
                            {"Music", Music(), 0.35f}};
    // Stops at the first file that cannot be written; earlier ones stay on disk.
    for (const Sound& s : sounds) {
        if (!s.track.Save(dir / (std::string(s.name) + ".wav"), s.peak)) {
            std::fprintf(stderr, "GameSounds: cannot write %s\n", s.name);
            return 1;
        }
    }
    std::printf("GameSounds: %zu sounds\n", std::size(sounds));
    return 0;
}
