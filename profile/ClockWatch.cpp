#include "profile/ClockWatch.h"

#include "engine/log/Log.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>

namespace {

const std::string kSeenKey = "time_ClockSeen";
const std::string kBehindKey = "ClockBehind";
// The timers whose stamps count real time.
const char* const kStamps[] = {"time_power", "time_InfinitePower", "time_SpecialOffer",
                               "time_ContinuousLogin"};
// While the game runs the latest moment is renewed every second; a longer gap forward is a jump
// of the clock or time away, and only those pay back a clock set back.
constexpr int64_t kJumpSeconds = 60;

engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

std::optional<int64_t> StampSeconds(const std::string& key) {
    const std::string* text = Store().FindString(key);
    if (!text) return std::nullopt;
    auto at = engine::DateTime::ParseStamp(*text);
    if (!at) return std::nullopt;
    return at->ToSeconds();
}

void WriteStamp(const std::string& key, int64_t seconds) {
    engine::DateTime::StampBuffer buffer;
    Store().SetString(key, engine::DateTime::FromSeconds(seconds).WriteStamp(buffer));
}

void SetBehind(int64_t seconds) {
    Store().SetString(kBehindKey, std::to_string(std::max<int64_t>(seconds, 0)));
}

// Moves every timer stamp by `delta` seconds, never past now.
void ShiftStamps(int64_t delta, int64_t now) {
    for (const char* key : kStamps)
        if (auto at = StampSeconds(key)) WriteStamp(key, std::min(*at + delta, now));
}

} // namespace

int64_t ClockWatch::Behind() {
    const std::string* text = Store().FindString(kBehindKey);
    int64_t seconds = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), seconds).ec != std::errc())
        return 0;
    return std::max<int64_t>(seconds, 0);
}

void ClockWatch::Check() {
    const int64_t now = engine::WallClock::Now().ToSeconds();
    std::optional<int64_t> seen = StampSeconds(kSeenKey);
    if (seen == now) return;
    if (seen && now < *seen) {
        const int64_t back = *seen - now;
        ShiftStamps(-back, now);
        SetBehind(Behind() + back);
        engine::Log::Info("clock: set back " + std::to_string(back) + " s; the timers count none of it");
    } else if (seen && now - *seen > kJumpSeconds) {
        const int64_t owed = std::min(Behind(), now - *seen);
        if (owed > 0) {
            ShiftStamps(owed, now);
            SetBehind(Behind() - owed);
            engine::Log::Info("clock: forward again by " + std::to_string(owed) +
                              " s; the timers count none of it");
        }
    }
    // A profile with no timer running yet has nothing to keep honest, and stays unwritten.
    if (seen || std::any_of(std::begin(kStamps), std::end(kStamps),
                            [](const char* key) { return Store().HasKey(key); }))
        WriteStamp(kSeenKey, now);
}
