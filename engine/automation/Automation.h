#pragma once

#include "engine/automation/SnapshotValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameHost;

// What subsystems add to the automation driver: script commands (`pick`, `click`,
// `screenshot`, ...) and sections of the `state` snapshot, each under a fixed key. The engine
// adds its own sections (frame, time, unscaledTime, timeScale, clock, prefs, sounds,
// vibrations) and a `screenshot` that only notes there is no window; the window replaces it.
class Automation {
public:
    // Gets the host (to queue input and run frames) and the words after the command's name;
    // answers an error text when it cannot do its work, which stops the script.
    using CommandHandler =
        std::function<std::optional<std::string>(GameHost&, const std::vector<std::string>&)>;
    // The section's current value; null leaves the key out of the snapshot.
    using Section = std::function<SnapshotValue()>;
    // Takes what happened since it was last called (sounds, reports); the snapshot shows
    // everything taken since the last `state`.
    using DrainSection = std::function<std::vector<SnapshotValue>()>;

    // Adding under a name or key that exists replaces it.
    static void AddCommand(const std::string& name, CommandHandler handler);
    static void RemoveCommand(const std::string& name);
    static const CommandHandler* FindCommand(const std::string& name);

    static void AddSection(const std::string& key, Section section);
    static void AddDrainSection(const std::string& key, DrainSection drain);
    static void RemoveSection(const std::string& key);

    // Every section in the order they were added.
    static SnapshotValue Snapshot();
    // The snapshot's section under `key` alone (all a check on one path reads); a script's
    // drained sections are collected every frame, so skipping the others loses nothing.
    static SnapshotValue Snapshot(std::string_view key);
    // Called after every frame. Drained events are kept only while a script records them, so
    // an unscripted run does not pile them up.
    static void CollectDrained();
    static void SetRecording(bool on);
    // Forgets the kept events; a `state` does this after printing.
    static void ClearDrained();
};

} // namespace engine
