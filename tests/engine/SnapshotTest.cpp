/*
 * Pins down the JSON-like value used for snapshots and the conditions that scripts test against
 * it. The first tests cover writing, parsing, equality and path lookup in SnapshotValue; the later
 * ones parse a path, an operator and a JSON literal into a SnapshotCheck and evaluate it. Most of
 * them share the tree built by Sample, so a change there shifts expected values in several tables.
 */
#include "engine/automation/SnapshotCheck.h"
#include "engine/automation/SnapshotValue.h"

#include <gtest/gtest.h>
#include <string>

using namespace engine;

namespace {

// Covers nesting, an array, a fraction, a bool and a null, plus an object key "10" that looks like
// an index. Set returns a reference to the object, which lets the calls chain.
SnapshotValue Sample() {
    SnapshotValue play = SnapshotValue::MakeObject();
    play.Set("level", 3).Set("boxIDList", SnapshotValue::Array{7, 2}).Set("levelTime", 60.5f);
    SnapshotValue counts = SnapshotValue::MakeObject();
    counts.Set("10", 2);
    play.Set("targetNumDict", counts);
    SnapshotValue root = SnapshotValue::MakeObject();
    root.Set("gameState", "Playing").Set("play", play).Set("ready", true).Set("ads", nullptr);
    return root;
}

// A parse failure is recorded without stopping the test, and an empty value stands in so the
// optional is not dereferenced.
SnapshotValue Json(const std::string& text) {
    auto v = SnapshotValue::ParseJson(text);
    EXPECT_TRUE(v) << text;
    return v ? *v : SnapshotValue{};
}

} // namespace

TEST(SnapshotValueTest, WritesKeysInInsertionOrderAndReadsBack) {
    SnapshotValue s = Sample();
    s.Set("gameState", "Main"); // replacing keeps the key's place
    const std::string json = s.ToJson();
    EXPECT_EQ(json, R"({"gameState":"Main","play":{"level":3,"boxIDList":[7,2],"levelTime":60.5,)"
                    R"("targetNumDict":{"10":2}},"ready":true,"ads":null})");
    EXPECT_EQ(Json(json), s);
    // The nearest float to 0.1 widens to about 0.10000000149 as a double, so the short text shows
    // that floats are written with float precision.
    EXPECT_EQ(SnapshotValue(0.1f).ToJson(), "0.1");
}

TEST(SnapshotValueTest, EqualityIsByValue) {
    EXPECT_EQ(SnapshotValue(2), SnapshotValue(2.0));
    // Key order and the spelling 1 or 1.0 do not count in equality, though key order does show in
    // the text. Array order counts, as the next check shows.
    EXPECT_EQ(Json(R"({"a":1,"b":[1,2]})"), Json(R"({"b":[1.0,2],"a":1})"));
    EXPECT_FALSE(Json("[1,2]") == Json("[2,1]"));
    EXPECT_FALSE(Json(R"({"a":1})") == Json(R"({"a":1,"b":2})"));
    EXPECT_FALSE(SnapshotValue("1") == SnapshotValue(1));
    EXPECT_FALSE(SnapshotValue(false) == SnapshotValue(0));
}

