/*
 * Checks text on its way from a UTF-8 string to pixels: decoding, splitting into directional runs,
 * wrapping into lines, choosing a font face for each character, and drawing cached images on a
 * canvas. The run, layout and font tests work without a window; the rendering tests share one
 * opened for their suite. Each layout or rendering test gets a fresh font library and renderer, so
 * no cached image passes from one test to the next. The language file test reads a relative path
 * and so depends on the working directory.
 */
#include "WindowFixture.h"
#include "engine/window/BidiText.h"
#include "engine/window/CanvasRenderer.h"
#include "engine/window/TextRenderer.h"
#include "engine/window/Texture.h"
#include "engine/window/Utf8.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Writes the runs in the order they stand on screen, ">" or "<" giving each one's direction and
// "|" closing it. The text inside a run stays in reading order, so in "< ذهب|" the space comes
// first although it is drawn to the right of the word.
std::string Runs(const std::string& line, bool rightToLeftParagraph = false) {
    std::string out;
    for (const TextRun& r : BidiText::VisualRuns(Utf8::Decode(line), rightToLeftParagraph))
        out += std::string(r.rightToLeft ? "<" : ">") + Utf8::Encode(r.text) + "|";
    return out;
}

// The paragraph flag is false in all of these cases, yet "+100 ذهب" is expected to run right to
// left, as its only letters are Arabic. False therefore leaves the direction to the text and does
// not force left to right.
TEST(BidiTextTest, OrdersRunsFromLeftToRight) {
    struct Case {
        const char* line;
        const char* runs;
    };
    const Case cases[] = {
        {"Level 12", ">Level 12|"},
        // Digits after Arabic stay "12" and stand left of the word, which reads leftwards.
        {"المستوى 12", ">12|<المستوى |"},
        // A number after an Arabic word belongs to it, also in a Latin line.
        {"Level مستوى 5", ">Level |>5|<مستوى |"},
        // In a right-to-left line the sign of "+100" stands on its right.
        {"+100 ذهب", "< ذهب|>100|<+|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Runs(c.line), c.runs) << c.line;
}

// On an Arabic screen a gain reads from the right: the sign of "+2000" stands right of its
// digits, the digits keep their order, and a price or a clock reads as it does everywhere.
TEST(BidiTextTest, NumbersOnAnArabicScreenReadFromTheRight) {
    struct Case {
        const char* line;
        const char* runs;
    };
    // A sign before a number splits off and moves to its right, while "$", "." and ":" stay in the
    // number's run. In "0 / 1000" the spaced slash parts two numbers, so the 0, read first, stands
    // rightmost.
    const Case cases[] = {
        {"+2000", ">2000|<+|"}, {"+60", ">60|<+|"},         {"x2", ">x2|"},
        {"$4.99", ">$4.99|"},   {"00:03:27", ">00:03:27|"}, {"0 / 1000", ">1000|< / |>0|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Runs(c.line, true), c.runs) << c.line;
        // Without the flag the same lines hold nothing that reads leftwards, so each must come
        // back as one unchanged run.
        EXPECT_EQ(Runs(c.line, false), std::string(">") + c.line + "|") << c.line;
    }
}

TEST(Utf8Test, RoundTripsAndReplacesBrokenBytes) {
    // One character each of one, two, three and four bytes.
    std::string mixed = "aé中🙂";
    EXPECT_EQ(Utf8::Decode(mixed), U"aé中🙂");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(mixed)), mixed);
    // 0xff never occurs in UTF-8, and 0xe4 opens a three-byte sequence that the end of the string
    // cuts off; each becomes one U+FFFD and the "b" between them survives. The literal is in two
    // pieces because "\xffb" would be read as a single hex escape.
    EXPECT_EQ(Utf8::Decode("a\xff"
                           "b\xe4"),
              U"a\uFFFDb\uFFFD");
}

class TextLayoutTest : public ::testing::Test {
protected:
    std::vector<std::string> Lines(const std::string& text, int width) {
        TextStyle st;
        st.pixelSize = 20;
        st.boxWidth = width;
        std::vector<std::string> out;
        for (const TextLine& l : text_.Layout(text, st).lines)
            out.push_back(Utf8::Encode(l.text));
        return out;
    }
    // Must stay above text_, which is constructed from it and destroyed before it.
    FontLibrary fonts_;
    TextRenderer text_{fonts_};
};

TEST_F(TextLayoutTest, BreaksAtLineFeedsSpacesAndBetweenCjkCharacters) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Lines("one\ntwo", 1000), (V{"one", "two"}));
    // The space at which a line breaks belongs to neither line.
    EXPECT_EQ(Lines("start the level", 75), (V{"start", "the", "level"}));
    std::vector<std::string> cjk = Lines("今日のボーナスを受け取る", 70);
    // Keeps the loops below from passing on a text that never wrapped.
    ASSERT_GT(cjk.size(), 2u);
    for (const std::string& l : cjk)
        EXPECT_LE(text_.Layout(l, TextStyle{20}).width, 70) << l;
    // Starts at 1 because no break precedes the first line. rfind with position 0 looks only at
    // the start of the string, so 0 means the line begins with the mark.
    for (size_t i = 1; i < cjk.size(); ++i)
        EXPECT_NE(cjk[i].rfind("ー", 0), 0u) << "a line may not start with ー";
    EXPECT_EQ(Lines("Supercalifragilistic", 60).size(), 4u) << "a word wider than the box is split";
}

