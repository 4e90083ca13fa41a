/*
 * Turns the system's first preferred locale into a language name. Current reads the locale from
 * SDL and hands its codes to LanguageName, which can also be called alone. An absent locale yields
 * "English", while a code the table lacks yields "Unknown".
 */
#include "engine/window/SystemLocale.h"

#include <SDL.h>
#include <map>

namespace engine {

// Codes must match the table's lower case exactly. Several may share a name, as "nb", "nn" and
// "no" do.
std::string SystemLocale::LanguageName(const std::string& language, const std::string& country) {
    static const std::map<std::string, std::string> names{
        {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
        {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
        {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
        {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
        {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
        {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    // Without a country, or with one such as "CN", the answer is ChineseSimplified; "zh" with "HK"
    // gives ChineseTraditional.
    if (language == "zh") {
        // The locale carries no script, so the regions that write Traditional Chinese decide it.
        return country == "TW" || country == "HK" || country == "MO" ? "ChineseTraditional"
                                                                     : "ChineseSimplified";
    }
    auto it = names.find(language);
    return it == names.end() ? "Unknown" : it->second;
}

std::string SystemLocale::Current() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "English";
    if (locales && locales[0].language) {
        std::string language = locales[0].language;
        // "C" and "POSIX" name no language, so the English default stands.
        if (language != "C" && language != "POSIX")
            name = LanguageName(language, locales[0].country ? locales[0].country : "");
    }
    // SDL returns the list and its strings as one allocation; the language was copied above, so
    // nothing still points into it.
    SDL_free(locales);
    return name;
}

} // namespace engine
