#include "app/ProcessSetup.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/AnalyticsFileSink.h"
#include "engine/services/AttributionFileSink.h"
#include "engine/services/Settings.h"
#include "engine/services/Store.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/ProfileLock.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/time/Random.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// An installed program finds its content beside its own folder (bin/../share/heaphunt); a
// build run from anywhere finds the content of the tree it was built from.
std::string ResourcesRoot(const CommandLine& line) {
    if (line.resources) return *line.resources;
    if (const char* env = std::getenv("HEAPHUNT_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path installed = self.parent_path().parent_path() / "share" / "heaphunt";
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    fs::path beside = fs::path(HEAPHUNT_SOURCE_DIR) / "resources";
    if (fs::is_directory(beside, ec)) return beside.string();
    return "resources";
}

// A profile given on the command line takes the player's other files along, so a test run
// leaves nothing in the user's own folder.
fs::path ChooseDataFolder(const CommandLine& line) {
    if (!line.profile) return engine::DefaultDataFolder();
    fs::path folder = fs::absolute(*line.profile).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

fs::path& DataFolderSlot() {
    static fs::path folder;
    return folder;
}

// The log keeps one older generation so it cannot grow without end.
void OpenLogFile(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::path log = folder / "heaphunt.log";
    if (fs::exists(log, ec) && fs::file_size(log, ec) > (1u << 20))
        fs::rename(log, folder / "heaphunt.old.log", ec);
    if (!engine::Log::OpenFile(log.string()))
        engine::Log::Warning("cannot write the log file " + log.string());
}

std::unique_ptr<engine::ProfileLock>& ProfileLockSlot() {
    static std::unique_ptr<engine::ProfileLock> lock;
    return lock;
}

// Both services write next to the profile, with one id for the run.
void OpenServiceSinks(const fs::path& folder) {
    if (folder.empty()) return;
    const std::string run = engine::NewRunId();
    engine::AnalyticsService::SetInstance(
        std::make_unique<engine::AnalyticsFileSink>(folder / "analytics.jsonl", run));
    engine::AttributionService::SetInstance(
        std::make_unique<engine::AttributionFileSink>(folder / "attribution.jsonl", run));
}

} // namespace

std::optional<std::string> SetUpProcess(const CommandLine& line) {
    DataFolderSlot() = ChooseDataFolder(line);
    const fs::path& folder = DataFolderSlot();
    OpenLogFile(folder);
    engine::Log::Info(VersionText());
    OpenServiceSinks(folder);

    std::string root = ResourcesRoot(line);
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        engine::Log::Warning("resources folder " + root + " not found");
    else
        engine::Log::Debug("resources from " + root);
    engine::Resources::SetRoot(root);

    if (std::string problem = engine::Settings::Check(); !problem.empty())
        engine::Log::Error("settings: " + problem + "; using the built-in values");

    uint64_t seed = line.seed
                        ? *line.seed
                        : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    engine::Random::Seed(seed);
    engine::Log::Debug("random seed " + std::to_string(seed));

    // Headless frames run faster than real time, so the wall clock follows the frames there.
    if (line.clock)
        engine::WallClock::Fix(*line.clock);
    else if (line.headless)
        engine::WallClock::Fix(engine::WallClock::Now());

    if (line.deviceLanguage) engine::Device::SetSystemLanguage(*line.deviceLanguage);

    fs::path profile = line.profile ? fs::path(*line.profile) : engine::SqlitePreferenceStore::DefaultPath();
    if (profile.empty()) {
        engine::Log::Warning("no data folder: the profile lives in memory for this run");
        return std::nullopt;
    }
    // One profile, one player: a second copy writing its older state would undo the first's progress.
    ProfileLockSlot() = std::make_unique<engine::ProfileLock>(profile);
    if (ProfileLockSlot()->state() == engine::ProfileLock::State::Busy)
        return "the profile " + profile.string() +
               " is in use by another copy of the game; close that one first";
    // Without the lock a second copy could run unseen and undo this one's progress.
    if (ProfileLockSlot()->state() == engine::ProfileLock::State::Unavailable)
        return "cannot lock the profile: " + ProfileLockSlot()->path() + ": " + ProfileLockSlot()->problem();
    auto store = std::make_unique<engine::SqlitePreferenceStore>(profile);
    std::string refusal = store->refusal();
    engine::PreferenceStore::SetInstance(std::move(store));
    if (!refusal.empty()) return refusal;
    // The store's ledger sits beside the profile whose grants it is checked against.
    engine::Store::Open(engine::Store::LedgerPath(profile));
    return std::nullopt;
}

const fs::path& DataFolder() {
    return DataFolderSlot();
}

std::string VersionText() {
    return std::string("Heap Hunt ") + HEAPHUNT_VERSION;
}

void SetUpContentCheck(const CommandLine& line) {
    engine::Resources::SetRoot(ResourcesRoot(line));
}

void ShutDownProcess() {
    // Closing the store here, not at exit, commits the last writes while the log still listens.
    engine::PreferenceStore::SetInstance(nullptr);
    engine::Store::Close();
    ProfileLockSlot().reset();
    engine::AnalyticsService::SetInstance(nullptr);
    engine::AttributionService::SetInstance(nullptr);
    engine::Log::CloseFile();
}
