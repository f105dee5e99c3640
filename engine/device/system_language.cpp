/*
 * Turns a locale text into the game's language number: the encoding is cut off, the rest is
 * lowered, and the part before the first "_" or "-" is looked up in a table. Chinese is decided by
 * script and region instead. The text comes from the override or, without one, from the
 * environment. There is no failure result, as whatever finds no match ends as English.
 */
#include "engine/device/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Codes must be lower case, since they are compared with lowered text. Several may share a number:
// "hr", "sr", "bs" and "sh" all give 31.
struct LanguageCode {
    std::string_view code;
    int number;
};

// ISO 639 codes (and the old ones some systems still use) to the game's language numbers.
constexpr LanguageCode kCodes[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},  {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15},
    {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21},
    {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25}, {"nb", 26}, {"nn", 26}, {"no", 26}, {"pl", 27},
    {"pt", 28}, {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32},
    {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 may have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int ChineseNumber(std::string_view rest) {
    // rest: what follows "zh", e.g. "_cn", "-hant-tw", "_tw", "" (lower case).
    if (rest.find("hant") != std::string_view::npos) return LanguageNumber::ChineseTraditional;
    // The script is tested before the region, so "zh_Hans_HK" gives 40 although "zh_HK" gives 41.
    if (rest.find("hans") != std::string_view::npos) return LanguageNumber::ChineseSimplified;
    // The region is the last two letters, and a length of three makes room for the separator
    // before it.
    for (std::string_view region : {"tw", "hk", "mo"})
        if (rest.size() >= 3 && rest.substr(rest.size() - 2) == region) return LanguageNumber::ChineseTraditional;
    for (std::string_view region : {"cn", "sg"})
        if (rest.size() >= 3 && rest.substr(rest.size() - 2) == region) return LanguageNumber::ChineseSimplified;
    // Neither script nor known region: "zh" and "zh_MY" both give 6.
    return LanguageNumber::Chinese;
}

} // namespace

int LanguageNumberForLocale(std::string_view locale) {
    // Drop the encoding and the modifier: "fr_FR.UTF-8@euro" -> "fr_FR".
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::string lower = Lower(locale);
    // Without a separator the find gives npos and the whole text is the language.
    const std::string language = lower.substr(0, lower.find_first_of("_-"));
    if (language == "zh") return ChineseNumber(std::string_view(lower).substr(2));
    for (const auto& entry : kCodes)
        if (entry.code == language) return entry.number;
    return LanguageNumber::English;
}

std::string SystemLocale(const EnvironmentLookup& getenv) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv ? getenv(name) : std::getenv(name);
        // A variable that is set but empty is passed over like an unset one.
        if (value && *value) return value;
    }
    return {};
}

int SystemLanguageNumber(std::string_view overrideLocale, const EnvironmentLookup& getenv) {
    // An override the table does not list gives English; the environment is not asked then.
    if (!overrideLocale.empty()) return LanguageNumberForLocale(overrideLocale);
    return LanguageNumberForLocale(SystemLocale(getenv));
}

} // namespace engine
