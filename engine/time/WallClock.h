#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local civil date and time to the second, with no time zone.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 0001-01-01 00:00:00 on the proleptic Gregorian calendar.
    int64_t ToSeconds() const;
    static DateTime FromSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t s) const { return FromSeconds(ToSeconds() + s); }
    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    int DayOfWeek() const; // 0 Sunday .. 6 Saturday

    // "yyyy-MM-dd-HH:mm:ss" and "yyyy-MM-dd".
    std::string ToStamp() const;
    // The stamp written into the caller's buffer, for text that must not allocate.
    using StampBuffer = std::array<char, 32>;
    std::string_view WriteStamp(StampBuffer& buffer) const;
    std::string ToDay() const;
    static std::optional<DateTime> ParseStamp(const std::string& text);
    static std::optional<DateTime> ParseDay(const std::string& text);
    bool operator==(const DateTime&) const = default;
};

// The one source of the player's local date and time. The real clock by default; tests and the
// script driver fix it or move it.
class WallClock {
public:
    static DateTime Now();
    static void UseSystem();
    static void Fix(DateTime at);
    static void Advance(int64_t seconds);
    static bool IsFixed();
};

} // namespace engine
