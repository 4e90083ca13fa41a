/*
 * Checks which language a device name selects, how a language file becomes the text table, and how
 * labels get their text from it. Most cases write small files into a temporary resources folder,
 * load them with SetLang and read the result back through GetTxt. The log is captured along the
 * way, because skipped lines and missing files are reported there and not through a return value.
 */
#include "CoreFixture.h"
#include "core/TextNode.h"
#include "core/TextNode_2.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/widgets/Text.h"
#include "profile/UserData.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

using Lang = UI_Config::Lang;

TEST(LanguageChoice, DeviceLanguagesMapToTheirTables) {
    // Names without a table of their own, such as Korean, ChineseTraditional or an empty name,
    // fall back to English.
    struct Case {
        const char* device;
        Lang lang;
    } cases[] = {
        {"Arabic", Lang::Arabic},
        {"Chinese", Lang::Chinese},
        {"ChineseSimplified", Lang::Chinese},
        {"ChineseTraditional", Lang::English},
        {"English", Lang::English},
        {"French", Lang::French},
        {"German", Lang::German},
        {"Italian", Lang::Italian},
        {"Japanese", Lang::Japanese},
        {"Korean", Lang::English},
        {"Portuguese", Lang::Portuguese},
        {"Russian", Lang::Russian},
        {"Spanish", Lang::Spanish},
        {"Turkish", Lang::Turkish},
        {"", Lang::English},
    };
    for (auto c : cases)
        EXPECT_EQ(UI_Config::DeviceLanguageToLang(c.device), c.lang) << c.device;
}

TEST(LanguageStartUp, EveryStartStoresAndLoadsTheDevicesLanguage) {
    // The stored column pins the numbers behind Lang as they are saved in the profile.
    struct Case {
        const char* device;
        int stored;
        const char* play;
    } cases[] = {{"Japanese", 6, "プレイ"},
                 {"Korean", 1, "Play"},
                 {"Arabic", 7, "العب"},
                 {"ChineseSimplified", 0, "开始"}};
    for (auto c : cases) {
        // A new store for each round keeps the language saved by the previous device out of this
        // one.
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        UserData::SetLang(3); // a stored choice never survives a start
        // The device language has to be set before the component is added, because start-up reads
        // it then.
        engine::Device::SetSystemLanguage(c.device);
        engine::Scene scene;
        scene.CreateObject("UI_Config")->AddComponent<UI_Config>();
        EXPECT_EQ(UserData::GetLang(), c.stored) << c.device;
        EXPECT_EQ(UI_Config::GetTxt("txt_play"), c.play) << c.device;
    }
    // The device language is shared by the whole process, so later tests would otherwise start up
    // in the last case's language.
    engine::Device::SetSystemLanguage("English");
}

// The root over a resources folder of our own, so each test writes the language file it needs.
class LanguageTest : public CoreTest {
protected:
    void SetUp() override {
        // The base start-up runs while the shipped resources are still the root. The swap to the
        // empty folder comes after it.
        CoreTest::SetUp();
        shipped = engine::Resources::Root();
        // The test name and process id keep test processes that run side by side out of each
        // other's files.
        dir =
            fs::temp_directory_path() /
            ("heaphunt-lang-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Language");
        engine::Resources::SetRoot(dir.string());
        engine::Log::SetCapture(true);
        // Drops whatever was captured earlier, so a test sees just the messages of its own loads.
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        // The root is process-wide and must point back at the shipped folder before the temporary
        // one is deleted.
        engine::Resources::SetRoot(shipped);
        fs::remove_all(dir);
        CoreTest::TearDown();
    }
    void WriteLanguage(const char* name, const std::string& text) {
        // Binary mode writes the line endings exactly as given, which the carriage return case
        // relies on.
        std::ofstream(dir / "Language" / (std::string(name) + ".txt"), std::ios::binary) << text;
    }

    std::string shipped;
    fs::path dir;
};

TEST_F(LanguageTest, LinesSplitAtTheFirstEqualsAndKeepTheirCarriageReturn) {
    // The last line has no newline and still counts. A repeated key takes its later value, so c
    // ends as "second".
    WriteLanguage("German", "a=x=y\nb=windows\r\nc=first\nc=second\nd=");
    UI_Config::SetLang(static_cast<int>(Lang::German));
    EXPECT_EQ(UserData::GetLang(), 9);
    EXPECT_EQ(UI_Config::GetTxt("a"), "x=y");
    EXPECT_EQ(UI_Config::GetTxt("b"), "windows\r");
    EXPECT_EQ(UI_Config::GetTxt("c"), "second");
    EXPECT_EQ(UI_Config::GetTxt("d"), "");
    // An unknown key reads the same as one with an empty value, so GetTxt alone can't tell them
    // apart.
    EXPECT_EQ(UI_Config::GetTxt("nothing"), "");
    EXPECT_EQ(engine::Log::Captured(), "");
}

