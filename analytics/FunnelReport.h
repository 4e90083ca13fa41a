#pragma once

#include "engine/services/AnalyticsFileReader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the people who tune the levels read from an analytics file: how many start, win and fail
// each level, which ads were shown, which rewarded videos were watched and how far new players
// got through their first game. Written as one HTML page with its charts.
class FunnelReport {
public:
    struct Level {
        int level = 0;
        int starts = 0;
        int wins = 0;
        int fails = 0;
        bool operator==(const Level&) const = default;
    };
    using Counts = std::vector<std::pair<std::string, int>>;

    static FunnelReport FromLines(const std::vector<engine::AnalyticsLine>& lines);

    // The page, with `chartLibrary` (the charting script) inside it so it opens anywhere.
    std::string Html(std::string_view chartLibrary) const;

    std::vector<Level> levels; // by level number
    Counts interstitials;      // shown, by name
    Counts rewardedShown;      // started, by name
    Counts rewardedCompleted;  // paid out, by name
    Counts milestones;         // first-game milestones, in the order a new player meets them
    int events = 0;
    int runs = 0;
    int skippedLines = 0;
};
