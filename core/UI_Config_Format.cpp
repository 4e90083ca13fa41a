/*
 * Turns times, amounts and level progress into the texts and figures the game shows. Clock texts
 * clamp their seconds and pad with zeros, while duration texts join numbers to unit words from the
 * language table. Amounts are first written out as grouped text with two decimals, which Shorten
 * then cuts at its commas, so no division can round them up to the next unit.
 */
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/device/Device.h"
#include "profile/UserData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A clock shows whole seconds from 0 up: no time left reads 00:00, and a time beyond the longest
// timer (a year of infinite energy) stops at 9999 hours.
int64_t ClockSeconds(float time) {
    constexpr double kMax = 9999 * 3600.0 + 59 * 60 + 59;
    // NaN is replaced first because clamp cannot order it, and clamping comes before the cast
    // because a double outside the integer's range has no defined conversion.
    return static_cast<int64_t>(std::clamp(std::isnan(time) ? 0.0 : static_cast<double>(time), 0.0, kMax));
}

// An int with at least two digits; the sign does not count as a digit.
std::string D2(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%02lld", v < 0 ? "-" : "", std::llabs(static_cast<long long>(v)));
    return buf;
}

std::string Unit(const char* key) {
    return UI_Config::GetTxt(key);
}

// Digits with "," between thousands groups.
std::string Group(const std::string& digits) {
    std::string out;
    // The first group takes the one to three digits left over, so "1234567" has a lead of 1 and
    // gives "1,234,567".
    size_t lead = digits.size() % 3;
    if (lead == 0) lead = 3;
    out = digits.substr(0, lead);
    for (size_t i = lead; i < digits.size(); i += 3)
        out += "," + digits.substr(i, 3);
    return out;
}

// The standard "N" number text: grouped, two decimals, halves rounded away from zero.
std::string FormatN(double num) {
    if (!std::isfinite(num)) return std::isnan(num) ? "NaN" : (num < 0 ? "-Infinity" : "Infinity");
    bool negative = std::signbit(num);
    // The exact decimal digits (the largest double has 309), so halves are seen exactly.
    char buf[400];
    // At most 309 digits, the point, 40 decimals and the terminator take 351 of the 400 bytes.
    std::snprintf(buf, sizeof buf, "%.40f", std::fabs(num));
    std::string exact = buf;
    size_t dot = exact.find('.');
    std::string digits = exact.substr(0, dot) + exact.substr(dot + 1, 2);
    // Rounds on the text by the third decimal, carrying through nines: 999.999 gives the digits
    // 99999, which become 00000 and then 100000 with the new leading 1, read as 1,000.00.
    if (exact[dot + 3] >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<size_t>(i)];
    }
    std::string whole = digits.substr(0, digits.size() - 2);
    std::string cents = digits.substr(digits.size() - 2);
    // A small negative such as -0.001 rounds to zero and loses its sign.
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + Group(whole) + "." + cents;
}

// Cuts and never rounds: "1,234,567.00" with two decimals keeps "1" and "23" and has three groups,
// so it gives "1.23M". A single group just drops its decimals, and "NaN" or "Infinity" passes
// through whole.
std::string Shorten(const std::string& n, int decimal) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t comma; (comma = n.find(',', start)) != std::string::npos; start = comma + 1)
        pieces.push_back(n.substr(start, comma - start));
    pieces.push_back(n.substr(start));
    size_t g = pieces.size();
    if (g == 1) return pieces[0].substr(0, pieces[0].find('.'));
    std::string text = pieces[0];
    if (decimal > 0) {
        // A group holds three digits; more decimals than that would reach into the point.
        std::string kept = pieces[1].substr(0, static_cast<size_t>(std::min(decimal, 3)));
        // Trailing zeros go, so 1,500 with two decimals reads "1.5K" and 2,000 reads "2K".
        while (!kept.empty() && kept.back() == '0')
            kept.pop_back();
        if (!kept.empty()) text += "." + kept;
    }
    static const char* suffixes[] = {"K", "M", "B", "T"};
    if (g <= 5) return text + suffixes[g - 2];
    // Beyond T the exponent counts the digits after the first group: six groups give E+15.
    return text + "E+" + std::to_string(3 * g - 3);
}

} // namespace

std::string UI_Config::GetTimeText_Hour(float time) {
    int64_t s = ClockSeconds(time);
    return D2(s / 3600) + ":" + D2(s % 3600 / 60) + ":" + D2(s % 60);
}

