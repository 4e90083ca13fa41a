// The program's start in its window: from starting the process to its first frame on screen
// (the log line it writes then), with the shader cache warm from an untimed start, beside a bare
// program that only opens an SDL window with an OpenGL context of the same size and presents it
// once. Needs a display (scripts/run-bench starts a virtual one when there is none).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Game() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "heaphunt";
}

fs::path BareWindow() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "bare" / "BareWindowStart";
}

// Runs `program` with `args`, its output on a pipe: the seconds until a line holding `until`, or
// none when it never came or the program failed.
std::optional<double> Start(const fs::path& path, const std::vector<std::string>& args,
                            const std::string& until) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = path.string();
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    std::optional<double> seconds;
    FILE* in = fdopen(out[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof line, in)) {
        if (!seconds && std::string(line).find(until) != std::string::npos)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return seconds;
}

// A returning player's start: a profile of its own, kept between the starts, removed at the end.
struct ProfileFolder {
    fs::path path = fs::temp_directory_path() / ("heaphunt-start-bench-" + std::to_string(getpid()));
    ProfileFolder() { fs::create_directories(path); }
    ~ProfileFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::vector<std::string> WindowArgs() {
    static const ProfileFolder folder;
    return {"--window", "1080x1920", "--frames", "1", "--profile", (folder.path / "profile.db").string()};
}

void Timed(benchmark::State& state, const fs::path& program, const std::vector<std::string>& args) {
    const std::string until = "first frame on screen";
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display");
    if (!Start(program, args, until)) return state.SkipWithError("the program did not start");
    for (auto _ : state) {
        auto seconds = Start(program, args, until);
        if (!seconds) return state.SkipWithError("the program did not start");
        state.SetIterationTime(*seconds);
    }
}

void BM_WindowFirstFrame(benchmark::State& state) {
    Timed(state, Game(), WindowArgs());
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
    Timed(state, BareWindow(), {"1080", "1920"});
}

BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
