/*
 * Loads the game's configs, pictures, templates, scenes and language files and gathers what is
 * wrong with them into one list, going on after a problem where the remaining data can still be
 * judged. `Checker::Run` hands each config that loads to its own check, and the checks report
 * through `Add`. The model check comes first because it fills the set of model ids that the level
 * checks look up. The language check compares the files with one another and with the keys that
 * code and scenes use. `ContentChecker::Check` adds the tuning issues, and `ContentChecker::Run`
 * prints the list and turns it into an exit status.
 */
#include "core/ContentChecker.h"

#include "core/HandConfig.h"
#include "core/LevelConfig.h"
#include "core/LevelLimits.h"
#include "core/ModelConfig.h"
#include "core/NameConfig.h"
#include "core/ShopConfig.h"
#include "core/SignInConfig.h"
#include "core/StaticData.h"
#include "core/TuningOverride.h"
#include "core/UI_Config.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/Template.h"
#include "engine/services/Settings.h"
#include "engine/services/Store.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>

namespace fs = std::filesystem;

namespace {

// How many loading tips the loading panel draws from.
constexpr int kLoadingTips = 10;
// Award kinds: gold, energy, hint, clock freeze, magnet, extra time.
constexpr int kAwardKinds = 6;
const std::string kMainScene = "Scenes/Main";

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF included); npos when the text is valid.
size_t FirstBadUtf8(const std::string& text) {
    // Each turn takes one whole sequence, and a broken one is reported at its lead byte, even when
    // a later byte is at fault.
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // `n` is the number of bytes that must follow the lead byte, read from its high bits. 4
        // marks a byte that can't start a sequence, such as a stray continuation byte. The test
        // below also catches a sequence cut off by the end of the text, before the inner loop
        // reads past it.
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
        if (n == 4 || text.size() - i <= n) return i;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        unsigned long cp = n == 0 ? c : c & (0x3Fu >> n);
        for (size_t k = 1; k <= n; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return i;
            cp = (cp << 6) | (next & 0x3Fu);
        }
        // The least code point that needs each length. C0 80 decodes to 0, below 0x80, so it is an
        // overlong form and refused.
        constexpr unsigned long kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += n + 1;
    }
    return std::string::npos;
}

// One pass over the content. A `Checker` is meant for a single `Run`: `issues` and `modelIds_`
// only grow, so a second run would report every model id as used twice.
class Checker {
public:
    std::vector<ContentIssue> issues;

    void Add(const std::string& file, const std::string& record, const std::string& field,
             const std::string& message) {
        issues.push_back({file, record, field, message});
    }

    // A record that fails to load becomes one issue on the file as a whole, and the empty result
    // lets the caller skip the checks that need it.
    template <class T> std::optional<T> Load(const std::string& path) {
        std::string error;
        std::optional<T> record = engine::LoadRecord<T>(path, &error);
        if (!record) Add(path, "", "", error);
        return record;
    }

    void Run() {
        auto models = Load<ModelConfig>(StaticData::ModelUrl);
        if (models) CheckModels(*models);
        // The levels are loaded even when the models failed, so a level file that can't be read is
        // still reported. Their contents are checked only with the models at hand, or every id
        // would look unknown.
        if (auto levels = Load<LevelConfig>(StaticData::LevelUrl); levels && models)
            CheckLevels(*levels, *models);
        if (auto shop = Load<ShopConfig>(StaticData::ShopUrl)) CheckShop(*shop);
        if (auto signIn = Load<SignInConfig>(StaticData::SignInUrl)) CheckSignIn(*signIn);
        if (auto names = Load<NameConfig>(StaticData::NameUrl)) CheckNames(*names);
        if (auto hands = Load<HandConfig>(StaticData::HandUrl)) CheckHands(*hands);
        CheckLanguages();
        // An empty string from this check and the store's means there is nothing to report.
        if (std::string problem = engine::Settings::Check(); !problem.empty())
            Add("Config/Settings", "", "", problem);
        if (std::string problem = engine::Store::Check(); !problem.empty())
            Add("Config/Store", "", "", problem);
        if (!engine::Resources::Exists(kMainScene, ".json"))
            Add(kMainScene, "", "", "the main scene is missing");
    }

private:
    // Model kinds.
    std::set<int> modelIds_;

