/*
 * Turns analytics lines into counts, then into one HTML page with tables and bar charts. FromLines
 * walks the lines once, files each under a level or a named count by its event, and puts the
 * results in order at the end; Html then only reads those members. The counts reach the page
 * twice, as tables written here and as a JSON block that the page's own script parses to draw the
 * charts. Only matching strings tie the element ids and JSON keys written here to those in
 * kChartScript, so change them together.
 */
#include "analytics/FunnelReport.h"

#include "analytics/ChartReadback.h"
#include "engine/automation/SnapshotValue.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>

namespace {

// Milestone keys are the name and the level, so "MouseButton_1" at level 1 is "MouseButton_1_1".
const char* const kMilestoneOrder[] = {"ClickStart_1", "GamePlaying_1", "MouseButton_1_1", "GetTarget_1",
                                       "NoviceGuide_1_1"};

// The whole value must be the prefix followed by a number that fits an int: "level_12" gives 12,
// while "level_", "level_12a" and "12" give nothing.
std::optional<int> LevelNumber(const std::string& value) {
    const std::string prefix = "level_";
    if (value.rfind(prefix, 0) != 0) return std::nullopt;
    int n = 0;
    const char* begin = value.data() + prefix.size();
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc{} || ptr != end || begin == end) return std::nullopt;
    return n;
}

std::string Text(const engine::AnalyticsLine& line) {
    if (const auto* s = std::get_if<std::string>(&line.value)) return s->empty() ? "(unnamed)" : *s;
    return std::to_string(std::get<int64_t>(line.value));
}

// A linear search over a vector rather than a map, because the vector keeps names in the order
// they were first seen, and the stable sorts fall back on that order for ties.
void Count(FunnelReport::Counts& counts, const std::string& name) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == name; });
    if (it == counts.end())
        counts.emplace_back(name, 1);
    else
        ++it->second;
}

// A name that isn't in the list gets the list's length, 5, so unknown milestones sort after the
// known ones; "GetTarget_1" gets 3.
int MilestoneRank(const std::string& name) {
    auto it = std::find(std::begin(kMilestoneOrder), std::end(kMilestoneOrder), name);
    return static_cast<int>(it - std::begin(kMilestoneOrder));
}

// Highest count first. The sort is stable, so names with equal counts stay in the order the file
// first gave them.
void SortByCount(FunnelReport::Counts& counts) {
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
}

// Names come from the analytics file, so characters that mean something in HTML must become
// entities before they enter a table. Working one input character at a time means the ampersand of
// an entity just written is not escaped again.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Builds two parallel arrays, the shape the chart script takes: the value at an index belongs to
// the label at the same index.
engine::SnapshotValue CountsValue(const FunnelReport::Counts& counts) {
    engine::SnapshotValue names = engine::SnapshotValue::MakeArray();
    engine::SnapshotValue values = engine::SnapshotValue::MakeArray();
    for (const auto& [name, n] : counts) {
        names.Push(name);
        values.Push(n);
    }
    engine::SnapshotValue v = engine::SnapshotValue::MakeObject();
    v.Set("labels", names);
    v.Set("values", values);
    return v;
}

// The chart data as JSON that cannot close the script element it sits in.
std::string DataJson(const FunnelReport& r) {
    engine::SnapshotValue levels = engine::SnapshotValue::MakeObject();
    // The other three are set from labels while it is still empty, so each starts as an empty
    // array.
    engine::SnapshotValue labels = engine::SnapshotValue::MakeArray(), starts = labels, wins = labels,
                          fails = labels;
    // One push to each array per level keeps the four in step; skipping one for some level would
    // shift the later bars under the wrong labels.
    for (const auto& l : r.levels) {
        labels.Push("Level " + std::to_string(l.level));
        starts.Push(l.starts);
        wins.Push(l.wins);
        fails.Push(l.fails);
    }
    levels.Set("labels", labels);
    levels.Set("starts", starts);
    levels.Set("wins", wins);
    levels.Set("fails", fails);
    engine::SnapshotValue data = engine::SnapshotValue::MakeObject();
    data.Set("levels", levels);
    data.Set("interstitials", CountsValue(r.interstitials));
    data.Set("rewardedShown", CountsValue(r.rewardedShown));
    data.Set("rewardedCompleted", CountsValue(r.rewardedCompleted));
    data.Set("milestones", CountsValue(r.milestones));
    std::string safe;
    for (char c : data.ToJson())
        safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return safe;
}

