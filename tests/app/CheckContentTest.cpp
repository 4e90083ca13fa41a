/*
 * Runs the built heaphunt program with --check-content as a child process and judges it by its
 * exit code and by what it prints on standard output. SetUp locates the shipped content and makes
 * an empty working folder, where Check also keeps the child's output. The first test checks the
 * shipped content itself; the other two damage a copy made by CopyContent and point the program at
 * it with --resources, so the shipped files stay as they are.
 */
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CheckContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* env = std::getenv("HEAPHUNT_RESOURCES");
        shipped = env ? fs::path(env) : fs::path("resources");
        dir = fs::temp_directory_path() / ("heaphunt-check-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `heaphunt --check-content` with the extra arguments; answers the exit code.
    int Check(std::vector<std::string> args, std::string& out) {
        // Both leading arguments go in before argv is built, because argv holds pointers into the
        // strings of args and a later insertion would move them.
        args.insert(args.begin(), {HEAPHUNT_BINARY, "--check-content"});
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int code = -1;
        if (posix_spawn(&pid, HEAPHUNT_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A child ended by a signal is reported as 128 plus the signal number, so an abort (6)
            // gives 134 and cannot pass for the 1 that tests expect. If the spawn fails, code
            // stays -1.
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        out = ReadFile(dir / "out");
        return code;
    }

    // The shipped content files and languages, to plant a fault in.
    fs::path CopyContent() {
        fs::path copy = dir / "resources";
        // Scenes and model templates are not copied. A test therefore looks for its own message in
        // the output, since exit code 1 may have other causes too.
        for (const char* sub : {"Config", "Language", "Sprites/Hands"}) {
            fs::create_directories(copy / sub);
            fs::copy(shipped / sub, copy / sub, fs::copy_options::recursive);
        }
        return copy;
    }

    fs::path shipped, dir;
};

} // namespace

// The model templates and pictures come with the play field; until they are in, they are the
// only thing the checker may find missing in the shipped content.
TEST_F(CheckContentTest, ShippedContentIsClean) {
    std::string out;
    int code = Check({}, out);
    if (fs::is_directory(shipped / "Prefabs/Models")) {
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("content: clean"), std::string::npos) << out;
        return;
    }
    EXPECT_EQ(code, 1) << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("content: ", 0) == 0) continue;
        // rfind with position 0 matches only at the start of the line, so this accepts a model
        // record that names an art path and says it is missing, and nothing else.
        bool modelArt = line.rfind("Config/ModelConfig: model[", 0) == 0 &&
                        (line.find("\"Sprites/Models/") != std::string::npos ||
                         line.find("\"Prefabs/Models/") != std::string::npos) &&
                        line.find(" is missing") != std::string::npos;
        EXPECT_TRUE(modelArt) << line;
    }
}

TEST_F(CheckContentTest, APlantedBreachIsNamedWithFileRecordAndField) {
    fs::path copy = CopyContent();
    std::string levels = ReadFile(copy / "Config/LevelConfig.json");
    const std::string from = "\"targetIDs\": \"1/6\"";
    ASSERT_NE(levels.find(from), std::string::npos);
    levels.replace(levels.find(from), from.size(), "\"targetIDs\": \"1/999\"");
    std::ofstream(copy / "Config/LevelConfig.json", std::ios::binary) << levels;

    std::string out;
    EXPECT_EQ(Check({"--resources", copy.string()}, out), 1);
    EXPECT_NE(
        out.find(
            "Config/LevelConfig: levels[0] (level 1): targetIDs: model id 999 is not in the model file\n"),
        std::string::npos)
        << out;
}

TEST_F(CheckContentTest, ANumberTooLargeIsAContentErrorNotACrash) {
    fs::path copy = CopyContent();
    std::string levels = ReadFile(copy / "Config/LevelConfig.json");
    const std::string from = "\"levelTime\": 210";
    ASSERT_NE(levels.find(from), std::string::npos);
    levels.replace(levels.find(from), from.size(), "\"levelTime\": 1e999");
    std::ofstream(copy / "Config/LevelConfig.json", std::ios::binary) << levels;
    fs::create_directories(copy / "Scenes");
    // 1e999 is beyond the range of a double. In this one-line scene the number starts at the 43rd
    // character, hence the 1:43 expected below.
    std::ofstream(copy / "Scenes/Main.json")
        << "{\"objects\": [{\"name\": \"A\", \"localScale\": [1e999, 1, 1]}]}";

    std::string out;
    EXPECT_EQ(Check({"--resources", copy.string()}, out), 1);
    EXPECT_NE(out.find("LevelConfig.json:"), std::string::npos) << out;
    EXPECT_NE(out.find("Main.json:1:43: invalid JSON: number overflow parsing '1e999'"), std::string::npos)
        << out;
}