    void CheckSprite(const std::string& file, const std::string& record, const std::string& field,
                     const std::string& path) {
        // A missing picture and one that doesn't decode get different messages, and a missing one
        // isn't loaded at all.
        if (!engine::Resources::Exists(path, ".png"))
            Add(file, record, field, "picture \"" + path + "\" is missing");
        else if (!engine::Sprite::Load(path))
            Add(file, record, field, "picture \"" + path + "\" is not a readable PNG");
    }

    void CheckModels(const ModelConfig& config) {
        const std::string& file = StaticData::ModelUrl;
        if (config.model.empty()) Add(file, "", "model", "no model kinds");
        for (size_t i = 0; i < config.model.size(); ++i) {
            const ModelData& m = config.model[i];
            std::string record = "model[" + std::to_string(i) + "] (id " + std::to_string(m.id) + ")";
            // A repeated id is reported, but the record's picture and template are still checked.
            // The set holds distinct ids, so its size is the number of kinds a level can ask for.
            if (!modelIds_.insert(m.id).second)
                Add(file, record, "id", "id " + std::to_string(m.id) + " is used twice");
            CheckSprite(file, record, "sprite", m.sprite);
            std::string error;
            if (!engine::Resources::Exists(m.prefab, ".json"))
                Add(file, record, "prefab", "template \"" + m.prefab + "\" is missing");
            else if (!engine::Template::Load(m.prefab, &error))
                Add(file, record, "prefab", error);
        }
    }

    // Levels.
    static std::optional<std::vector<int>> SplitNumbers(const std::string& text) {
        // Reads "3/0/12" as 3, 0, 12. One bad entry refuses the whole text. Empty text and a
        // trailing "/" each yield an empty entry, so both are refused too.
        std::vector<int> numbers;
        size_t start = 0;
        while (true) {
            size_t end = text.find('/', start);
            std::string entry =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Where the digits begin: 1 after a minus sign, otherwise 0. A lone "-" gets 0 and
            // then fails the digit test.
            size_t digits = entry.size() > 1 && entry[0] == '-' ? 1 : 0;
            // The limit of nine characters keeps the value at 999999999 or less, so `std::stoi`
            // can't overflow an int and throw.
            if (entry.size() == digits || entry.size() > 9 ||
                !std::all_of(entry.begin() + static_cast<long>(digits), entry.end(),
                             [](char c) { return c >= '0' && c <= '9'; }))
                return std::nullopt;
            numbers.push_back(std::stoi(entry));
            if (end == std::string::npos) return numbers;
            start = end + 1;
        }
    }

    // Two pairs of parallel lists: the count at an index of `modelNums` belongs to the id at that
    // index of `modelIDs`, and likewise for the targets.
    struct LevelLists {
        std::vector<int> modelIDs, modelNums, targetIDs, targetNums;
    };

    // Gives no lists if any of the four can't be parsed. Lists of unequal length are reported but
    // still returned, so the caller can check the ids and counts on their own.
    std::optional<LevelLists> ReadLists(const LevelData& d, const std::string& record) {
        const std::string& file = StaticData::LevelUrl;
        LevelLists lists;
        bool ok = true;
        auto read = [&](const char* field, const std::string& text, std::vector<int>& out) {
            if (auto numbers = SplitNumbers(text))
                out = *numbers;
            else {
                Add(file, record, field, "\"" + text + "\" is not a \"/\" list of decimal integers");
                ok = false;
            }
        };
        // All four are read before `ok` is looked at, so one run shows every malformed list of the
        // record.
        read("modelIDs", d.modelIDs, lists.modelIDs);
        read("modelNums", d.modelNums, lists.modelNums);
        read("targetIDs", d.targetIDs, lists.targetIDs);
        read("targetNums", d.targetNums, lists.targetNums);
        if (!ok) return std::nullopt;
        if (lists.modelIDs.size() != lists.modelNums.size())
            Add(file, record, "modelNums",
                std::to_string(lists.modelNums.size()) + " entries for " +
                    std::to_string(lists.modelIDs.size()) + " modelIDs");
        if (lists.targetIDs.size() != lists.targetNums.size())
            Add(file, record, "targetNums",
                std::to_string(lists.targetNums.size()) + " entries for " +
                    std::to_string(lists.targetIDs.size()) + " targetIDs");
        return lists;
    }