// Japanese and Chinese wrap between characters, but never inside a katakana word or a number,
// at any box width.
TEST_F(TextLayoutTest, CjkNeverBreaksInsideAKatakanaWordOrANumber) {
    // U+30FB, the middle dot, is left out, so a break beside it is allowed; the long vowel mark
    // U+30FC counts as part of the word.
    auto katakana = [](char32_t c) { return (c >= 0x30a1 && c <= 0x30fa) || c == 0x30fc; };
    // Full-width digits count as well, as in "１２００".
    auto digit = [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0xff10 && c <= 0xff19); };
    const char* texts[] = {"スタミナを回復するにはゴールドが必要です", "60秒追加してプレイを続けますか？",
                           "第12345关的奖励是１２００金币", "無料ゴールド+1000を受け取る"};
    for (const char* text : texts) {
        // Tries 52 widths for each text, from 40 to 397, so that breaks fall at many different
        // places.
        for (int width = 40; width <= 400; width += 7) {
            TextStyle st;
            st.pixelSize = 20;
            st.boxWidth = width;
            st.script = Script::Japanese;
            TextLayout l = text_.Layout(text, st);
            if (l.brokeWords) continue; // a word wider than the box has no choice
            for (size_t i = 1; i < l.lines.size(); ++i) {
                const std::u32string& before = l.lines[i - 1].text;
                const std::u32string& after = l.lines[i].text;
                // back() and front() are undefined on an empty string, so this has to end the test
                // before they are called.
                ASSERT_FALSE(before.empty() || after.empty());
                char32_t a = before.back(), b = after.front();
                EXPECT_FALSE(katakana(a) && katakana(b))
                    << text << " at " << width << ": " << Utf8::Encode(before) << " | "
                    << Utf8::Encode(after);
                EXPECT_FALSE(digit(a) && digit(b)) << text << " at " << width << ": " << Utf8::Encode(before)
                                                   << " | " << Utf8::Encode(after);
            }
        }
    }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    TextStyle st;
    st.bestFit = true;
    st.minPixelSize = 8;
    st.maxPixelSize = 60;
    st.boxWidth = 300;
    st.boxHeight = 40;
    TextLayout l = text_.Layout("Collect every toy", st);
    // A result of 60 would mean that the upper limit, not the box, had set the size, and the check
    // one size up would prove nothing.
    EXPECT_LT(l.pixelSize, 60);
    EXPECT_LE(l.height, 40);
    EXPECT_LE(l.width, 300);
    // The box width stays at 300, so the larger text may wrap instead of running over the side;
    // that is why too much height or too much width will do.
    TextStyle bigger = st;
    bigger.bestFit = false;
    bigger.pixelSize = l.pixelSize + 1;
    TextLayout over = text_.Layout("Collect every toy", bigger);
    EXPECT_TRUE(over.height > 40 || over.width > 300) << "one size up would not fit";
}

