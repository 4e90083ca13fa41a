/*
 * Turns the playtest lines of recorded analytics into a balance report, one self-contained HTML
 * page. Each AddArm call takes one cohort, parses its lines into totals per level and per skill
 * and into the level reached by day, then flags the levels that look too hard or too easy. Html
 * reads the finished arms and writes the same figures twice: as tables, and as JSON that the
 * embedded script turns into charts. An arm's position in `arms` numbers its canvases and its
 * table, and the script counts the same way, so the two sides must agree on ids and array layout.
 */
#include "analytics/BalanceReport.h"

#include "analytics/ChartReadback.h"
#include "engine/automation/SnapshotValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <sstream>

namespace {

// "name=value" fields of a playtest report.
std::map<std::string, std::string> Fields(const std::string& text) {
    // Words are split at white space, so a value cannot contain a space. Only the first '='
    // separates, a word with no name before it is dropped, and a repeated name keeps its last
    // value: "level=3 junk level=4" gives level 4 alone.
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        if (auto eq = word.find('='); eq != std::string::npos && eq > 0)
            fields[word.substr(0, eq)] = word.substr(eq + 1);
    return fields;
}

template <class T> std::optional<T> Number(const std::map<std::string, std::string>& f, const char* key) {
    auto it = f.find(key);
    if (it == f.end()) return std::nullopt;
    T v{};
    const std::string& s = it->second;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole value must be a number that fits the type. For an int, "12" is read, while "12s",
    // "3.5", an empty value and an overflowing one count as missing.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Null when the line's value is not text; AddArm passes over such lines.
const std::string* Value(const engine::AnalyticsLine& line) {
    return std::get_if<std::string>(&line.value);
}

// One level line into its skill's row and the arm's; false when it is not a whole line.
bool AddLevel(BalanceReport::Arm& arm, const std::map<std::string, std::string>& f) {
    auto skill = f.find("profile");
    auto result = f.find("result");
    auto level = Number<int>(f, "level");
    auto clock = Number<double>(f, "clock");
    auto left = Number<double>(f, "left");
    auto revives = Number<int>(f, "revives");
    auto props = Number<int>(f, "props");
    auto finds = Number<int>(f, "finds");
    auto wrong = Number<int>(f, "wrong");
    auto seconds = Number<double>(f, "seconds");
    // All fields are checked before the arm is touched, so a rejected line leaves no half-added
    // play in the totals.
    if (skill == f.end() || result == f.end() || !level || *level < 1 || !clock || !left || !revives ||
        !props || !finds || !wrong || !seconds)
        return false;
    const bool won = result->second == "win";
    // The play goes into its skill's row and into the row for all skills, so `all` is the sum of
    // the skills and needs no later merging.
    for (BalanceReport::LevelStats* s : {&arm.bySkill[skill->second][*level], &arm.all[*level]}) {
        ++s->plays;
        s->wins += won ? 1 : 0;
        // Clock figures are summed over wins only. The time left at a win must therefore be
        // divided by wins or by `clockAtWin`, never by plays.
        if (won) {
            s->timeLeftAtWin += *left;
            s->clockAtWin += *clock;
        }
        s->revives += *revives;
        s->props += *props;
        s->finds += *finds;
        s->wrong += *wrong;
        s->seconds += *seconds;
    }
    return true;
}

bool AddDay(BalanceReport::Arm& arm, const std::string& run, const std::map<std::string, std::string>& f) {
    auto day = Number<int>(f, "day");
    auto level = Number<int>(f, "level");
    // The upper limit on the day also bounds the resize below, so one garbled number cannot make
    // the table huge.
    if (!day || !level || *day < 1 || *day > 3660) return false;
    // Day 1 sits at index 0. A first report for day 5 makes five entries, the first four of them
    // empty until their own lines arrive.
    if (arm.reachedByDay.size() < static_cast<size_t>(*day))
        arm.reachedByDay.resize(static_cast<size_t>(*day));
    // A later line for the same run and day replaces the earlier one.
    arm.reachedByDay[static_cast<size_t>(*day - 1)][run] = *level;
    return true;
}

// Expects the arm's totals to be complete. It appends to `flags`, so a second run over the same
// arm would list its levels twice.
void FlagLevels(BalanceReport::Arm& arm) {
    const BalanceReport::LevelStats* before = nullptr;
    for (const auto& [level, s] : arm.all) {
        // Too few plays make a win rate mostly chance, so such a level gets no flag and is no
        // yardstick for the next one either.
        if (s.plays < BalanceReport::kLeastPlays) {
            before = nullptr;
            continue;
        }
        char why[160];
        // Win rates are fractions here and become percentages only in the text: a fall from 0.80
        // to 0.55 is a difference of 0.25, printed as 25 points.
        if (before && before->WinRate() - s.WinRate() > BalanceReport::kDropPoints) {
            std::snprintf(why, sizeof why, "too hard: win rate %.0f%%, %.0f points below level %d",
                          100 * s.WinRate(), 100 * (before->WinRate() - s.WinRate()), level - 1);
            arm.flags.push_back({level, why});
        }
        // The share of the clock is a ratio of sums: wins with 30 of 60 and 60 of 60 seconds left
        // give 90 / 120, or 75%. Without wins `clockAtWin` is 0, and the check keeps it from being
        // a divisor.
        if (s.WinRate() >= BalanceReport::kEasyWins && s.clockAtWin > 0 &&
            s.timeLeftAtWin / s.clockAtWin >= BalanceReport::kEasyClockLeft) {
            std::snprintf(why, sizeof why, "too easy: %.0f%% win with %.0f%% of the clock left",
                          100 * s.WinRate(), 100 * s.timeLeftAtWin / s.clockAtWin);
            arm.flags.push_back({level, why});
        }
        // The pointer stays valid because `all` is not changed during the loop.
        before = &s;
    }
}

// Works in one pass over the input, so the ampersands it writes are not escaped again.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// To `digits` decimals, as the nearest double to the decimal, so it prints as it reads.
double Rounded(double v, int digits) {
    // Scaling up, rounding and dividing by a whole power of ten: 66.666 to one decimal goes
    // through 667 to 66.7.
    const double scale = std::pow(10.0, digits);
    return std::round(v * scale) / scale;
}

// One figure of a level's stats, as the charts and tables show it.
using Metric = double (*)(const BalanceReport::LevelStats&);
// `id` is the key in the chart data and part of the canvas id, so it must be unique; `title` is
// the text shown in headings, table columns and chart axes.
struct MetricInfo {
    const char* id;
    const char* title;
    Metric value;
};
// The win rate must stay first, because ArmValue takes entry 0 for the line over all skills. A new
// entry gets its charts and table column by itself, but the empty row in LevelTable has a fixed
// width to adjust. Each ratio checks its divisor and gives 0 when there is nothing to divide by.
const MetricInfo kMetrics[] = {
    {"winRate", "Win rate (%)",
     [](const BalanceReport::LevelStats& s) { return Rounded(100 * s.WinRate(), 1); }},
    {"timeLeft", "Clock left at the win (s)",
     [](const BalanceReport::LevelStats& s) { return s.wins ? Rounded(s.timeLeftAtWin / s.wins, 1) : 0; }},
    {"revives", "Revives per play",
     [](const BalanceReport::LevelStats& s) { return s.plays ? Rounded(1.0 * s.revives / s.plays, 2) : 0; }},
    {"props", "Props used per play",
     [](const BalanceReport::LevelStats& s) { return s.plays ? Rounded(1.0 * s.props / s.plays, 2) : 0; }},
    {"findsPerMinute", "Finds per minute",
     [](const BalanceReport::LevelStats& s) {
         // 45 finds in 90 seconds give 60 * 45 / 90 = 30 per minute.
         return s.seconds > 0 ? Rounded(60 * s.finds / s.seconds, 1) : 0;
     }},
    {"wrong", "Wrong picks per play",
     [](const BalanceReport::LevelStats& s) { return s.plays ? Rounded(1.0 * s.wrong / s.plays, 2) : 0; }},
};

// Per-level arrays have one place for each level from 1 to the last one played, so place l - 1
// belongs to level l in all of them.
engine::SnapshotValue ArmValue(const BalanceReport::Arm& arm) {
    const int last = arm.LastLevel();
    engine::SnapshotValue levels = engine::SnapshotValue::MakeArray();
    for (int l = 1; l <= last; ++l)
        levels.Push(l);
    engine::SnapshotValue skills = engine::SnapshotValue::MakeArray();
    for (const auto& [skill, rows] : arm.bySkill)
        skills.Push(skill);
    engine::SnapshotValue metrics = engine::SnapshotValue::MakeObject();
    for (const MetricInfo& m : kMetrics) {
        engine::SnapshotValue bySkill = engine::SnapshotValue::MakeObject();
        for (const auto& [skill, rows] : arm.bySkill) {
            engine::SnapshotValue values = engine::SnapshotValue::MakeArray();
            for (int l = 1; l <= last; ++l) {
                auto it = rows.find(l);
                // A level this skill has not played is null, not left out, which would shift the
                // later levels to the wrong labels. The chart draws its line across the gap.
                if (it == rows.end())
                    values.Push(nullptr);
                else
                    values.Push(m.value(it->second));
            }
            bySkill.Set(skill, values);
        }
        metrics.Set(m.id, bySkill);
    }
    engine::SnapshotValue all = engine::SnapshotValue::MakeArray();
    for (int l = 1; l <= last; ++l) {
        auto it = arm.all.find(l);
        if (it == arm.all.end())
            all.Push(nullptr);
        else
            all.Push(kMetrics[0].value(it->second));
    }
    engine::SnapshotValue funnel = engine::SnapshotValue::MakeArray();
    for (size_t d = 1; d <= arm.reachedByDay.size(); ++d) {
        engine::SnapshotValue shares = engine::SnapshotValue::MakeArray();
        // Goes one level beyond the last one played, for players whose reported level is already
        // past it. The script adds the same extra label, so the two must change together.
        for (int l = 1; l <= last + 1; ++l)
            shares.Push(Rounded(100 * arm.Reached(static_cast<int>(d), l), 1));
        funnel.Push(shares);
    }
    engine::SnapshotValue a = engine::SnapshotValue::MakeObject();
    a.Set("name", arm.name);
    a.Set("players", arm.players);
    a.Set("levels", levels);
    a.Set("skills", skills);
    a.Set("metrics", metrics);
    a.Set("winRateAll", all);
    a.Set("funnel", funnel);
    return a;
}

// The chart data as JSON that cannot close the script element it sits in.
std::string DataJson(const BalanceReport& r) {
    engine::SnapshotValue arms = engine::SnapshotValue::MakeArray();
    for (const auto& arm : r.arms)
        arms.Push(ArmValue(arm));
    engine::SnapshotValue metrics = engine::SnapshotValue::MakeArray();
    for (const MetricInfo& m : kMetrics) {
        engine::SnapshotValue info = engine::SnapshotValue::MakeObject();
        info.Set("id", m.id);
        info.Set("title", m.title);
        metrics.Push(info);
    }
    engine::SnapshotValue data = engine::SnapshotValue::MakeObject();
    data.Set("arms", arms);
    data.Set("metrics", metrics);
    std::string safe;
    for (char c : data.ToJson())
        safe += c == '<' ? std::string("\\u003c") : std::string(1, c);
    return safe;
}

std::string Cell(double v) {
    char text[32];
    // %g drops trailing zeros, so 50.0 prints as 50 and 66.7 as 66.7. It keeps six significant
    // digits, which suits figures already rounded to one or two decimals.
    std::snprintf(text, sizeof text, "%g", v);
    return "<td>" + std::string(text) + "</td>";
}

// `index` is the arm's place in the report and keeps the table ids apart when cohorts have the
// same name.
std::string LevelTable(const BalanceReport::Arm& arm, size_t index) {
    std::string html = "<table id=\"levels-" + std::to_string(index) + "\"><caption>" + Escape(arm.name) +
                       ": every level by skill</caption><tr><th>Skill</th><th>Level</th><th>Plays</th>";
    for (const MetricInfo& m : kMetrics)
        html += "<th>" + std::string(m.title) + "</th>";
    html += "</tr>";
    for (const auto& [skill, rows] : arm.bySkill)
        for (const auto& [level, s] : rows) {
            html += "<tr><td>" + Escape(skill) + "</td><td>" + std::to_string(level) + "</td><td>" +
                    std::to_string(s.plays) + "</td>";
            for (const MetricInfo& m : kMetrics)
                html += Cell(m.value(s));
            html += "</tr>";
        }
    // The 9 is the three fixed columns plus the six entries of kMetrics.
    if (arm.bySkill.empty()) html += "<tr><td colspan=\"9\">no playtest reports</td></tr>";
    return html + "</table>";
}

// One table serves all cohorts, so the placeholder row appears only when none of them has a flag.
std::string FlagTable(const BalanceReport& r) {
    std::string html = "<table id=\"flags\"><caption>Levels to look at</caption>"
                       "<tr><th>Cohort</th><th>Level</th><th>Why</th></tr>";
    bool any = false;
    for (const auto& arm : r.arms)
        for (const auto& f : arm.flags) {
            html += "<tr><td>" + Escape(arm.name) + "</td><td>" + std::to_string(f.level) + "</td><td>" +
                    Escape(f.why) + "</td></tr>";
            any = true;
        }
    if (!any) html += "<tr><td colspan=\"3\">no level stands out</td></tr>";
    return html + "</table>";
}

// Only the charts' settings; the library draws them. Once drawn, the figures are read back
// from the charts into #readback, so a test in a browser can compare them with the data.
const char* const kChartScript = R"js(
const data = JSON.parse(document.getElementById('balance-data').textContent);
const colours = ['#4e79a7', '#f28e2b', '#59a14f', '#e15759', '#b07aa1', '#76b7b2', '#edc948', '#9c755f'];
const charts = {};
function line(id, labels, datasets, yTitle) {
  const canvas = document.getElementById(id);
  if (!canvas || !labels.length) return;
  datasets.forEach((d, i) => { d.borderColor = d.backgroundColor = colours[i % colours.length];
                               d.spanGaps = true; d.pointRadius = 2; });
  charts[id] = new Chart(canvas, {type: 'line', data: {labels: labels, datasets: datasets},
    options: {animation: false, responsive: true,
              scales: {x: {title: {display: true, text: 'Level'}},
                       y: {beginAtZero: true, title: {display: true, text: yTitle}}}}});
}
data.arms.forEach((arm, a) => {
  data.metrics.forEach(m => line('chart-' + m.id + '-' + a, arm.levels,
      arm.skills.map(s => ({label: s, data: arm.metrics[m.id][s]})), m.title));
  const reach = arm.levels.concat([arm.levels.length + 1]);
  line('chart-funnel-' + a, reach, arm.funnel.map((shares, d) => ({label: 'Day ' + (d + 1), data: shares})),
       'Players at or past the level (%)');
});
if (data.arms.length > 1) {
  const longest = data.arms.reduce((a, b) => a.levels.length >= b.levels.length ? a : b);
  line('chart-compare-winRate', longest.levels, data.arms.map(arm => ({label: arm.name, data: arm.winRateAll})),
       'Win rate, every skill (%)');
  const reach = longest.levels.concat([longest.levels.length + 1]);
  line('chart-compare-funnel', reach, data.arms.map(arm => ({label: arm.name + ', last day',
       data: arm.funnel.length ? arm.funnel[arm.funnel.length - 1] : []})), 'Players at or past the level (%)');
}
)js";

// The grid sets cohorts side by side while each has at least 28em of width, and wraps them below
// each other on a narrower page.
const char* const kStyle = R"css(
body { font-family: sans-serif; margin: 2em; color: #222; }
section { margin-bottom: 2.5em; }
.arms { display: grid; grid-template-columns: repeat(auto-fit, minmax(28em, 1fr)); gap: 2em; }
canvas { max-height: 22em; }
table { border-collapse: collapse; margin-top: 1em; }
td, th { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: right; }
caption { font-weight: bold; text-align: left; }
details { margin-top: 1em; }
)css";

} // namespace

