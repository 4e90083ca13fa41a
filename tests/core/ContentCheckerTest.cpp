/*
 * Runs the content checker over a temporary copy of the game's resources and compares the issues
 * it reports, as text lines, with the expected ones. The fixture builds the copy and points the
 * engine's global resource root at it; Check takes no path, so that root is what ties the two
 * together. A test damages files first, through EditLevel, Edit, Write or fs::remove, and then
 * runs the check, mostly through Issues and ExpectIssue. Two tests damage nothing and hold the
 * shipped content itself to account.
 */
#include "core/ContentChecker.h"

#include "core/GameComponents.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps carriage returns and broken UTF-8 bytes as they are on disk. A file that
// cannot be opened reads as empty text, which the edit helpers then report as a missing anchor.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the next read already sees the whole
// text.
void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A copy of the shipped content with a stand-in template and picture for every model kind, so
// the copy is clean and each test plants one fault in it.
class ContentCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        shipped =
            fs::path(std::getenv("HEAPHUNT_RESOURCES") ? std::getenv("HEAPHUNT_RESOURCES") : "resources");
        // Test name and process id together keep tests that run in parallel processes out of each
        // other's folders.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = fs::temp_directory_path() / ("heaphunt-content-" + name + "-" + std::to_string(::getpid()));
        // Clears the folder because the copies below refuse to overwrite existing files. This is
        // also what lets a test call SetUp again to get back to an undamaged copy.
        fs::remove_all(root);
        for (const char* dir : {"Config", "Language", "Sprites/Hands"}) {
            fs::create_directories(root / dir);
            fs::copy(shipped / dir, root / dir, fs::copy_options::recursive);
        }
        Write(root / "Scenes/Main.json", R"({"objects": []})");
        std::string models = Read(root / "Config/ModelConfig.json");
        std::regex kind("\"Prefabs/Models/([A-Za-z]+)\"");
        // Model kinds come from the prefab paths in the model file, so a new record there gets its
        // template and picture without a change here. A kind may appear only once, since copy_file
        // throws when the target exists.
        for (std::sregex_iterator it(models.begin(), models.end(), kind), end; it != end; ++it) {
            std::string k = (*it)[1];
            Write(root / "Prefabs/Models" / (k + ".json"), "{\"name\": \"" + k + "\"}");
            fs::create_directories(root / "Sprites/Models");
            fs::copy_file(root / "Sprites/Hands/Avatar01.png", root / "Sprites/Models" / (k + ".png"));
        }
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is global and outlives the test, so it goes back to the shipped folder before
        // the copy is deleted.
        engine::Resources::SetRoot(shipped.string());
        fs::remove_all(root);
    }

    // Replaces one field of the level record with the given number.
    void EditLevel(int level, const std::string& field, const std::string& json) {
        fs::path file = root / "Config/LevelConfig.json";
        std::string text = Read(file);
        // The trailing comma keeps level 1 from matching level 10 or 15.
        std::string anchor = "\"level\": " + std::to_string(level) + ",";
        size_t at = text.find(anchor);
        ASSERT_NE(at, std::string::npos);
        // The record is taken from its level number up to the next closing brace, so a field can
        // be edited only if it stands after "level" and no nested object comes before it.
        size_t end = text.find('}', at);
        std::string record = text.substr(at, end - at);
        // Matches a quoted string or a plain number. The replacement is raw JSON, so a new string
        // value has to bring its own quotes.
        std::regex value("\"" + field + "\": (\"[^\"]*\"|[-0-9.]+)");
        ASSERT_TRUE(std::regex_search(record, value)) << field;
        record = std::regex_replace(record, value, "\"" + field + "\": " + json,
                                    std::regex_constants::format_first_only);
        Write(file, text.substr(0, at) + record + text.substr(end));
    }

    // Changes the first match only; the text must exist, so a test whose anchor has gone from the
    // shipped file fails here instead of checking undamaged content.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = Read(root / file);
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(root / file, text.replace(at, from.size(), to));
    }

    std::vector<std::string> Issues() {
        std::vector<std::string> lines;
        for (const ContentIssue& i : ContentChecker::Check())
            lines.push_back(i.ToString());
        return lines;
    }

    // Looks for one whole line among all issues, in any position, so a single damaged copy can be
    // checked for several faults and side effects of an edit do no harm.
    void ExpectIssue(const std::string& line) {
        std::vector<std::string> issues = Issues();
        EXPECT_TRUE(std::find(issues.begin(), issues.end(), line) != issues.end())
            << "wanted: " << line << "\ngot:\n"
            << ::testing::PrintToString(issues);
    }

    fs::path shipped, root;
};

} // namespace