// The script each language file is drawn in.
Script ScriptOfFile(const std::string& stem) {
    if (stem == "Arabic") return Script::Arabic;
    if (stem == "Japanese") return Script::Japanese;
    if (stem == "Chinese") return Script::SimplifiedChinese;
    if (stem == "TraditionalChinese") return Script::TraditionalChinese;
    // Any other file name counts as Latin. A new language with its own writing needs a line above,
    // or its letters are checked against the first face of the Latin chain.
    return Script::Latin;
}

// Every character of every translated text has a glyph in a face of its language's chain, and
// the letters of a language are drawn in its own display face, not a fallback.
TEST(FontCoverageTest, EveryLanguageFileHasItsGlyphs) {
    FontLibrary fonts;
    const auto dir = std::filesystem::path("resources/Language");
    // A missing directory skips the test, but one without any .txt file fails at the count below.
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "no language files yet";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".txt") continue;
        ++files;
        Script script = ScriptOfFile(entry.path().stem().string());
        FontFace own = FontLibrary::Chain(script).front();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::istringstream lines(ss.str());
        std::string line;
        while (std::getline(lines, line)) {
            // Only the first "=" separates key from value; later ones belong to the text.
            auto eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string value = line.substr(eq + 1);
            for (size_t at; (at = value.find("%n")) != std::string::npos;)
                value.erase(at, 2); // the place of a value, not a letter
            for (char32_t c : Utf8::Decode(value)) {
                // The file is read as binary and getline removes only the line feed, so a "\r" can
                // remain at the end of a value.
                if (c == U'\r' || c == U'\n' || c == U'-') continue;
                FontFace face = fonts.FaceFor(script, c);
                EXPECT_TRUE(fonts.Provides(face, c)) << entry.path().filename() << ": U+" << std::hex
                                                     << static_cast<unsigned>(c) << " in " << line;
                // Covers ASCII letters, U+00C0 to U+1FFF, and the two kana blocks. Digits, common
                // punctuation and Chinese characters fall outside, so they may come from a
                // fallback face, in a Japanese file too.
                bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                              (c >= 0xc0 && c < 0x2000) || (c >= 0x3040 && c <= 0x30ff);
                if (script != Script::SimplifiedChinese && script != Script::TraditionalChinese && letter) {
                    EXPECT_TRUE(fonts.Provides(own, c)) << entry.path().filename() << ": U+" << std::hex
                                                        << static_cast<unsigned>(c) << " falls back";
                }
            }
        }
    }
    EXPECT_GT(files, 0);
}

TEST(FontCoverageTest, EachScriptDrawsInItsOwnFaceAndFallsBackForTheRest) {
    FontLibrary fonts;
    struct Case {
        Script script;
        const char32_t* text;
        FontFace face;
    };
    // The face depends on the script and the character together: "مستوى" takes the Arabic face in
    // Arabic text but Sans in Latin text, and 体力 takes a different face in Japanese than in
    // Chinese.
    const Case cases[] = {
        {Script::Latin, U"AzÇğİşñßàéöЖжя0123456789+%:", FontFace::Rounded},
        {Script::Arabic, U"ابةمستوى", FontFace::Arabic},
        {Script::Arabic, U"Az", FontFace::Rounded},
        {Script::Japanese, U"ゲームスタート体力", FontFace::RoundedJapanese},
        {Script::SimplifiedChinese, U"开始体力金币", FontFace::Cjk},
        {Script::TraditionalChinese, U"關卡體力", FontFace::Cjk},
        // A player name in another writing still finds a face.
        {Script::Latin, U"王小明", FontFace::Cjk},
        {Script::Latin, U"مستوى", FontFace::Sans},
    };
    for (const Case& c : cases)
        for (char32_t ch : std::u32string(c.text))
            EXPECT_EQ(fonts.FaceFor(c.script, ch), c.face) << static_cast<unsigned>(ch);
}

