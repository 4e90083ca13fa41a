/*
 * Tests how JSON text becomes C++ structs through the name-to-member lists in Reflect, and how
 * failures are worded. The tests write files under a temporary root, load them with LoadRecord and
 * check either the fields or the start of the error. ParseRecord takes text in memory, with a
 * caller's label in place of the file path. Bad content must yield an empty result and a message,
 * not an exception.
 */
#include "engine/resources/Record.h"

#include "ResourceDir.h"
#include "engine/resources/JsonText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The shapes the game's content files use: a top-level object holding arrays of records.
struct Item {
    // The numbers and the flag have no initialisers, so the zeros expected for absent members must
    // come from how the loader creates the record, not from Item.
    int id;
    double scale;
    float weight;
    bool hot;
    std::string name;
    std::vector<int> types;
    std::vector<double> odds;
    std::vector<std::string> nums;

    // The string is the exact JSON key. The member's type decides which JSON value is accepted,
    // down to the elements of arrays.
    static void Reflect(Fields<Item>& f) {
        f.Add("id", &Item::id)
            .Add("scale", &Item::scale)
            .Add("weight", &Item::weight)
            .Add("hot", &Item::hot)
            .Add("name", &Item::name)
            .Add("types", &Item::types)
            .Add("odds", &Item::odds)
            .Add("nums", &Item::nums);
    }
};

// Nests Item both in an array and directly, so error paths such as items[1].id and featured can be
// checked.
struct Catalogue {
    std::vector<Item> items;
    Item featured;
    int version;

    static void Reflect(Fields<Catalogue>& f) {
        f.Add("items", &Catalogue::items)
            .Add("featured", &Catalogue::featured)
            .Add("version", &Catalogue::version);
    }
};

using RecordTest = ResourceDir;

} // namespace

TEST_F(RecordTest, FillsFieldsByExactNameAndLeavesAbsentOnesEmpty) {
    Write("Config/Catalogue.json", R"({
        "version": 3,
        "comment": "members without a field are skipped",
        "items": [
            {"id": 7, "scale": 1.5, "weight": 2, "hot": true, "name": "box", "types": [1, 2],
             "odds": [0.5, 1], "nums": ["3/12/7"]},
            {"id": 8, "ID": 99, "name": null}
        ],
        "featured": {"id": 4}
    })");
    std::string error;
    auto c = LoadRecord<Catalogue>("Config/Catalogue", &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->version, 3);
    ASSERT_EQ(c->items.size(), 2u);
    const Item& a = c->items[0];
    EXPECT_EQ(a.id, 7);
    EXPECT_DOUBLE_EQ(a.scale, 1.5);
    EXPECT_FLOAT_EQ(a.weight, 2.0f);
    EXPECT_TRUE(a.hot);
    EXPECT_EQ(a.name, "box");
    EXPECT_EQ(a.types, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.odds, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(a.nums, (std::vector<std::string>{"3/12/7"}));
    // Case matters, and absent or null members stay zero or empty.
    const Item& b = c->items[1];
    EXPECT_EQ(b.id, 8);
    EXPECT_EQ(b.scale, 0.0);
    EXPECT_FALSE(b.hot);
    EXPECT_TRUE(b.name.empty());
    EXPECT_TRUE(b.types.empty());
    EXPECT_EQ(c->featured.id, 4);
    EXPECT_TRUE(c->featured.nums.empty());
}

TEST_F(RecordTest, WrongTypeNamesFileRecordAndField) {
    struct Case {
        const char* json;
        const char* place;
    };
    // An int ends at 2147483647, so 3000000000 fails though it is a JSON integer; 2.5 is refused
    // rather than truncated.
    const Case cases[] = {
        {R"({"items": [{"id": 1}, {"id": "2"}]})", "items[1].id: expected an integer, got a string"},
        {R"({"items": [{"id": 2.5}]})", "items[0].id: expected an integer, got a number"},
        {R"({"items": [{"id": 3000000000}]})", "items[0].id: integer out of range"},
        {R"({"items": [{"scale": "big"}]})", "items[0].scale: expected a number"},
        {R"({"items": [{"hot": 1}]})", "items[0].hot: expected true or false"},
        {R"({"items": [{"name": 5}]})", "items[0].name: expected a string"},
        {R"({"items": [{"types": [1, "x"]}]})", "items[0].types[1]: expected an integer"},
        {R"({"items": [{"nums": "3/4"}]})", "items[0].nums: expected an array"},
        {R"({"items": {"id": 1}})", "items: expected an array, got an object"},
        {R"({"featured": [1]})", "featured: expected an object"},
        {R"([1, 2])", "top: expected an object, got an array"},
    };
    for (const Case& c : cases) {
        // Every case rewrites the same path, so the result of an earlier load must not be reused.
        std::string file = Write("Config/Bad.json", c.json);
        std::string error;
        EXPECT_FALSE(LoadRecord<Catalogue>("Config/Bad", &error)) << c.json;
        // rfind(x, 0) looks only at position 0, which makes this a starts-with test; more text may
        // follow the expected part.
        EXPECT_EQ(error.rfind(file + ": " + c.place, 0), 0u) << error;
    }
}

TEST_F(RecordTest, InvalidJsonGivesLineAndColumn) {
    std::string file = Write("Config/Broken.json", "{\n  \"items\": [\n    {\"id\": 1,}\n  ]\n}\n");
    std::string error;
    EXPECT_FALSE(LoadRecord<Catalogue>("Config/Broken", &error));
    EXPECT_EQ(error.rfind(file + ":3:14: invalid JSON: ", 0), 0u) << error;

    // The text is 13 characters long, so column 14 is just past its end.
    EXPECT_FALSE(ParseRecord<Catalogue>("{\"version\": 1", "inline", &error));
    EXPECT_EQ(error.rfind("inline:1:14: invalid JSON: ", 0), 0u) << error;
}

TEST_F(RecordTest, MissingFileGivesNone) {
    std::string error;
    EXPECT_FALSE(LoadRecord<Catalogue>("Config/Nothing", &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
    EXPECT_FALSE(LoadRecord<Catalogue>("Config/Nothing"));
}

TEST_F(RecordTest, EveryJsonErrorIsReportedWithItsPlaceNotThrown) {
    std::string deep = std::string(JsonText::kMaxDepth + 1, '[') + std::string(JsonText::kMaxDepth + 1, ']');
    const struct {
        const char* name;
        std::string text;
        std::string starts; // after the file name
        const char* says;
    } cases[] = {
        {"huge", "{\"version\": 1,\n \"items\": [{\"scale\": 1e999}]}",
         ":2:22: invalid JSON: ", "number overflow"},
        {"deep", "{\"items\": " + deep + "}",
         ":1:" + std::to_string(10 + JsonText::kMaxDepth) + ": invalid JSON: ", "nested deeper than"},
        {"empty", "", ":1:1: invalid JSON: ", "unexpected end of input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = Write("Config/Bad.json", c.text);
        std::string error;
        EXPECT_FALSE(LoadRecord<Catalogue>("Config/Bad", &error));
        EXPECT_EQ(error.rfind(file + c.starts, 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Nesting at the limit is still content.
    std::string fine = std::string(JsonText::kMaxDepth - 1, '[') + std::string(JsonText::kMaxDepth - 1, ']');
    // The outer object adds one level to the kMaxDepth - 1 arrays, which makes exactly kMaxDepth.
    EXPECT_TRUE(ParseRecord<Catalogue>("{\"comment\": " + fine + "}", "inline"));
}