// The result is a fraction from 0 upwards, which ArmValue turns into a percentage: three of four
// players at the level give 0.75.
double BalanceReport::Arm::Reached(int day, int level) const {
    if (players == 0 || day < 1) return 0;
    // A player who stopped keeps the level of the last day played.
    std::map<std::string, int> latest;
    // Days are read in ascending order, so a later day overwrites an earlier one. A run at level 4
    // on day 1 and level 7 on day 3 counts as level 4 when asked about day 2.
    for (int d = 0; d < day && d < static_cast<int>(reachedByDay.size()); ++d)
        for (const auto& [run, reached] : reachedByDay[static_cast<size_t>(d)])
            latest[run] = reached;
    int n = 0;
    for (const auto& [run, reached] : latest)
        n += reached >= level ? 1 : 0;
    return static_cast<double>(n) / players;
}

// The map is ordered by level, so its last key is the highest. With no plays the 0 makes the loops
// from level 1 run zero times.
int BalanceReport::Arm::LastLevel() const {
    return all.empty() ? 0 : all.rbegin()->first;
}

void BalanceReport::AddArm(const std::string& name,
                           const std::vector<engine::AnalyticsFileContent>& players) {
    Arm arm;
    arm.name = name;
    for (const auto& file : players) {
        std::set<std::string> runs;
        bool played = false;
        arm.skippedLines += file.skipped;
        for (const auto& line : file.lines) {
            const std::string* value = Value(line);
            // Events of other kinds are passed over silently; only playtest lines that fail to
            // parse add to the skipped count.
            if (line.event != "Event" || !value) continue;
            bool read = false;
            if (line.key == "Playtest")
                read = AddLevel(arm, Fields(*value));
            else if (line.key == "PlaytestDay")
                read = AddDay(arm, line.run, Fields(*value));
            else
                continue;
            // Set even for an unreadable line: a file with any playtest line counts as a player,
            // since that player did take part.
            played = true;
            arm.skippedLines += read ? 0 : 1;
        }
        arm.players += played ? 1 : 0;
    }
    // Has to wait for the last file, because the flags compare totals over all the players.
    FlagLevels(arm);
    arms.push_back(std::move(arm));
}