    // The two tests are independent. With no model 5 in the file, "5/5" gives three issues:
    // unknown twice and listed twice once.
    void CheckIds(const std::string& record, const char* field, const std::vector<int>& ids) {
        std::set<int> seen;
        for (int id : ids) {
            if (!modelIds_.count(id))
                Add(StaticData::LevelUrl, record, field,
                    "model id " + std::to_string(id) + " is not in the model file");
            if (!seen.insert(id).second)
                Add(StaticData::LevelUrl, record, field,
                    "model id " + std::to_string(id) + " is listed twice");
        }
    }

    void CheckCounts(const std::string& record, const char* field, const std::vector<int>& counts,
                     int least) {
        for (int n : counts)
            if (n < least)
                Add(StaticData::LevelUrl, record, field,
                    "count " + std::to_string(n) + " is below " + std::to_string(least));
    }

    // Adds in 64 bits and then limits the total to 0 through 2^30, so the cast to int can't change
    // the value.
    static int Sum(const std::vector<int>& v) {
        long long s = 0;
        for (int x : v)
            s += x;
        return static_cast<int>(std::clamp<long long>(s, 0, 1 << 30));
    }

    // Goes from the simple fields to the rules that depend on several lists, and leaves early
    // where the later rules would make no sense. The model check must have run before, since
    // `modelIds_` is read here.
    void CheckLevel(const LevelData& d, const std::string& record, const ModelConfig& models) {
        const std::string& file = StaticData::LevelUrl;
        if (d.levelTime < 1) Add(file, record, "levelTime", "the clock must start above 0");
        if (d.modelScale <= 0) Add(file, record, "modelScale", "models need a scale above 0");
        // Type 4 is judged by its number of kinds and the level limits alone. It returns before
        // the grid size and the lists, which are therefore not checked for it. With 12 distinct
        // ids in the model file, `modelTypes` may be 1 to 12.
        if (d.type == 4) {
            if (auto breach = LevelLimits::Check(d, {}, {}))
                Add(file, record, breach->field, breach->message + "; the game refuses this level");
            if (d.modelTypes < 1 || d.modelTypes > static_cast<int>(modelIds_.size()))
                Add(file, record, "modelTypes",
                    std::to_string(d.modelTypes) + " kinds asked, the model file has " +
                        std::to_string(modelIds_.size()));
            return;
        }
        if (d.modelRow < 1) Add(file, record, "modelRow", "the grid needs at least one row");
        if (d.modelCol < 1) Add(file, record, "modelCol", "the grid needs at least one column");
        std::optional<LevelLists> lists = ReadLists(d, record);
        // `ReadLists` has already reported the malformed text, so there is nothing to add.
        if (!lists) return;
        if (auto breach = LevelLimits::Check(d, lists->modelNums, lists->targetNums)) {
            // The game refuses such a level, so nothing else about it matters.
            Add(file, record, breach->field, breach->message + "; the game refuses this level");
            return;
        }
        CheckIds(record, "modelIDs", lists->modelIDs);
        CheckIds(record, "targetIDs", lists->targetIDs);
        // These types need at least 1 of each target, the others may have 0. The flag also keeps
        // them out of the grid check at the end, which is about drawn counts.
        bool listed = d.type == 0 || d.type == 10 || d.type == 1;
        CheckCounts(record, "modelNums", lists->modelNums, 0);
        CheckCounts(record, "targetNums", lists->targetNums, listed ? 1 : 0);
        if (d.type == 0 || d.type == 10)
            for (int id : lists->targetIDs)
                if (std::find(lists->modelIDs.begin(), lists->modelIDs.end(), id) != lists->modelIDs.end())
                    Add(file, record, "modelIDs",
                        "model id " + std::to_string(id) +
                            " is wanted and also a filler that cannot be picked");
        if (d.type == 1) {
            // For type 1 the heap is filled from the kinds that aren't targets, so at least one
            // kind of the model file must be absent from `targetIDs`.
            bool unwanted = std::any_of(models.model.begin(), models.model.end(), [&](const ModelData& m) {
                return std::find(lists->targetIDs.begin(), lists->targetIDs.end(), m.id) ==
                       lists->targetIDs.end();
            });
            if (!unwanted)
                Add(file, record, "targetIDs", "every model kind is wanted, none is left to fill the heap");
        }
        // The test for an empty list also protects the division by `n` below.
        if (listed || lists->modelIDs.empty()) return;
        // The counts are drawn again around the mean, up to twice it, so the grid must hold the
        // largest draw.
        int n = static_cast<int>(lists->modelIDs.size());
        int s = Sum(lists->modelNums), t = Sum(lists->targetNums), c = s / n;
        // One kind is taken at the mean and the other `n - 1` at their largest draw. With
        // `modelNums` 4/6/8 the mean is 18 / 3 = 6, and with a `modelNumProportion` of 1 the most
        // is 6 + 2 * 12 = 30. The targets must then add up to at least 12. The mean is cut to a
        // whole number, so a sum of 19 gives 6 as well.
        long long most =
            c + static_cast<long long>(n - 1) * static_cast<int>((1 + StaticData::modelNumProportion) * c);
        if (s + t < most)
            Add(file, record, "targetNums",
                "the grid holds " + std::to_string(s + t) + " models but the drawn counts can reach " +
                    std::to_string(most));
    }