class TextRenderTest : public WindowFixture {
protected:
    FontLibrary fonts_;
    TextRenderer text_{fonts_};
};

TEST_F(TextRenderTest, CachesImagesUntilTheyGoUnused) {
    TextStyle st;
    const TextImage* a = text_.Render("Level 7", st);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 40);
    // The same pointer and an unchanged build count show that the second call was answered from
    // the cache.
    EXPECT_EQ(text_.Render("Level 7", st), a);
    EXPECT_EQ(text_.builtCount(), 1);
    st.pixelSize = 48;
    text_.Render("Level 7", st);
    EXPECT_EQ(text_.builtCount(), 2) << "another size is another image";
    EXPECT_EQ(text_.Render("", st), nullptr);
    EXPECT_EQ(text_.Render(std::string(3000, 'W'), TextStyle{60}), nullptr) << "wider than any texture";
    // The first 100 frames use the image at size 48; the 300 after them use nothing, which must be
    // enough for both sizes to leave the cache.
    for (int i = 0; i < 400; ++i) {
        if (i < 100) text_.Render("Level 7", st); // kept while in use
        text_.EndFrame();
    }
    EXPECT_EQ(text_.cachedCount(), 0u);
}

// Every language's kind of text, drawn on a panel, for a person to look at; the check is that
// each label left glyph pixels inside its box.
TEST_F(TextRenderTest, DrawsEveryScriptOnTheCanvas) {
    CanvasTarget target = CanvasTarget::Current();
    float scale = target.scale;
    CanvasRenderer canvas;
    canvas.Begin(target);
    canvas.Draw(CanvasQuad::Rect({0, 0}, {1080, 1920}, {0.2f, 0.45f, 0.8f}));
    const char* samples[] = {"Start Level 12",       "Начать уровень 12",  "المستوى 12 ابدأ",
                             "开始第12关",           "レベル12をスタート", "¡Empezar! Çok güzel ßüö",
                             "Two lines\non a label"};
    float y = 1750;
    std::vector<std::pair<float, float>> rows;
    for (const char* sample : samples) {
        TextStyle st;
        // Rendering at window pixels and dividing by the scale below keeps one image pixel to one
        // window pixel. At scale 0.5 the text is 32 pixels high in size, and an image 200 wide
        // covers 400 canvas units.
        st.pixelSize = static_cast<int>(64 * scale);
        const TextImage* img = text_.Render(sample, st);
        ASSERT_NE(img, nullptr) << sample;
        Vec2 size{static_cast<float>(img->width) / scale, static_cast<float>(img->height) / scale};
        Vec2 min{(1080 - size.x) / 2, y - size.y};
        canvas.Draw(CanvasQuad::Rect(min, min + size, {1, 1, 1}, img->texture));
        rows.emplace_back(min.y, min.y + size.y);
        // y is the top edge of the next label and counts upwards from the bottom. A label 80 high
        // covers 1670 to 1750, and the next one starts at 1610.
        y -= size.y + 60;
    }
    canvas.End();
    Screenshot s = Shot("text_scripts.png");
    // The panel colour from above in bytes: 0.2, 0.45 and 0.8 times 255. The two must change
    // together.
    const uint8_t blue[3] = {51, 115, 204};
    for (auto [lo, hi] : rows) {
        // Screenshot rows count from the top, so the upper canvas edge gives the smaller row. With
        // scale 0.5 and a window 960 high, 1750 becomes row 85 and 1670 becomes row 125.
        int top = target.windowHeight - static_cast<int>(hi * scale);
        int bottom = target.windowHeight - static_cast<int>(lo * scale);
        // The region spans the whole window width, margins included, so a small share of differing
        // pixels is enough.
        EXPECT_GT(ShareNotColor(s, 0, top, target.windowWidth, bottom, blue, 40), 0.02)
            << "glyphs between rows " << top << "-" << bottom;
    }
}

} // namespace