TEST_F(ContentCheckerTest, ShippedLevelsNamesAndLanguagesAreClean) {
    EXPECT_EQ(Issues(), std::vector<std::string>{});
}

TEST_F(ContentCheckerTest, ShippedContentHasEnoughToPlay) {
    std::string levels = Read(root / "Config/LevelConfig.json");
    // The comma after the number matters here too: without it, type 1 would be found in a file
    // that holds only type 10.
    for (int type : {0, 10, 1, 2, 3, 4})
        EXPECT_NE(levels.find("\"type\": " + std::to_string(type) + ","), std::string::npos) << type;
    EXPECT_NE(levels.find("\"level\": 60,"), std::string::npos);
    EXPECT_NE(Read(root / "Config/ModelConfig.json").find("\"id\": 30,"), std::string::npos);
    EXPECT_NE(Read(root / "Config/NameConfig.json").find("\"id\": 99,"), std::string::npos);
}

// One fault to plant: the level number as shipped, the field to change, its new value as raw JSON,
// and the issue text without the file prefix.
struct LevelBreach {
    int level;
    const char* field;
    const char* value;
    const char* issue;
};

TEST_F(ContentCheckerTest, LevelBreachesNameTheRecordAndField) {
    // Expected labels use the record after the edit: changing level 3 to 73 reports "levels[2]
    // (level 73)". The refused model totals cover targets and fillers together. In 1000000007, the
    // edited list gives 999999999 + 1 + 1 and the remaining 6 come from counts left alone; in
    // 2000037, the edit gives 1999998 and the untouched counts 39. That is why an edit of
    // targetNums is reported under modelNums.
    const LevelBreach cases[] = {
        {1, "targetIDs", "\"1/99\"", "levels[0] (level 1): targetIDs: model id 99 is not in the model file"},
        {1, "targetIDs", "\"1/1\"", "levels[0] (level 1): targetIDs: model id 1 is listed twice"},
        {1, "targetNums", "\"3\"", "levels[0] (level 1): targetNums: 1 entries for 2 targetIDs"},
        {1, "modelNums", "\"3/x/3\"",
         "levels[0] (level 1): modelNums: \"3/x/3\" is not a \"/\" list of decimal integers"},
        {1, "modelNums", "\"3/3/3/\"",
         "levels[0] (level 1): modelNums: \"3/3/3/\" is not a \"/\" list of decimal integers"},
        {1, "targetNums", "\"3/0\"", "levels[0] (level 1): targetNums: count 0 is below 1"},
        {1, "modelIDs", "\"3/5/6\"",
         "levels[0] (level 1): modelIDs: model id 6 is wanted and also a filler that cannot be picked"},
        {1, "modelRow", "0", "levels[0] (level 1): modelRow: the grid needs at least one row"},
        {1, "levelTime", "0", "levels[0] (level 1): levelTime: the clock must start above 0"},
        {15, "modelTypes", "37", "levels[14] (level 15): modelTypes: 37 kinds asked, the model file has 36"},
        {15, "modelTypes", "0", "levels[14] (level 15): modelTypes: 0 kinds asked, the model file has 36"},
        {10, "targetNums", "\"1/1/1\"",
         "levels[9] (level 10): targetNums: the grid holds 27 models but the drawn counts can reach 42"},
        {3, "level", "2", "levels[2] (level 2): level: level 2 is already levels[1]"},
        {3, "level", "73", "levels[2] (level 73): level: level numbers run from 1 to 72"},
        // Numbers that would eat memory without end or overflow a count.
        {1, "modelRow", "2000000000",
         "levels[0] (level 1): modelRow: 2000000000 rows (at most 50); the game refuses this level"},
        {1, "modelNums", "\"999999999/1/1\"",
         "levels[0] (level 1): modelNums: 1000000007 models (at most 1000); the game refuses this level"},
        {1, "targetNums", "\"999999/999999\"",
         "levels[0] (level 1): modelNums: 2000037 models (at most 1000); the game refuses this level"},
        {15, "modelScale", "1e300",
         "levels[14] (level 15): modelScale: scale 1e+300 is above 100; the game refuses this level"},
    };
    for (const LevelBreach& c : cases) {
        SCOPED_TRACE(c.issue);
        // Each case starts from a fresh copy; otherwise the faults of earlier cases would pile up
        // in the same level record.
        SetUp();
        EditLevel(c.level, c.field, c.value);
        ExpectIssue(std::string("Config/LevelConfig: ") + c.issue);
    }
}

