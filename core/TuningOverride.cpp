/*
 * Lets an optional record file replace three values of StaticData while the game runs, and reports
 * what is wrong with that file. Apply and Check both read the file afresh through Load, which
 * tells an absent file from a broken one by whether the error text is empty. Apply writes accepted
 * values into StaticData, while Check changes nothing and collects issues.
 */
#include "core/TuningOverride.h"

#include "core/StaticData.h"
#include "engine/log/Log.h"
#include "engine/resources/Record.h"

#include <optional>
#include <string>

namespace {

// With no values, an empty error means there is no file, and a filled one means the file could not
// be read.
struct Loaded {
    std::optional<TuningOverride> values;
    std::string error;
};

// No file is the usual case and no error.
Loaded Load() {
    Loaded out;
    TuningOverride values;
    bool missing = false;
    if (engine::RecordReader::Load(TuningOverride::Url, engine::TableOf<TuningOverride>(), &values, out.error,
                                   missing))
        out.values = values;
    if (missing) out.error.clear();
    return out;
}

bool IsSwitch(int v) {
    return v == 0 || v == 1;
}

bool IsTimePercent(int v) {
    return v >= TuningOverride::kLeastTimePercent && v <= TuningOverride::kMostTimePercent;
}

} // namespace

// Each call starts again from the values held at the first call, so a setting removed from the
// file goes back. Changes other code made to these three since then are overwritten.
void TuningOverride::Apply() {
    // Taken on the first call, before anything has been turned.
    static const int tableShop = StaticData::isOpen_Shop;
    static const int tableRank = StaticData::isOpen_Rank;
    static const int tableTime = StaticData::levelTimePercent;
    StaticData::isOpen_Shop = tableShop;
    StaticData::isOpen_Rank = tableRank;
    StaticData::levelTimePercent = tableTime;
    Loaded file = Load();
    if (!file.values) {
        if (!file.error.empty()) engine::Log::Error("tuning override ignored: " + file.error);
        return;
    }
    // Each value is judged alone, so a bad one does not block the others. An absent one is -1 and
    // fails the test, as does a time percentage of 500, and the table's value stays.
    if (IsSwitch(file.values->isOpen_Shop)) StaticData::isOpen_Shop = file.values->isOpen_Shop;
    if (IsSwitch(file.values->isOpen_Rank)) StaticData::isOpen_Rank = file.values->isOpen_Rank;
    if (IsTimePercent(file.values->levelTimePercent))
        StaticData::levelTimePercent = file.values->levelTimePercent;
    // Logs the values now in force, so a refused one shows as the table's.
    engine::Log::Info("tuning override: isOpen_Shop " + std::to_string(StaticData::isOpen_Shop) +
                      ", isOpen_Rank " + std::to_string(StaticData::isOpen_Rank) + ", levelTimePercent " +
                      std::to_string(StaticData::levelTimePercent));
}

std::vector<ContentIssue> TuningOverride::Check() {
    std::vector<ContentIssue> issues;
    Loaded file = Load();
    if (!file.values) {
        if (!file.error.empty()) issues.push_back({Url, "", "", file.error});
        return issues;
    }
    auto check = [&](const char* name, int v) {
        if (v != kAbsent && !IsSwitch(v))
            issues.push_back({Url, "", name, "a switch is 0 or 1, not " + std::to_string(v)});
    };
    check("isOpen_Shop", file.values->isOpen_Shop);
    check("isOpen_Rank", file.values->isOpen_Rank);
    if (int v = file.values->levelTimePercent; v != kAbsent && !IsTimePercent(v))
        issues.push_back({Url, "", "levelTimePercent",
                          "a percentage from " + std::to_string(kLeastTimePercent) + " to " +
                              std::to_string(kMostTimePercent) + ", not " + std::to_string(v)});
    return issues;
}