    // The level numbers must be exactly 1 to the number of records, in any order. Records numbered
    // 1, 2, 2 give two issues: `levels[2]` repeats `levels[1]`, and level 3 has no record.
    void CheckLevels(const LevelConfig& config, const ModelConfig& models) {
        const std::string& file = StaticData::LevelUrl;
        const int count = static_cast<int>(config.levels.size());
        if (count == 0) Add(file, "", "levels", "no levels");
        std::map<int, size_t> first;
        for (size_t i = 0; i < config.levels.size(); ++i) {
            const LevelData& d = config.levels[i];
            std::string record = "levels[" + std::to_string(i) + "] (level " + std::to_string(d.level) + ")";
            // A number out of range isn't entered in `first`, so it can't hide a gap. On a
            // duplicate `emplace` keeps the earlier index, which the message then names.
            if (d.level < 1 || d.level > count)
                Add(file, record, "level", "level numbers run from 1 to " + std::to_string(count));
            else if (auto [it, fresh] = first.emplace(d.level, i); !fresh)
                Add(file, record, "level",
                    "level " + std::to_string(d.level) + " is already levels[" + std::to_string(it->second) +
                        "]");
            // A record with a wrong number still has its contents checked.
            CheckLevel(d, record, models);
        }
        for (int level = 1; level <= count; ++level)
            if (!first.count(level)) Add(file, "", "levels", "no record for level " + std::to_string(level));
    }

    // Shop, sign-in, names and avatars.
    void CheckAwards(const std::string& file, const std::string& record, const char* typesField,
                     const std::vector<int>& types, const char* numsField,
                     const std::vector<std::string>& nums) {
        // Kinds run from 0 to `kAwardKinds - 1`. `types` and `nums` are parallel, one amount for
        // each kind.
        for (int t : types)
            if (t < 0 || t >= kAwardKinds)
                Add(file, record, typesField, "award kind " + std::to_string(t) + " is unknown");
        if (nums.size() != types.size())
            Add(file, record, numsField,
                std::to_string(nums.size()) + " amounts for " + std::to_string(types.size()) +
                    " award kinds");
        for (const std::string& n : nums)
            if (!SplitNumbers(n) || n.find('/') != std::string::npos)
                Add(file, record, numsField, "amount \"" + n + "\" is not a decimal integer");
    }

