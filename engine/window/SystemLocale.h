#pragma once

#include <string>

namespace engine {

// The OS language, named as the device reports it to the game ("English", "Japanese",
// "ChineseSimplified", "ChineseTraditional", ..., "Unknown").
struct SystemLocale {
    // From SDL's preferred locales (LANG and LANGUAGE); English when none is set.
    static std::string Current();
    // An ISO 639 language code and optional country ("zh", "TW").
    static std::string LanguageName(const std::string& language, const std::string& country);
};

} // namespace engine
