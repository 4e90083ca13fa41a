/*
 * Checks how a language and country code become a language name, and how that name follows from
 * the process environment.
 */
#include "engine/window/SystemLocale.h"

#include <cstdlib>
#include <gtest/gtest.h>

using engine::SystemLocale;

namespace {

TEST(SystemLocaleTest, NamesLanguagesAsTheDeviceReportsThem) {
    struct Case {
        const char *language, *country, *name;
    };
    // The country decides only between the two Chinese names here: TW, HK and MO give the
    // traditional one, CN or none the simplified.
    const Case cases[] = {
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"zh", "MO", "ChineseTraditional"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "", "ChineseSimplified"},
        {"ja", "JP", "Japanese"},
        {"ar", "EG", "Arabic"},
        {"pt", "BR", "Portuguese"},
        {"ko", "", "Korean"},
        {"tr", "TR", "Turkish"},
        {"xx", "", "Unknown"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemLocale::LanguageName(c.language, c.country), c.name) << c.language;
}

TEST(SystemLocaleTest, ReadsTheLocaleOfTheEnvironment) {
    // These three normally outrank LANG, so a value inherited from the shell could hide what the
    // test sets.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(SystemLocale::Current(), "ChineseTraditional");
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemLocale::Current(), "Russian");
    setenv("LANG", "C", 1);
    EXPECT_EQ(SystemLocale::Current(), "English") << "no language set";
    unsetenv("LANG");
}

} // namespace
