/*
 * Checks how a locale name becomes the game's language number and which source supplies that name.
 * The environment is read through a lookup function passed in, so a map can replace the real
 * variables. A name that is empty or not recognised gives 10, the same number as English.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

#include <map>

using engine::LanguageNumberForLocale;

TEST(SystemLanguage, LocalesMapToTheGamesLanguageNumbers) {
    // For Chinese the script counts before the region: zh-Hant-CN gives 41 although zh_CN gives
    // 40, and bare zh gives 6. Encoding and @ suffixes do not matter, nor does letter case.
    struct Case {
        const char* locale;
        int number;
    } cases[] = {
        {"fr_FR.UTF-8", 14},  {"zh_CN", 40},     {"zh_CN.UTF-8", 40}, {"zh_SG", 40},    {"zh-Hans", 40},
        {"zh_TW.Big5", 41},   {"zh_HK", 41},     {"zh-Hant-CN", 41},  {"zh", 6},        {"en_US.UTF-8", 10},
        {"de_DE@euro", 15},   {"ja_JP", 22},     {"ko_KR", 23},       {"pt_BR", 28},    {"es_MX", 34},
        {"nb_NO", 26},        {"he_IL", 17},     {"iw", 17},          {"sr_RS@latin", 31}, {"uk_UA", 38},
        {"vi_VN", 39},        {"af_ZA", 0},      {"ar_EG", 1},        {"RU_ru", 30},    {"C", 10},
        {"POSIX", 10},        {"", 10},          {"xx_YY", 10},       {"tlh", 10},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageNumberForLocale(c.locale), c.number) << c.locale;
}

TEST(SystemLanguage, EnvironmentOrderIsLcAllThenLcMessagesThenLangAndTheSettingOverrides) {
    std::map<std::string, std::string> env;
    // Returns null for an unset name, as getenv does. The pointer refers to the string inside the
    // map, so it is good only until that entry changes.
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::SystemLanguageNumber("", lookup), 10);
    env["LANG"] = "de_DE.UTF-8";
    EXPECT_EQ(engine::SystemLanguageNumber("", lookup), 15);
    env["LC_MESSAGES"] = "fr_FR.UTF-8";
    EXPECT_EQ(engine::SystemLanguageNumber("", lookup), 14);
    env["LC_ALL"] = "";
    EXPECT_EQ(engine::SystemLanguageNumber("", lookup), 14); // empty counts as unset
    env["LC_ALL"] = "zh_TW.UTF-8";
    EXPECT_EQ(engine::SystemLanguageNumber("", lookup), 41);
    EXPECT_EQ(engine::SystemLocale(lookup), "zh_TW.UTF-8");
    // The override wins even though LC_ALL is still set to zh_TW.
    EXPECT_EQ(engine::SystemLanguageNumber("zh_CN", lookup), 40);
}