// Renumbering level 3 to 2 leaves both a duplicate and a gap. The duplicate is covered by the
// table above, the gap here.
TEST_F(ContentCheckerTest, AMissingLevelNumberIsNamed) {
    EditLevel(3, "level", "2");
    ExpectIssue("Config/LevelConfig: levels: no record for level 3");
}

// Makes all 36 model kinds targets of level 9. Both lists get 36 entries, because a shorter
// targetNums would be a fault of its own.
TEST_F(ContentCheckerTest, ARandomFillerLevelNeedsAnUnwantedKind) {
    std::string ids, nums;
    for (int id = 1; id <= 36; ++id) {
        ids += (id > 1 ? "/" : "") + std::to_string(id);
        nums += (id > 1 ? "/" : "") + std::string("1");
    }
    EditLevel(9, "targetIDs", "\"" + ids + "\"");
    EditLevel(9, "targetNums", "\"" + nums + "\"");
    ExpectIssue("Config/LevelConfig: levels[8] (level 9): targetIDs: every model kind is wanted, none is "
                "left to fill the heap");
}

// Five faults in four config files and one deleted template are checked together, which also shows
// that one fault does not stop the checker from reaching the others.
TEST_F(ContentCheckerTest, BrokenFilesAndPathsAreNamed) {
    Edit("Config/ModelConfig.json", "\"Sprites/Models/Duck\"", "\"Sprites/Models/Goose\"");
    Edit("Config/HandConfig.json", "\"Sprites/Hands/Avatar03\"", "\"Sprites/Hands/Nobody\"");
    Edit("Config/ShopConfig.json", "\"itemTypes\": [0]", "\"itemTypes\": [9]");
    Edit("Config/SignInConfig.json", "\"num\": [\"20\"]", "\"num\": [\"twenty\"]");
    fs::remove(root / "Prefabs/Models/Rocket.json");
    ExpectIssue("Config/ModelConfig: model[0] (id 1): sprite: picture \"Sprites/Models/Goose\" is missing");
    ExpectIssue("Config/ModelConfig: model[1] (id 2): prefab: template \"Prefabs/Models/Rocket\" is missing");
    ExpectIssue("Config/HandConfig: hands[2]: sprite: picture \"Sprites/Hands/Nobody\" is missing");
    ExpectIssue("Config/ShopConfig: freejewel[0]: itemTypes: award kind 9 is unknown");
    ExpectIssue("Config/SignInConfig: signin[0] (id 0): num: amount \"twenty\" is not a decimal integer");
}

TEST_F(ContentCheckerTest, UnreadableFilesAreReportedWithTheReadersMessage) {
    Edit("Config/NameConfig.json", "\"names\": [", "\"names\": [[");
    Edit("Config/LevelConfig.json", "\"levelTime\": 210", "\"levelTime\": \"soon\"");
    std::vector<ContentIssue> issues = ContentChecker::Check();
    // Gives the first message for a file, or empty text if there is none; a search in empty text
    // finds nothing, so a missing issue fails the expectations below.
    auto find = [&](const std::string& file) {
        for (const ContentIssue& i : issues)
            if (i.file == file) return i.message;
        return std::string();
    };
    EXPECT_NE(find("Config/NameConfig").find("NameConfig.json:"), std::string::npos)
        << find("Config/NameConfig");
    EXPECT_NE(find("Config/LevelConfig").find("levels[0].levelTime"), std::string::npos)
        << find("Config/LevelConfig");
}

