#pragma once
// Typed access to the preferences store with the game's conventions: booleans stored as 1 and 0,
// integer lists as one comma-separated text ("3,17,3", duplicates kept, never empty), big integers
// as decimal text. Only GetBool and GetString write their default on a miss.
//
// A list text with pieces that are not decimal integers (a damaged or hand-edited store) is read
// leniently: the readable numbers are kept in order, the other pieces are skipped with one warning
// per key, and the stored text is left as it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/single_ton.h"

namespace WQ {

class PrefsData : public SingleTon<PrefsData> {
public:
    static int GetInt(std::string_view key, int defaultValue);
    static void SetInt(std::string_view key, int value);

    // True only when the stored integer is 1. A missing key stores the default first.
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    // A missing key stores the default first.
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetString(std::string_view key, std::string_view value);

    // A new list each call; empty (and nothing written) when the key is missing.
    static std::vector<int> GetIntList(std::string_view key);
    // Appends one number to the key's list (no duplicate check).
    static void SetIntList(std::string_view key, int value);
    // Removes every occurrence of the value; a list left empty removes the key.
    static void DeleteFormIntList(std::string_view key, int value);

    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloat(std::string_view key, float value);

    // A big integer as its normalised decimal text ("-12", "0"): the stored text, or the default
    // when the key is missing. None (logged) when the text is not a decimal integer.
    static std::optional<std::string> GetBigInt(std::string_view key, std::string_view defaultValue);
    // Stores the decimal text; a text that is not a decimal integer is refused and logged.
    static void SetBigInt(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void Delete(std::string_view key);

    // Parses a comma-separated list; pieces that are not 32-bit decimal integers are skipped and
    // counted in `skipped` when given.
    static std::vector<int> ParseIntList(std::string_view text, int* skipped = nullptr);

private:
    friend class WQ::SingleTon<PrefsData>;
    PrefsData() = default;
};

} // namespace WQ