// The title goes into the page as it is and only the names are escaped, so pass a literal as the
// title, never text from the file.
std::string CountsTable(const char* title, const FunnelReport::Counts& counts) {
    std::string html =
        "<table><caption>" + std::string(title) + "</caption><tr><th>Name</th><th>Count</th></tr>";
    for (const auto& [name, n] : counts)
        html += "<tr><td>" + Escape(name) + "</td><td>" + std::to_string(n) + "</td></tr>";
    if (counts.empty()) html += "<tr><td colspan=\"2\">none reported</td></tr>";
    return html + "</table>";
}

// Every cell is a number, so nothing here needs Escape.
std::string LevelTable(const FunnelReport& r) {
    std::string html = "<table id=\"levels\"><caption>Levels</caption>"
                       "<tr><th>Level</th><th>Starts</th><th>Wins</th><th>Fails</th></tr>";
    for (const auto& l : r.levels)
        html += "<tr><td>" + std::to_string(l.level) + "</td><td>" + std::to_string(l.starts) + "</td><td>" +
                std::to_string(l.wins) + "</td><td>" + std::to_string(l.fails) + "</td></tr>";
    if (r.levels.empty()) html += "<tr><td colspan=\"4\">none reported</td></tr>";
    return html + "</table>";
}

// Only the charts' settings; the library draws them.
const char* const kChartScript = R"js(
const data = JSON.parse(document.getElementById('funnel-data').textContent);
const charts = {};
function chart(id, labels, datasets, horizontal) {
  if (!labels.length) return;
  charts[id] = new Chart(document.getElementById(id), {
    type: 'bar',
    data: {labels: labels, datasets: datasets},
    options: {indexAxis: horizontal ? 'y' : 'x', animation: false, responsive: true,
              scales: {x: {beginAtZero: true}, y: {beginAtZero: true}}}
  });
}
chart('levelChart', data.levels.labels, [
  {label: 'Starts', data: data.levels.starts, backgroundColor: '#4e79a7'},
  {label: 'Wins', data: data.levels.wins, backgroundColor: '#59a14f'},
  {label: 'Fails', data: data.levels.fails, backgroundColor: '#e15759'}]);
chart('interstitialChart', data.interstitials.labels,
      [{label: 'Shown', data: data.interstitials.values, backgroundColor: '#f28e2b'}], true);
chart('rewardedChart', data.rewardedShown.labels,
      [{label: 'Started', data: data.rewardedShown.values, backgroundColor: '#76b7b2'}], true);
chart('rewardedDoneChart', data.rewardedCompleted.labels,
      [{label: 'Rewarded', data: data.rewardedCompleted.values, backgroundColor: '#59a14f'}], true);
chart('milestoneChart', data.milestones.labels,
      [{label: 'Players', data: data.milestones.values, backgroundColor: '#b07aa1'}]);
)js";

const char* const kStyle = R"css(
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 60em; }
section { margin-bottom: 2.5em; }
canvas { max-height: 26em; }
table { border-collapse: collapse; margin-top: 1em; }
td, th { border: 1px solid #ccc; padding: 0.2em 0.7em; text-align: right; }
caption { font-weight: bold; text-align: left; }
)css";

} // namespace