TEST_F(ContentCheckerTest, LanguageFilesMustBeCompleteAndPlain) {
    // The line goes together with its newline. Leaving the newline behind would add an empty line
    // and upset the count at the end.
    Edit("Language/Japanese.txt", "txt_unit_day=日\n", "");
    Edit("Language/German.txt", "txt_play=Spielen\n", "txt_play=Spielen\r\ntxt_play=Los\n");
    std::string french = Read(root / "Language/French.txt");
    Write(root / "Language/French.txt", french + "\n\n");
    fs::remove(root / "Language/Italian.txt");
    ExpectIssue("Language/Japanese: txt_unit_day: key is not defined");
    ExpectIssue("Language/German: line 1: carriage return, which would end up in the text");
    ExpectIssue("Language/German: line 2: txt_play: key defined twice; the later line wins");
    // The empty line follows the file's last line, however many the file has.
    int emptyLine = static_cast<int>(std::count(french.begin(), french.end(), '\n')) + 2;
    ExpectIssue("Language/French: line " + std::to_string(emptyLine) + ": empty line");
    ExpectIssue("Language/Italian: language file is missing");
    // The newline that ends the last line starts no empty one.
    std::vector<std::string> issues = Issues();
    EXPECT_EQ(std::count_if(issues.begin(), issues.end(),
                            [](const std::string& i) { return i.find("empty line") != std::string::npos; }),
              1)
        << ::testing::PrintToString(issues);
}

TEST_F(ContentCheckerTest, BrokenTextMainSceneAndSettingsAreNamed) {
    // C3 opens a two-byte UTF-8 sequence, but a newline follows instead of the second byte.
    Edit("Language/German.txt", "txt_play=Spielen\n", "txt_play=Spiel\xC3\n");
    // These three bytes would encode the surrogate U+D800, which UTF-8 forbids although the bit
    // pattern looks well formed.
    Edit("Language/Russian.txt", "txt_play=", "txt_play=\xED\xA0\x80");
    // The value after the colon is missing. On the second line the leading space is column 1, the
    // quoted key fills 2 to 9, the colon is 10 and the brace is 12, which gives the 2:12 expected
    // below.
    Write(root / "Config/Settings.json", "{\"rateUrl\": \"x\",\n \"adUnit\": }");
    Edit("Config/Store.json", "\"title\": \"txt_gold_bag\"", "\"title\": 12");
    fs::remove(root / "Scenes/Main.json");
    std::vector<std::string> issues = Issues();
    auto has = [&](const std::string& start, const std::string& part) {
        return std::any_of(issues.begin(), issues.end(), [&](const std::string& i) {
            return i.rfind(start, 0) == 0 && i.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("Language/German: line 1: ", "not valid UTF-8")) << ::testing::PrintToString(issues);
    EXPECT_TRUE(has("Language/Russian: line ", "not valid UTF-8")) << ::testing::PrintToString(issues);
    EXPECT_TRUE(has("Config/Settings: ", "Settings.json:2:12: invalid JSON"))
        << ::testing::PrintToString(issues);
    EXPECT_TRUE(has("Config/Store: ", "Store.json: products[0].title: expected a string"))
        << ::testing::PrintToString(issues);
    ExpectIssue("Scenes/Main: the main scene is missing");
}

TEST_F(ContentCheckerTest, LabelsInScenesNeedTheirKeyInEveryLanguage) {
    Write(root / "Scenes/Main.json",
          R"({"objects": [{"name": "Root", "children": [
                {"name": "txt_play", "components": [{"type": "TextNode"}]},
                {"name": "txt_brand_new", "components": [{"type": "TextNode_2"}]}]}]})");
    std::vector<std::string> issues = Issues();
    // An undefined label key yields one issue per language. The exact total also shows that the
    // plain Root object and the defined txt_play add none.
    EXPECT_EQ(issues.size(), 12u) << ::testing::PrintToString(issues);
    ExpectIssue("Language/Arabic: txt_brand_new: key is not defined");
}