TEST_F(LanguageTest, ALineWithoutEqualsIsSkippedAndNamed) {
    WriteLanguage("French", "a=1\njust words\n\nb=2\n");
    UI_Config::SetLang(static_cast<int>(Lang::French));
    EXPECT_EQ(UI_Config::GetTxt("a"), "1");
    EXPECT_EQ(UI_Config::GetTxt("b"), "2");
    const std::string& log = engine::Log::Captured();
    EXPECT_NE(log.find("Language/French line 2 has no \"=\""), std::string::npos) << log;
    EXPECT_NE(log.find("Language/French line 3 has no \"=\""), std::string::npos) << log;
    // The newline ending the last line starts no line of its own.
    EXPECT_EQ(log.find("Language/French line 5"), std::string::npos) << log;
}

TEST_F(LanguageTest, LoadingAddsToTheTableAndAMissingFileLeavesIt) {
    WriteLanguage("Spanish", "a=uno\nb=dos");
    WriteLanguage("Italian", "a=primo");
    UI_Config::SetLang(static_cast<int>(Lang::Spanish));
    UI_Config::SetLang(static_cast<int>(Lang::Italian));
    EXPECT_EQ(UI_Config::GetTxt("a"), "primo");
    EXPECT_EQ(UI_Config::GetTxt("b"), "dos"); // not cleared first
    UI_Config::SetLang(static_cast<int>(Lang::Turkish));
    // The choice is stored even though its file is missing, so the saved language and the texts in
    // the table can differ.
    EXPECT_EQ(UserData::GetLang(), 8);
    EXPECT_EQ(UI_Config::GetTxt("a"), "primo");
    EXPECT_NE(engine::Log::Captured().find("Language/Turkish is missing"), std::string::npos);
    // A number that matches no language leaves the table as it was.
    UI_Config::SetLang(42);
    EXPECT_EQ(UI_Config::GetTxt("a"), "primo");
}

TEST_F(LanguageTest, LabelsTakeTheTextOfTheirObjectsName) {
    WriteLanguage("English", "txt_two=first-second\ntxt_info=Buy %n-for %n gold");
    // Nodes under the root are found at start-up, hidden ones included.
    engine::Scene s;
    engine::Scene::SetCurrent(&s);
    engine::GameObject* top = s.CreateObject("Root");
    // The root stays inactive while the tree is built, so UI_Config starts up when it is shown and
    // finds the nodes already in place.
    top->SetActive(false);
    engine::GameObject* panel = s.CreateObject("Panel", top);
    panel->SetActive(false);
    auto* shown = s.CreateObject("txt_two", panel)->AddComponent<engine::Text>();
    shown->gameObject()->AddComponent<TextNode>();
    auto* unknown = s.CreateObject("not_a_key", panel)->AddComponent<engine::Text>();
    unknown->SetText("placeholder");
    unknown->gameObject()->AddComponent<TextNode>();
    top->AddComponent<UI_Config>();
    // Start-up loads its language from the shipped files. The test folder returns before SetLang
    // reads the file written above.
    engine::Resources::SetRoot(shipped);
    top->SetActive(true);
    engine::Resources::SetRoot(dir.string());
    EXPECT_EQ(UI_Config::textnodes.size(), 2u);

    UI_Config::SetLang(static_cast<int>(Lang::English));
    // A hyphen in the table text becomes a line break in the label.
    EXPECT_EQ(shown->text(), "first\nsecond");
    // A name that is no key clears the label, so placeholder text doesn't survive.
    EXPECT_EQ(unknown->text(), "");

    // Labels outside the root fill themselves when they are shown.
    engine::GameObject* later = s.CreateObject("txt_two");
    // Deactivated before TextNode_2 is added, so the filling can be seen to happen on activation.
    later->SetActive(false);
    auto* label = later->AddComponent<engine::Text>();
    later->AddComponent<TextNode_2>();
    EXPECT_EQ(label->text(), "");
    later->SetActive(true);
    EXPECT_EQ(label->text(), "first\nsecond");

    auto* info = s.CreateObject("txt_info")->AddComponent<engine::Text>();
    // The argument goes in as it is: its hyphen makes no line break and its %n isn't replaced
    // again. Both %n in the table text are filled, and that text's own hyphen does break the line.
    UI_Config::GetText(info, "5-%n");
    EXPECT_EQ(info->text(), "Buy 5-%n\nfor 5-%n gold");
}