// Minutes are not wrapped at an hour, so 3725 seconds read "62:05", where the hour clock reads
// "01:02:05".
std::string UI_Config::GetTimeText_Minute(float time) {
    int64_t s = ClockSeconds(time);
    return D2(s / 60) + ":" + D2(s % 60);
}

std::string UI_Config::GetTimeText_Second(float time) {
    return D2(ClockSeconds(time));
}

std::string UI_Config::GetLevelText(int level) {
    return D2(level);
}

// Parts that are zero are left out: 90061 seconds show one of each unit, 86400 show the day alone,
// and zero or less gives an empty text.
std::string UI_Config::OnTimeText(int time) {
    int d = time / 86400;
    int h = time % 86400 / 3600;
    int m = time % 86400 % 3600 / 60;
    int s = time % 86400 % 3600 % 60;
    std::string text;
    if (time >= 86400) text += std::to_string(d) + Unit("txt_unit_day");
    if (h > 0) text += std::to_string(h) + Unit("txt_unit_hour");
    if (m > 0) text += std::to_string(m) + Unit("txt_unit_minute");
    if (s > 0) text += std::to_string(s) + Unit("txt_unit_second");
    return text;
}

std::string UI_Config::OnTimeText_1(int time) {
    return time < 0 ? std::string() : std::to_string(time) + Unit("txt_unit_second");
}

std::string UI_Config::OnTimeText_2(int time) {
    int m = time / 60;
    return m < 0 ? std::string() : std::to_string(m) + Unit("txt_unit_minute");
}

std::string UI_Config::OnTimeText_3(int time) {
    int h = time / 3600;
    return h < 0 ? std::string() : std::to_string(h) + Unit("txt_unit_hour");
}

std::string UI_Config::OnTimeText_4(int time) {
    int d = time / 86400;
    return d < 0 ? std::string() : std::to_string(d) + " " + Unit("txt_unit_day") + " ";
}

std::string UI_Config::OnNumConversions(double num, int decimal) {
    return Shorten(FormatN(num), decimal);
}

std::string UI_Config::OnNumConversions(const std::string& num, int decimal) {
    double value = 0;
    const char* end = num.data() + num.size();
    auto [ptr, ec] = std::from_chars(num.data(), end, value);
    // Text that is not a whole number in invariant notation shows nothing.
    if (ec != std::errc() || ptr != end) return "";
    return OnNumConversions(value, decimal);
}

// Groups the integer's own digits, since a double cannot hold every integer above 2^53. The ".00"
// gives Shorten the same shape as FormatN does.
std::string UI_Config::OnNumConversions(unsigned long long num, int decimal) {
    return Shorten(Group(std::to_string(num)) + ".00", decimal);
}

int UI_Config::GetPlayerAddScore(int star, float time) {
    // Seconds under 60 add points and seconds over take them off: three stars give 45 at 45
    // seconds and 15 at 75.
    return star * 10 - static_cast<int>(time - 60.0);
}

int UI_Config::GetResultStarNum(float time) {
    return static_cast<int>(time / 10.0) + 1;
}

int UI_Config::GetLevelModelTypeNum() {
    int level = UserData::GetRecentLevel();
    // The two branches meet: level 74 gives 24 + 6 = 30, the same as the fixed value from 75 on.
    return level < 75 ? level / 3 + 6 : 30;
}

int UI_Config::GetLevelModelSum() {
    int level = UserData::GetRecentLevel();
    // Grows by two per level from x until it reaches y.
    return std::min(StaticData::modelNums_2.y, StaticData::modelNums_2.x + (level * 10) / 5);
}

int UI_Config::GetDicKey(int num, const std::map<int, int>& dic) {
    // The map runs in ascending key order, so the lowest key whose value exceeds num wins. With
    // {1: 10, 2: 20}, num 10 gives 2 and num 20 gives -1.
    for (const auto& [key, value] : dic)
        if (value > num) return key;
    return -1;
}

float UI_Config::Angle_360(engine::Vec3 from, engine::Vec3 to) {
    float denom = from.Length() * to.Length();
    float a = 0;
    if (denom > 1e-15f) {
        // Rounding can push the cosine just past 1, where acos would return NaN.
        float c = engine::Clamp(engine::Vec3::Dot(from, to) / denom, -1.0f, 1.0f);
        a = std::acos(c) * engine::kRad2Deg;
    }
    // The sign of z picks the turning direction: from +x to +y is 90, and the reverse is 270.
    return engine::Vec3::Cross(from, to).z > 0 ? a : 360.0f - a;
}

bool UI_Config::IsAdaptiveUI() {
    return !engine::Device::networkReachable() || UserData::IsRemoveADS();
}
