/*
 * Converts dates to seconds and back, writes and strictly parses stamps, and answers the current
 * local time. Conversions pass through a day number counted from 1970, which kEpochOffsetDays
 * shifts so that second 0 is the start of 0001-01-01. Now reads one shared state: a fixed or
 * system time plus the offset that Advance builds up.
 */
#include "engine/time/WallClock.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace {

int64_t DaysFromCivil(int y, int m, int d) {
    // Days since 1970-01-01 (H. Hinnant's algorithm).
    y -= m <= 2;
    // Rounds down for negative years too, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Years start in March here, which puts the leap day last. 1970-01-01 has era 4, yoe 369, doy
    // 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Comes to 719162, the days from 0001-01-01 to 1970-01-01.
const int64_t kEpochOffsetDays = -DaysFromCivil(1, 1, 1);

bool ValidDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    // 2000 is a leap year, 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    int max = days[m - 1] + (m == 2 && leap ? 1 : 0);
    return d <= max;
}

// sscanf alone would take signs and blanks ("2024-+1-01"); '0' in the shape stands for a digit.
bool HasShape(const std::string& text, const char* shape) {
    size_t n = std::strlen(shape);
    if (text.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (shape[i] == '0' ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

struct ClockState {
    bool fixed = false;
    DateTime fixedAt;
    int64_t offset = 0;
};
// Created on first use, so it is ready even for calls made during static initialization.
ClockState& S() {
    static ClockState s;
    return s;
}

DateTime SystemNow() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

} // namespace

int64_t DateTime::ToSeconds() const {
    int64_t days = DaysFromCivil(year, month, day) + kEpochOffsetDays;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(int64_t s) {
    // Rounds down for negative input: -1 gives day -1 and rest 86399, thus 23:59:59 of the day
    // before. Plain division would leave a negative rest.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    int64_t rest = s - days * 86400;
    DateTime d;
    CivilFromDays(days - kEpochOffsetDays, d.year, d.month, d.day);
    d.hour = static_cast<int>(rest / 3600);
    d.minute = static_cast<int>(rest % 3600 / 60);
    d.second = static_cast<int>(rest % 60);
    return d;
}

int DateTime::DayOfWeek() const {
    int64_t z = DaysFromCivil(year, month, day); // 1970-01-01 was a Thursday
    // Sunday is 0. The remainder lies between -6 and 6, and adding 11 makes it positive; day 0
    // gives 11 % 7 = 4, Thursday.
    return static_cast<int>(((z % 7) + 11) % 7);
}

std::string DateTime::ToStamp() const {
    StampBuffer buf;
    return std::string(WriteStamp(buf));
}

// The view points into the caller's buffer and is valid only as long as that is.
std::string_view DateTime::WriteStamp(StampBuffer& buffer) const {
    int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02d-%02d-%02d:%02d:%02d", year, month, day,
                          hour, minute, second);
    // snprintf returns the length it wanted, or a negative number on error; the clamp keeps the
    // view inside the buffer.
    return {buffer.data(), static_cast<size_t>(std::clamp(n, 0, static_cast<int>(buffer.size()) - 1))};
}

std::string DateTime::ToDay() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::optional<DateTime> DateTime::ParseStamp(const std::string& text) {
    DateTime d;
    char tail = 0;
    if (!HasShape(text, "0000-00-00-00:00:00") ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d-%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &tail) != 6)
        return std::nullopt;
    // The shape allows any digits, so 2023-02-29 and a second of 60 are turned down here.
    if (!ValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 || d.second > 59 || d.hour < 0 ||
        d.minute < 0 || d.second < 0)
        return std::nullopt;
    return d;
}

std::optional<DateTime> DateTime::ParseDay(const std::string& text) {
    DateTime d;
    char tail = 0;
    if (!HasShape(text, "0000-00-00") ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &tail) != 3)
        return std::nullopt;
    if (!ValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

DateTime WallClock::Now() {
    ClockState& s = S();
    DateTime base = s.fixed ? s.fixedAt : SystemNow();
    return s.offset ? base.AddSeconds(s.offset) : base;
}

void WallClock::UseSystem() {
    // Drops the offset along with the fixed time.
    S() = {};
}

void WallClock::Fix(DateTime at) {
    S().fixed = true;
    S().fixedAt = at;
    // Earlier advances are forgotten, so Now gives exactly the time passed in.
    S().offset = 0;
}

void WallClock::Advance(int64_t seconds) {
    // Calls add up, and a fixed time and the system time are shifted alike.
    S().offset += seconds;
}

bool WallClock::IsFixed() {
    return S().fixed;
}

} // namespace engine