    void CheckShop(const ShopConfig& config) {
        auto list = [&](const char* name, const std::vector<ShopData>& offers) {
            // The record is named after its list and index, such as "freegold[0]", so offers of
            // the two lists can be told apart.
            for (size_t i = 0; i < offers.size(); ++i)
                CheckAwards(StaticData::ShopUrl, std::string(name) + "[" + std::to_string(i) + "]",
                            "itemTypes", offers[i].itemTypes, "itemNums", offers[i].itemNums);
        };
        list("freejewel", config.freejewel);
        list("freegold", config.freegold);
    }

    void CheckSignIn(const SignInConfig& config) {
        std::set<int> ids;
        for (size_t i = 0; i < config.signin.size(); ++i) {
            const SignInData& d = config.signin[i];
            std::string record = "signin[" + std::to_string(i) + "] (id " + std::to_string(d.id) + ")";
            if (!ids.insert(d.id).second) Add(StaticData::SignInUrl, record, "id", "id is used twice");
            CheckAwards(StaticData::SignInUrl, record, "itemType", d.itemType, "num", d.num);
        }
    }

    void CheckNames(const NameConfig& config) {
        if (config.names.empty()) Add(StaticData::NameUrl, "", "names", "no names to draw from");
        for (size_t i = 0; i < config.names.size(); ++i)
            if (config.names[i].name.empty())
                Add(StaticData::NameUrl, "names[" + std::to_string(i) + "]", "name", "empty name");
    }

    void CheckHands(const HandConfig& config) {
        if (config.hands.empty()) Add(StaticData::HandUrl, "", "hands", "no avatars to draw from");
        for (size_t i = 0; i < config.hands.size(); ++i)
            CheckSprite(StaticData::HandUrl, "hands[" + std::to_string(i) + "]", "sprite",
                        config.hands[i].sprite);
    }

    // Language files.
    std::vector<std::string> SceneKeys() {
        // Collects the names of scene and template objects that carry a text node, because
        // `CheckLanguages` expects such a name to be a language key. The result may hold a name
        // several times; the caller's set merges them.
        std::vector<std::string> keys;
        fs::path root = engine::Resources::Root();
        std::error_code ec;
        auto collect = [&](const fs::path& folder, bool scenes) {
            // A folder that doesn't exist adds no keys and no issue.
            if (!fs::is_directory(folder, ec)) return;
            for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
                if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
                // Turns the file into a resource path: relative to the root, without the extension
                // and with forward slashes on every platform, as in "Prefabs/Panel".
                std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
                for (const char* type : {"TextNode", "TextNode_2"}) {
                    std::string error;
                    std::optional<std::vector<std::string>> names;
                    if (scenes)
                        names = engine::SceneFile::ObjectNamesWith(path, type, &error);
                    else if (auto t = engine::Template::Load(path, &error))
                        names = t->ObjectNamesWith(type);
                    if (!names) {
                        Add(path, "", "", error);
                        // The second node type would fail on the same file for the same reason, so
                        // it is reported once.
                        break;
                    }
                    keys.insert(keys.end(), names->begin(), names->end());
                }
            }
        };
        collect(root / "Scenes", true);
        collect(root / "Prefabs", false);
        return keys;
    }

    void CheckLanguages() {
        // Works in two passes: first the keys of each language file are gathered, then each file
        // is compared with the union of all wanted keys. The union has to be complete before the
        // comparison starts.
        std::map<std::string, std::set<std::string>> defined;
        for (int lang = 0; lang < UI_Config::kLangCount; ++lang) {
            std::string file =
                std::string("Language/") + UI_Config::LangName(static_cast<UI_Config::Lang>(lang));
            std::optional<std::string> text = engine::Resources::LoadText(file);
            if (!text) {
                Add(file, "", "", "language file is missing");
                continue;
            }
            // Makes the file's entry before any line is read, so an empty file still takes part in
            // the comparison and is told every key it lacks. A missing file has no entry and gets
            // only the one issue above.
            std::set<std::string>& keys = defined[file];
            if (size_t bad = FirstBadUtf8(*text); bad != std::string::npos) {
                // The line number is one more than the newlines before the bad byte. Only the
                // first bad sequence of a file is reported, and its lines are still parsed.
                long line = 1 + std::count(text->begin(), text->begin() + static_cast<long>(bad), '\n');
                Add(file, "line " + std::to_string(line), "",
                    "not valid UTF-8 (byte " + std::to_string(bad) + ")");
            }
            size_t start = 0;
            // A newline ends a line; one at the end of the file starts none.
            for (int line = 1; start < text->size(); ++line) {
                // Without a final newline `find` gives npos, and the `min` turns that into the end
                // of the text. For "a=1\nb=2\n" the start reaches 8, the size, after the second
                // line, so no empty third line is reported.
                size_t end = std::min(text->find('\n', start), text->size());
                std::string entry = text->substr(start, end - start);
                std::string where = "line " + std::to_string(line);
                // The first "=" ends the key, so the text after it may contain more of them.
                size_t eq = entry.find('=');
                if (entry.find('\r') != std::string::npos)
                    Add(file, where, "", "carriage return, which would end up in the text");
                if (eq == std::string::npos || eq == 0)
                    Add(file, where, "", entry.empty() ? "empty line" : "no key before \"=\"");
                else if (!keys.insert(entry.substr(0, eq)).second)
                    Add(file, where, entry.substr(0, eq), "key defined twice; the later line wins");
                start = end + 1;
            }
        }
        std::set<std::string> wanted;
        for (const std::string& key : ContentChecker::CodeTextKeys())
            wanted.insert(key);
        for (const std::string& key : SceneKeys())
            wanted.insert(key);
        // A key found in one language is wanted in all, so a text added to a single file shows up
        // as missing in the others.
        for (const auto& [file, keys] : defined)
            wanted.insert(keys.begin(), keys.end());
        for (const auto& [file, keys] : defined)
            for (const std::string& key : wanted)
                if (!keys.count(key)) Add(file, "", key, "key is not defined");
    }
};

} // namespace