// `chartLibrary` is placed in a script element as it stands, so it must be plain script text
// without a closing script tag. The page then needs no other file to draw its charts.
std::string BalanceReport::Html(std::string_view chartLibrary) const {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<title>Heap Hunt balance</title><style>";
    html += kStyle;
    html += "</style><script>";
    html += chartLibrary;
    html += "</script></head><body><h1>Heap Hunt balance</h1><p id=\"summary\">";
    for (size_t a = 0; a < arms.size(); ++a) {
        // Totals come from `all`, where each play stands once; adding the skill rows as well would
        // double them.
        int plays = 0, wins = 0;
        for (const auto& [level, s] : arms[a].all) {
            plays += s.plays;
            wins += s.wins;
        }
        html += (a ? "; " : "") + Escape(arms[a].name) + ": " + std::to_string(arms[a].players) +
                " players, " + std::to_string(plays) + " levels played, " + std::to_string(wins) + " won";
        if (arms[a].skippedLines)
            html += ", " + std::to_string(arms[a].skippedLines) + " unreadable lines skipped";
    }
    html += ".</p><section><h2>Levels to look at</h2>" + FlagTable(*this) + "</section>";
    // Same condition as in the chart script, which draws these two canvases only when there is
    // more than one arm.
    if (arms.size() > 1)
        html +=
            "<section><h2>The cohorts side by side</h2><div class=\"arms\"><div><canvas "
            "id=\"chart-compare-winRate\"></canvas></div><div><canvas id=\"chart-compare-funnel\"></canvas>"
            "</div></div></section>";
    // The canvas ids built here, such as chart-winRate-0, are the ones the script looks up. A
    // canvas it cannot find is skipped without an error, so a mismatch shows only as an empty
    // chart.
    auto row = [this](const std::string& id, const std::string& title) {
        std::string s = "<section><h2>" + title + "</h2><div class=\"arms\">";
        for (size_t a = 0; a < arms.size(); ++a)
            s += "<div><h3>" + Escape(arms[a].name) + "</h3><canvas id=\"chart-" + id + "-" +
                 std::to_string(a) + "\"></canvas></div>";
        return s + "</div></section>";
    };
    html += row("funnel", "Players at or past each level, by day");
    for (const MetricInfo& m : kMetrics)
        html += row(m.id, std::string(m.title) + " by level and skill");
    html += "<section><h2>The figures</h2>";
    for (size_t a = 0; a < arms.size(); ++a)
        html += "<details><summary>" + Escape(arms[a].name) + "</summary>" + LevelTable(arms[a], a) +
                "</details>";
    html += "</section><pre id=\"readback\" hidden></pre>";
    // The script runs as soon as the browser reaches it, so the canvases, the readback element and
    // the data must already stand above it.
    html += "<script type=\"application/json\" id=\"balance-data\">" + DataJson(*this) + "</script><script>";
    html += kChartScript;
    // Follows the chart code, because the figures can be read back only once the charts have been
    // created.
    html += kChartReadbackScript;
    html += "</script></body></html>\n";
    return html;
}
