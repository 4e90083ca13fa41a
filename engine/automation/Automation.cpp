/*
 * Holds the script commands and the state sections in one registry, filled with the engine's own
 * entries on first use. A section either computes its value when asked or drains events from a
 * source that empties itself. Drained events gather in the entry's kept list, both at the end of a
 * frame while recording and when a snapshot is taken. Snapshots copy that list without emptying
 * it, so ClearDrained must follow once the events have been reported.
 */
#include "engine/automation/Automation.h"

#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/services/Store.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace engine {

namespace {

// One of section and drain is filled and the other left empty; drain is tested first to tell the
// two kinds apart.
struct SectionEntry {
    std::string key;
    Automation::Section section;
    Automation::DrainSection drain;
    std::vector<SnapshotValue> kept; // drained since the last `state`
};

// Frame sums of 1/60 s drift in the last digits; scripts compare seconds, so a microsecond is
// plenty.
double Seconds(double s) {
    // For example, 0.0166666675 becomes 0.016667.
    return std::round(s * 1e6) / 1e6;
}

SnapshotValue Prefs() {
    SnapshotValue out = SnapshotValue::MakeObject();
    for (const auto& [key, value] : PreferenceStore::Instance().All())
        std::visit([&](const auto& v) { out.Set(key, SnapshotValue(v)); }, value);
    return out;
}

// The whole text must be a number that fits an int: "12" and "-3" pass, while "12x", "+5", an
// empty text and an overflowing number are refused.
bool ParseInt(const std::string& text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::vector<SnapshotValue> Texts(std::vector<std::string> items) {
    return {std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())};
}

struct Registry {
    std::map<std::string, Automation::CommandHandler> commands;
    std::vector<SectionEntry> sections;
    bool recording = false;

    Registry() {
        // The order of these calls is the order of keys in the snapshot.
        sections.push_back({"frame", [] { return SnapshotValue(Time::frameCount()); }, {}, {}});
        sections.push_back({"time", [] { return SnapshotValue(Seconds(Time::time())); }, {}, {}});
        sections.push_back(
            {"unscaledTime", [] { return SnapshotValue(Seconds(Time::unscaledTime())); }, {}, {}});
        sections.push_back({"timeScale", [] { return SnapshotValue(Time::timeScale()); }, {}, {}});
        sections.push_back({"clock", [] { return SnapshotValue(WallClock::Now().ToStamp()); }, {}, {}});
        sections.push_back({"prefs", Prefs, {}, {}});
        sections.push_back({"sounds", {}, [] { return Texts(Audio::DrainPlayed()); }, {}});
        sections.push_back({"vibrations", {}, [] { return Texts(Device::DrainVibrations()); }, {}});
        // Starts a script from a given profile (a star total, a level) without playing there.
        commands["pref"] = [](GameHost&, const std::vector<std::string>& args) -> std::optional<std::string> {
            int value = 0;
            if (args.size() != 2 || !ParseInt(args[1], value)) return "usage: pref KEY INT";
            PreferenceStore::Instance().SetInt(args[0], value);
            return std::nullopt;
        };
        // Answers the store's confirmation page the way the player would, or as a failing store.
        commands["store"] = [](GameHost&,
                               const std::vector<std::string>& args) -> std::optional<std::string> {
            static const std::map<std::string, PurchaseResult> answers{{"buy", PurchaseResult::Completed},
                                                                       {"cancel", PurchaseResult::Cancelled},
                                                                       {"fail", PurchaseResult::Failed}};
            // A wrong number of words is treated like an unknown answer, so both get the same
            // usage text.
            auto it = args.size() == 1 ? answers.find(args[0]) : answers.end();
            if (it == answers.end()) return "usage: store buy|cancel|fail";
            // An answer needs a waiting purchase, so a script that answers too early gets an error
            // instead.
            if (!Store::Pending()) return "store: no purchase is waiting for an answer";
            Store::Answer(it->second);
            return std::nullopt;
        };
        commands["screenshot"] = [](GameHost&,
                                    const std::vector<std::string>& args) -> std::optional<std::string> {
            if (args.size() != 1) return "usage: screenshot FILE";
            Log::Info("screenshot " + args[0] + " skipped: no window");
            return std::nullopt;
        };
    }

    SectionEntry* Find(const std::string& key) {
        for (auto& s : sections)
            if (s.key == key) return &s;
        return nullptr;
    }
    void Put(SectionEntry entry) {
        // Replacing happens in place: the section keeps its position in the snapshot, but the
        // events kept by the old entry are lost. The pointer from Find is good only until the list
        // next grows or shrinks.
        if (SectionEntry* s = Find(entry.key))
            *s = std::move(entry);
        else
            sections.push_back(std::move(entry));
    }
};

Registry& R() {
    static Registry r;
    return r;
}

// The source is drained even when nothing is to be kept. Skipping the call would let its events
// pile up and later appear in a snapshot as if they were recent.
void Drain(SectionEntry& s, bool keep) {
    if (!s.drain) return;
    auto items = s.drain();
    if (keep)
        s.kept.insert(s.kept.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
}

void TakeSection(SectionEntry& s, SnapshotValue& out) {
    if (s.drain) {
        // Fetches events that arrived since the last collection, so the snapshot is current even
        // in the middle of a frame. They are kept whether or not recording is on.
        Drain(s, true);
        out.Set(s.key, SnapshotValue::Array(s.kept));
    } else if (SnapshotValue v = s.section(); !v.IsNull()) {
        out.Set(s.key, std::move(v));
    }
}

} // namespace

void Automation::AddCommand(const std::string& name, CommandHandler handler) {
    R().commands[name] = std::move(handler);
}

void Automation::RemoveCommand(const std::string& name) {
    R().commands.erase(name);
}

const Automation::CommandHandler* Automation::FindCommand(const std::string& name) {
    auto it = R().commands.find(name);
    // The pointer leads into the map. It survives the adding of other commands, but not the
    // removal of this one.
    return it == R().commands.end() ? nullptr : &it->second;
}

void Automation::AddSection(const std::string& key, Section section) {
    R().Put({key, std::move(section), {}, {}});
}

void Automation::AddDrainSection(const std::string& key, DrainSection drain) {
    R().Put({key, {}, std::move(drain), {}});
}

void Automation::RemoveSection(const std::string& key) {
    auto& list = R().sections;
    std::erase_if(list, [&](const SectionEntry& s) { return s.key == key; });
}

SnapshotValue Automation::Snapshot() {
    SnapshotValue out = SnapshotValue::MakeObject();
    for (auto& s : R().sections)
        TakeSection(s, out);
    return out;
}

// An unknown key gives an empty object, not an error.
SnapshotValue Automation::Snapshot(std::string_view key) {
    SnapshotValue out = SnapshotValue::MakeObject();
    for (auto& s : R().sections)
        if (s.key == key) TakeSection(s, out);
    return out;
}

void Automation::CollectDrained() {
    for (auto& s : R().sections)
        Drain(s, R().recording);
}

void Automation::SetRecording(bool on) {
    // Turning recording off stops further collecting at frame ends but leaves the events already
    // kept.
    R().recording = on;
}

void Automation::ClearDrained() {
    for (auto& s : R().sections)
        s.kept.clear();
}

} // namespace engine
