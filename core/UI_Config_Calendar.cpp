/*
 * Reads the wall clock as day and stamp text and measures the time since a stamp. The differences
 * share one path: parse, subtract in seconds, then clamp to int. A stamp in the future gives a
 * negative result.
 */
#include "core/UI_Config.h"
#include "engine/log/Log.h"
#include "engine/time/WallClock.h"

#include <cmath>
#include <limits>

std::string UI_Config::GetToday() {
    return engine::WallClock::Now().ToDay();
}

std::string UI_Config::GetTodayTime() {
    return engine::WallClock::Now().ToStamp();
}

namespace {
// Seconds from the stamp to now; 0 for text that is not a stamp, since nothing can be said of it.
double SecondsSince(const std::string& stamp) {
    auto then = engine::DateTime::ParseStamp(stamp);
    if (!then) {
        engine::Log::Warning("calendar: \"" + stamp + "\" is not a yyyy-MM-dd-HH:mm:ss stamp");
        return 0;
    }
    return static_cast<double>(engine::WallClock::Now().ToSeconds() - then->ToSeconds());
}

// Clamps before the cast, because converting a double outside int's range is undefined.
int ClampToInt(double v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(v < lo ? lo : (v > hi ? hi : v)));
}
} // namespace

int UI_Config::GetTimeDifference_Seconds(const std::string& time) {
    return ClampToInt(SecondsSince(time));
}

int UI_Config::GetTimeDifference(const std::string& time) {
    return GetTimeDifference_Seconds(time);
}

int UI_Config::GetTimeDifference_Days(const std::string& time) {
    // Counts full 24-hour spans, not midnights: 129600 seconds is 1.5 and gives 1.
    return ClampToInt(SecondsSince(time) / 86400.0);
}