TEST(SnapshotValueTest, ParseErrorGivesThePosition) {
    std::string error;
    EXPECT_FALSE(SnapshotValue::ParseJson("{\"a\": }", &error));
    // Columns count from 1: in {"a": } the closing brace, found where a value should be, is the
    // seventh character.
    EXPECT_NE(error.find("column 7"), std::string::npos) << error;
    // The prefix that the JSON library puts before its messages must not reach the reader.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << error;

    // A value too large or nested too deep for a script is an error, not the end of the run.
    EXPECT_FALSE(SnapshotValue::ParseJson("[1, 1e999]", &error));
    // The column is that of the first digit of 1e999, which follows "[1, " and so is the fifth
    // character.
    EXPECT_NE(error.find("column 5: number overflow"), std::string::npos) << error;
    EXPECT_FALSE(SnapshotValue::ParseJson(std::string(30000, '[') + std::string(30000, ']'), &error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
}

TEST(SnapshotValueTest, FindFollowsKeysAndIndexes) {
    const SnapshotValue s = Sample();
    // Path parts are object keys or zero-based array indexes, depending on the value reached: "10"
    // is a key in targetNumDict, while "1" picks the 2 out of [7,2]. Index 2 is past the end
    // there, and a part below a number or string leads nowhere.
    struct Case {
        const char* path;
        const char* found; // JSON, or null when the path leads nowhere
    } cases[] = {
        {"gameState", "\"Playing\""},
        {"play.level", "3"},
        {"play.boxIDList.1", "2"},
        {"play.targetNumDict.10", "2"},
        {"ads", "null"},
        {"play.boxIDList.2", nullptr},
        {"play.boxIDList.x", nullptr},
        {"play.boxIDList.-1", nullptr},
        {"play.level.0", nullptr},
        {"nothing", nullptr},
        {"gameState.0", nullptr},
    };
    for (const Case& c : cases) {
        const SnapshotValue* v = s.Find(c.path);
        // A stored JSON null is found and prints as "null"; a null pointer means there is no such
        // value.
        if (c.found) {
            ASSERT_TRUE(v) << c.path;
            EXPECT_EQ(v->ToJson(), c.found) << c.path;
        } else {
            EXPECT_FALSE(v) << c.path;
        }
    }
}

TEST(SnapshotCheckTest, ComparesLikeTheScriptsNeed) {
    const SnapshotValue s = Sample();
    // Numbers compare by value and strings by their characters, so "Playing" sorts before
    // "Result". Ordering bools or mixed types does not hold, and a missing path fails even with !=
    // or against null.
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool holds;
    } cases[] = {
        {"play.level", "==", "3", true},
        {"play.level", "==", "3.0", true},
        {"play.level", "!=", "3", false},
        {"play.level", "<", "3.5", true},
        {"play.level", "<=", "3", true},
        {"play.level", ">", "3", false},
        {"play.level", ">=", "4", false},
        {"play.levelTime", ">", "60", true},
        {"gameState", "==", "\"Playing\"", true},
        {"gameState", "<", "\"Result\"", true},
        {"gameState", "==", "\"playing\"", false},
        {"ready", "==", "true", true},
        {"ready", ">", "false", false},
        {"ads", "==", "null", true},
        {"play.boxIDList", "==", "[7,2]", true},
        {"play.targetNumDict", "==", "{\"10\":2}", true},
        {"gameState", ">", "3", false},
        {"play.level", "==", "\"3\"", false},
        {"missing", "!=", "1", false},
        {"missing", "==", "null", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto check = SnapshotCheck::Parse(c.path, c.op, c.value, error);
        ASSERT_TRUE(check) << c.path << " " << c.op << " " << c.value << ": " << error;
        EXPECT_EQ(check->Evaluate(s).holds, c.holds) << c.path << " " << c.op << " " << c.value;
    }
    std::string error;
    // A missing path is no parse error; it shows up on evaluation as the actual value.
    auto check = SnapshotCheck::Parse("missing", "==", "1", error);
    EXPECT_EQ(check->Evaluate(s).actual, "(missing)");
}

TEST(SnapshotCheckTest, RejectsBadWords) {
    // Each row has one fault, and the message must name the part that is wrong. The value is read
    // as JSON, so a bare word such as three is refused, and empty path parts are refused at the
    // start, middle and end.
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        const char* says;
    } cases[] = {
        {"play.level", "=", "3", "bad operator"}, {"play.level", "==", "three", "bad value"},
        {"play..level", "==", "3", "bad path"},   {".level", "==", "3", "bad path"},
        {"play.", "==", "3", "bad path"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SnapshotCheck::Parse(c.path, c.op, c.value, error)) << c.path << c.op << c.value;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
