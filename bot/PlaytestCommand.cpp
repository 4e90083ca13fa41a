/*
 * Runs one simulated player through days of sessions and reports how it fared. `Playtest` checks
 * the arguments, loads the profile, draws one player from it and loops over days. `Session` plays
 * levels through the bot and sends each finished one to the analytics. A `Tally` passes through
 * both loops and carries the counts and the reasons to stop. Between sessions the host is paused
 * and its clock moved on, so one day of play advances it by 24 hours in all.
 */
#include "bot/PlaytestCommand.h"

#include "analytics/StatisticData.h"
#include "bot/PlaytestBot.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "profile/UserData.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Error = std::optional<std::string>;

constexpr long long kDay = 24 * 3600;
// The hours of a day the sessions spread over; the rest is the night.
constexpr long long kWakingDay = 14 * 3600;

std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// One level as the balance report reads it back: "name=value" fields, space separated.
std::string LevelLine(const std::string& profile, int day, const LevelOutcome& o) {
    return "profile=" + profile + " day=" + std::to_string(day) + " level=" + std::to_string(o.level) +
           " result=" + (o.won ? "win" : "loss") + " clock=" + Fixed(o.clock) + " left=" + Fixed(o.timeLeft) +
           " revives=" + std::to_string(o.revives) + " props=" + std::to_string(o.props) +
           " finds=" + std::to_string(o.finds) + " wrong=" + std::to_string(o.wrong) +
           " seconds=" + Fixed(o.seconds);
}

// The whole text must be a number from 0 to `most`. "12x" fails because parsing stops before the
// end, "" and overflow fail through `ec`, and "-5" parses but is below 0.
std::optional<long long> Whole(const std::string& text, long long most) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < 0 || v > most) return std::nullopt;
    return v;
}

struct Tally {
    int played = 0;
    int won = 0;
    int lossesInRow = 0;
    bool churned = false;
    int last = 0; // the player stops once past this level (0: never)
    // With LAST 20 this turns true once the recent level reads 21.
    bool Done() const { return churned || (last > 0 && UserData::GetRecentLevel() > last); }
};

// One sitting: levels until the session's length, empty energy or the player gives up.
Error Session(PlaytestBot& bot, int day, Tally& tally) {
    const PlaytestProfile& p = bot.profile();
    for (int level = 0; level < p.sessionLevels && !tally.Done(); ++level) {
        PlaytestBot::Result r = bot.PlayLevel();
        if (auto* error = std::get_if<std::string>(&r)) return *error;
        // A sitting cut short by empty energy counts no level and leaves the losing streak as it
        // was, so the streak carries into the next session.
        if (std::holds_alternative<PlaytestBot::NoEnergy>(r)) {
            tally.churned = bot.Roll(p.churnEmptyEnergy);
            return std::nullopt;
        }
        const LevelOutcome& o = std::get<LevelOutcome>(r);
        StatisticData::OnStatistic_Event("Playtest", LevelLine(p.name, day, o));
        ++tally.played;
        tally.won += o.won ? 1 : 0;
        tally.lossesInRow = o.won ? 0 : tally.lossesInRow + 1;
        // The chance grows with the streak: at `churnPerLoss` 0.02 the third loss in a row quits
        // with 0.06. A win makes no draw here.
        if (!o.won && bot.Roll(p.churnPerLoss * static_cast<float>(tally.lossesInRow))) {
            tally.churned = true;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Error Playtest(engine::GameHost& host, const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 4) return std::string("usage: playtest PROFILE DAYS [SEED [LAST]]");
    std::string why;
    auto profile = PlaytestProfile::Load(args[0], why);
    if (!profile) return "playtest: " + why;
    auto days = Whole(args[1], 365);
    if (!days || *days < 1) return "playtest: bad day count \"" + args[1] + "\"";
    auto seed = args.size() >= 3 ? Whole(args[2], 1LL << 62) : 1LL;
    if (!seed) return "playtest: bad seed \"" + args[2] + "\"";
    // Without LAST the limit is 0, which `Tally` takes as no limit.
    auto last = args.size() == 4 ? Whole(args[3], 1000000) : 0LL;
    if (!last) return "playtest: bad last level \"" + args[3] + "\"";
    // `draw` makes the player and the session counts, the bot's own generator its choices in play.
    // The xor gives the two different seeds, so they don't run through the same sequence.
    std::mt19937_64 draw(static_cast<uint64_t>(*seed));
    PlaytestBot bot(host, profile->OnePlayer(draw), static_cast<uint64_t>(*seed) ^ 0x9e3779b97f4a7c15ULL);
    const PlaytestProfile& p = bot.profile();
    Tally tally;
    tally.last = static_cast<int>(*last);
    int day = 1;
    for (; day <= *days && !tally.Done(); ++day) {
        // The first day is played without this draw. Breaking out leaves `day` at the unplayed
        // day, so `day - 1` in the summary still counts the days played.
        if (day > 1 && bot.Roll(p.churnPerDay)) {
            tally.churned = true;
            break;
        }
        // The range is chosen so its mean is `sessionsPerDay`: 3 gives 1 to 5, 2.5 gives 1 to 4.
        // The `max` keeps the range valid for small values.
        const int most = std::max(1, static_cast<int>(2 * p.sessionsPerDay) - 1);
        const int sessions = std::uniform_int_distribution<int>(1, most)(draw);
        // Three sessions give gaps of 50400 / 3 = 16800 seconds. The night below takes what is
        // left of the day, 86400 - 50400 = 36000.
        const long long gap = kWakingDay / sessions;
        for (int s = 0; s < sessions && !tally.Done(); ++s) {
            if (Error e = Session(bot, day, tally)) return "playtest: day " + std::to_string(day) + ": " + *e;
            // The player puts the phone away; energy recovers meanwhile.
            host.SetPaused(true);
            host.AdvanceClock(gap);
            host.SetPaused(false);
            host.RunFrames(60);
        }
        StatisticData::OnStatistic_Event("PlaytestDay",
                                         "profile=" + p.name + " day=" + std::to_string(day) +
                                             " level=" + std::to_string(UserData::GetRecentLevel()));
        host.SetPaused(true);
        host.AdvanceClock(kDay - gap * sessions);
        host.SetPaused(false);
        host.RunFrames(60);
        engine::Automation::ClearDrained();
    }
    std::cout << "playtest: " << p.name << ", " << day - 1 << " days, " << tally.played << " levels, "
              << tally.won << " won, at level " << UserData::GetRecentLevel()
              << (tally.churned ? ", quit" : "") << std::endl;
    return std::nullopt;
}

} // namespace

void RegisterPlaytest() {
    engine::Automation::AddCommand("playtest", Playtest);
}