// Joins the parts with ": " and leaves out an empty record or field, as in "Scenes/Main: the main
// scene is missing".
std::string ContentIssue::ToString() const {
    std::string s = file;
    if (!record.empty()) s += ": " + record;
    if (!field.empty()) s += ": " + field;
    return s + ": " + message;
}

// Lists keys that don't have to appear as object names in a scene. A key used by code but absent
// here is checked only if a scene, a template or one of the language files has it, so new ones
// belong in this list.
std::vector<std::string> ContentChecker::CodeTextKeys() {
    std::vector<std::string> keys = {"txt_unit_day",      "txt_unit_hour",       "txt_unit_minute",
                                     "txt_unit_second",   "txt_prompt_info_0",   "txt_prompt_info_1",
                                     "txt_prompt_info_2", "txt_prompt_info_100", "txt_lock_level",
                                     "txt_level"};
    for (int i = 0; i < kLoadingTips; ++i)
        keys.push_back("txt_loading_info_" + std::to_string(i));
    // The store's confirmation page and what it says after a cancel or a failure.
    for (const char* key : {"txt_store_confirm", "txt_prompt_info_200", "txt_prompt_info_201"})
        keys.push_back(key);
    // The titles of store products are language keys as well, so a new product needs its title in
    // every language.
    for (const engine::StoreProduct& product : engine::Store::Products())
        keys.push_back(product.title);
    return keys;
}

std::vector<ContentIssue> ContentChecker::Check() {
    Checker checker;
    checker.Run();
    for (ContentIssue& issue : TuningOverride::Check())
        checker.issues.push_back(std::move(issue));
    return checker.issues;
}

// Writes one line for each issue and then a summary. The result is 0 without issues and 1 with
// any, whatever their number, which suits a process exit status.
int ContentChecker::Run(std::ostream& out) {
    std::vector<ContentIssue> issues = Check();
    for (const ContentIssue& issue : issues)
        out << issue.ToString() << "\n";
    out << (issues.empty() ? "content: clean\n"
                           : "content: " + std::to_string(issues.size()) + " problems\n");
    return issues.empty() ? 0 : 1;
}
