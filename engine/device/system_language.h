#pragma once
// The system language as the game numbers languages (0 Afrikaans ... 10 English ... 40 Chinese
// Simplified, 41 Chinese Traditional), from LC_ALL, LC_MESSAGES or LANG (the first one set, as
// POSIX orders them), or from a locale text given in the settings.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace LanguageNumber {
constexpr int Chinese = 6;
constexpr int English = 10;
constexpr int French = 14;
constexpr int ChineseSimplified = 40;
constexpr int ChineseTraditional = 41;
} // namespace LanguageNumber

// "fr_FR.UTF-8" -> 14, "zh_CN" -> 40, "zh_TW" -> 41, "zh" -> 6. "C", "POSIX", "" and languages the
// game does not list give English: the game has a text table for every listed language only.
int LanguageNumberForLocale(std::string_view locale);

// The locale text of the environment: the first non-empty of LC_ALL, LC_MESSAGES, LANG; "" if none.
// getenv is injectable for tests.
using EnvironmentLookup = std::function<const char*(const char*)>;
std::string SystemLocale(const EnvironmentLookup& getenv = {});

// The override when it is not empty, else the environment's locale, as a language number.
int SystemLanguageNumber(std::string_view overrideLocale, const EnvironmentLookup& getenv = {});

} // namespace engine