// Every line adds to the event and run totals, even one whose event or level is not recognised.
// Starts for level_2 and level_1 and a win for level_2 give two rows: level 1 with one start, then
// level 2 with one start and one win. skippedLines stays 0 here, because only the caller knows how
// many lines the reader dropped.
FunnelReport FunnelReport::FromLines(const std::vector<engine::AnalyticsLine>& lines) {
    FunnelReport r;
    // Keyed by number, so copying the map out below gives the levels in ascending order, with 10
    // after 9 and not after 1.
    std::map<int, Level> levels;
    std::set<std::string> runs;
    for (const auto& line : lines) {
        ++r.events;
        runs.insert(line.run);
        const std::string value = Text(line);
        if (line.event == "GameLevel") {
            auto n = LevelNumber(value);
            // This must come before the map is indexed, since indexing creates the entry.
            if (!n) continue;
            // The first line for a level creates it with zero counts. That happens whatever the
            // key is, so a level seen only with other keys still gets a row of zeros.
            Level& l = levels[*n];
            l.level = *n;
            if (line.key == "Start") ++l.starts;
            if (line.key == "Win") ++l.wins;
            if (line.key == "Fail") ++l.fails;
        } else if (line.event == "Show_Interstitial") {
            Count(r.interstitials, value);
        } else if (line.event == "Show_Advert") {
            Count(r.rewardedShown, value);
        } else if (line.event == "Advert_Reward") {
            Count(r.rewardedCompleted, value);
        } else if (line.event == "FirstGame") {
            Count(r.milestones, value);
        }
    }
    for (auto& [n, l] : levels)
        r.levels.push_back(l);
    r.runs = static_cast<int>(runs.size());
    SortByCount(r.interstitials);
    SortByCount(r.rewardedShown);
    SortByCount(r.rewardedCompleted);
    // Milestones follow the order of play, not their counts, so the chart reads as a funnel from
    // left to right.
    std::stable_sort(r.milestones.begin(), r.milestones.end(), [](const auto& a, const auto& b) {
        return MilestoneRank(a.first) < MilestoneRank(b.first);
    });
    return r;
}

// The order of the parts matters, because a browser runs each inline script as soon as it reaches
// it. The library must come before the code that uses Chart, and the canvases, the readback
// element and the data block must all stand before the final script that looks them up.
std::string FunnelReport::Html(std::string_view chartLibrary) const {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<title>Heap Hunt funnel</title><style>";
    html += kStyle;
    html += "</style><script>";
    // The library goes in unescaped, so its text must not contain a closing script tag, which
    // would end the element early.
    html += chartLibrary;
    html += "</script></head><body><h1>Heap Hunt funnel</h1>";
    html += "<p id=\"summary\">" + std::to_string(events) + " events from " + std::to_string(runs) +
            " runs, " + std::to_string(levels.size()) + " levels";
    if (skippedLines > 0) html += ", " + std::to_string(skippedLines) + " unreadable lines skipped";
    html += ".</p>";
    html += "<section><h2>Starts, wins and fails by level</h2><canvas id=\"levelChart\"></canvas>" +
            LevelTable(*this) + "</section>";
    html += "<section><h2>Interstitial ads shown</h2><canvas id=\"interstitialChart\"></canvas>" +
            CountsTable("Interstitials", interstitials) + "</section>";
    html += "<section><h2>Rewarded videos</h2><canvas id=\"rewardedChart\"></canvas><canvas "
            "id=\"rewardedDoneChart\"></canvas>" +
            CountsTable("Started", rewardedShown) + CountsTable("Rewarded", rewardedCompleted) + "</section>";
    html += "<section><h2>First-game milestones</h2><canvas id=\"milestoneChart\"></canvas>" +
            CountsTable("Milestones", milestones) + "</section>";
    html += "<pre id=\"readback\" hidden></pre>";
    // A browser does not run a script element of type application/json; it only holds text for the
    // next script to read.
    html += "<script type=\"application/json\" id=\"funnel-data\">" + DataJson(*this) + "</script><script>";
    html += kChartScript;
    // Must follow kChartScript, which declares the charts map that this loops over. A chart
    // without labels is never created, so it has no entry in the readback.
    html += kChartReadbackScript;
    html += "</script></body></html>\n";
    return html;
}
