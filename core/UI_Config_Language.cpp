/*
 * Chooses the language, loads its key=value file into the root's table and serves texts from it.
 * SetLang stores the choice, has LoadLang read it back from the profile, then refreshes the
 * registered text nodes, and that order matters because each step uses the result of the one
 * before. Lookups go through GetTxt, which answers an empty text when there is no root or no such
 * key.
 */
#include "core/GameTools.h"
#include "core/StaticData.h"
#include "core/TextNode.h"
#include "core/UI_Config.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Text.h"
#include "profile/UserData.h"

#include <utility>

// LoadLang builds the file path from these names, so changing one changes which file is read.
const char* UI_Config::LangName(Lang lang) {
    switch (lang) {
    case Lang::Chinese:
        return "Chinese";
    case Lang::English:
        return "English";
    case Lang::TraditionalChinese:
        return "TraditionalChinese";
    case Lang::Spanish:
        return "Spanish";
    case Lang::Portuguese:
        return "Portuguese";
    case Lang::Russian:
        return "Russian";
    case Lang::Japanese:
        return "Japanese";
    case Lang::Arabic:
        return "Arabic";
    case Lang::Turkish:
        return "Turkish";
    case Lang::German:
        return "German";
    case Lang::French:
        return "French";
    case Lang::Italian:
        return "Italian";
    }
    return "";
}

// The match is exact and case-sensitive; a name not in the table gets the configured default.
UI_Config::Lang UI_Config::DeviceLanguageToLang(const std::string& deviceLanguage) {
    // Traditional Chinese has a file but no device maps to it.
    static const std::pair<const char*, Lang> table[] = {
        {"Arabic", Lang::Arabic},   {"Chinese", Lang::Chinese},   {"ChineseSimplified", Lang::Chinese},
        {"English", Lang::English}, {"French", Lang::French},     {"German", Lang::German},
        {"Italian", Lang::Italian}, {"Japanese", Lang::Japanese}, {"Portuguese", Lang::Portuguese},
        {"Russian", Lang::Russian}, {"Spanish", Lang::Spanish},   {"Turkish", Lang::Turkish},
    };
    for (const auto& [name, lang] : table)
        if (deviceLanguage == name) return lang;
    return static_cast<Lang>(StaticData::defaultLang);
}

engine::Script UI_Config::ScriptOf(Lang lang) {
    switch (lang) {
    case Lang::Arabic:
        return engine::Script::Arabic;
    case Lang::Japanese:
        return engine::Script::Japanese;
    case Lang::Chinese:
        return engine::Script::SimplifiedChinese;
    case Lang::TraditionalChinese:
        return engine::Script::TraditionalChinese;
    // Every other language, Russian and Turkish included, is drawn as Latin.
    default:
        return engine::Script::Latin;
    }
}

void UI_Config::SetLang(int _lang) {
    UserData::SetLang(_lang);
    if (_instance) _instance->LoadLang();
    // A node whose object is gone leaves an empty handle, which is skipped.
    for (auto& node : textnodes)
        if (node) node->UpdateText();
}

void UI_Config::LoadLang() {
    int lang = UserData::GetLang();
    // Checked before the casts below, so the stored number is known to name one of the enum's
    // values, 0 to 11.
    if (lang < 0 || lang >= kLangCount) {
        engine::Log::Warning("language: no language " + std::to_string(lang) + "; table left as it was");
        return;
    }
    engine::TextScript::Set(ScriptOf(static_cast<Lang>(lang)));
    const std::string path = std::string("Language/") + LangName(static_cast<Lang>(lang));
    std::optional<std::string> text = GameTools::readTxt(path);
    if (!text) {
        engine::Log::Warning("language: " + path + " is missing; table left as it was");
        return;
    }
    // Entries are merged into the table without clearing it, so a key the new file lacks keeps the
    // text it had.
    ReadLangTable(*text, path, langtxt);
}

void UI_Config::ReadLangTable(const std::string& text, const std::string& path,
                              std::map<std::string, std::string>& table) {
    size_t start = 0;
    // A newline ends a line; one at the end of the file starts none.
    for (int lineNo = 1; start < text.size(); ++lineNo) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        size_t eq = line.find('=');
        // The first "=" splits the line, so "a=b=c" stores "b=c" under "a". Nothing is trimmed, a
        // repeated key takes its last line, and a blank line is warned about too.
        if (eq == std::string::npos)
            engine::Log::Warning("language: " + path + " line " + std::to_string(lineNo) +
                                 " has no \"=\"; skipped");
        else
            table[line.substr(0, eq)] = line.substr(eq + 1);
        start = end + 1;
    }
}

std::string UI_Config::GetTxt(const std::string& key) {
    if (!_instance) return "";
    auto it = _instance->langtxt.find(key);
    return it == _instance->langtxt.end() ? std::string() : it->second;
}

std::string UI_Config::GetLabelTxt(const std::string& key) {
    // Works on a copy, so the table keeps its "-".
    std::string text = GetTxt(key);
    for (char& c : text)
        if (c == '-') c = '\n';
    return text;
}

void UI_Config::GetText(engine::Text* label, const std::string& data) {
    if (!label) return;
    // Dashes are turned into breaks before the data goes in, so a "-" inside data, as in "-5",
    // stays a minus.
    std::string text = GetLabelTxt(label->gameObject()->name());
    // Stepping past the inserted data keeps a "%n" within it from being replaced again, which
    // would never end.
    for (size_t at = 0; (at = text.find("%n", at)) != std::string::npos; at += data.size())
        text.replace(at, 2, data);
    label->SetText(text);
}
