/*
 * Turns the typed values callers use into the integers, floats and texts the preference store
 * keeps, and back. No value is cached here: each accessor asks the store again. Integer lists are
 * read through one parser, but a number is added to the raw text and removed by rebuilding the
 * text from the parsed numbers. Big integers pass the same normaliser when read and when written.
 */
#include "state/prefs_data.h"

#include <charconv>

#include "engine/core/log.h"
#include "framework/platform/services.h"

namespace WQ {

namespace {

PreferenceStore& Store() { return Services::Preferences(); }

// Reduces a decimal text to one spelling: "+007" becomes "7" and "-012" becomes "-12". It works on
// characters, so the number may be longer than any integer type holds. Spaces and separators are
// refused.
std::optional<std::string> NormaliseBigInt(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Tested after the sign is cut off, so a lone "-" is refused instead of passing as zero.
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const std::size_t first = text.find_first_not_of('0');
    // Only zeros are left. Returning here drops the sign, so "-0" becomes "0", and keeps npos out
    // of the substr below, which would throw.
    if (first == std::string_view::npos) return std::string("0");
    std::string digits = negative ? "-" : "";
    digits.append(text.substr(first));
    return digits;
}

} // namespace

int PrefsData::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PrefsData::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

// The stored default counts as a real value from then on: a later call with another default gets
// the first one.
bool PrefsData::GetBool(std::string_view key, bool defaultValue) {
    if (!Store().HasKey(key)) {
        SetBool(key, defaultValue);
        return defaultValue;
    }
    return Store().GetInt(key, 0) == 1;
}

void PrefsData::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

std::string PrefsData::GetString(std::string_view key, std::string_view defaultValue) {
    if (!Store().HasKey(key)) {
        Store().SetString(key, defaultValue);
        return std::string(defaultValue);
    }
    return Store().GetString(key, defaultValue);
}

void PrefsData::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

// Each piece ends up either in the list or in the count: "3,x,17" gives 3 and 17 with one skipped.
// An empty text is one empty piece, so it gives an empty list and a count of 1.
std::vector<int> PrefsData::ParseIntList(std::string_view text, int* skipped) {
    std::vector<int> values;
    int bad = 0;
    std::size_t start = 0;
    // "<=" lets the loop see the empty piece after a trailing comma: for "3," start reaches 2, the
    // size, and that piece is counted. The next start is 3 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        int value = 0;
        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        // from_chars stops at the first character it can't use, so without the ptr test "12a"
        // would be read as 12. It takes no leading space either: in "3, 17" the second piece is
        // skipped.
        if (!piece.empty() && ec == std::errc() && ptr == last) values.push_back(value);
        else ++bad;
        start = end + 1;
    }
    if (skipped) *skipped = bad;
    return values;
}

std::vector<int> PrefsData::GetIntList(std::string_view key) {
    // Without this test a missing key would be parsed as an empty text and warned about as one bad
    // piece.
    if (!Store().HasKey(key)) return {};
    int skipped = 0;
    std::vector<int> values = ParseIntList(Store().GetString(key, ""), &skipped);
    if (skipped > 0) {
        engine::Log::Once(engine::LogLevel::Warning, "PrefsData.GetIntList." + std::string(key),
                          "preference \"" + std::string(key) + "\" holds " + std::to_string(skipped) +
                              " piece(s) that are not numbers; they are skipped");
    }
    return values;
}

void PrefsData::SetIntList(std::string_view key, int value) {
    // The old text is extended unparsed, so its unreadable pieces stay in it.
    std::string text = Store().HasKey(key) ? Store().GetString(key, "") + "," : std::string();
    text += std::to_string(value);
    Store().SetString(key, text);
}

// Rewrites the text from the readable numbers, so unreadable pieces disappear from the store here,
// even when the value is not in the list.
void PrefsData::DeleteFormIntList(std::string_view key, int value) {
    if (!Store().HasKey(key)) return;
    std::vector<int> values = GetIntList(key);
    std::string text;
    for (int v : values) {
        if (v == value) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(v);
    }
    // An empty text left behind would make the next SetIntList start with a comma.
    if (text.empty()) Store().DeleteKey(key);
    else Store().SetString(key, text);
}

float PrefsData::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PrefsData::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

std::optional<std::string> PrefsData::GetBigInt(std::string_view key, std::string_view defaultValue) {
    // The default is normalised like a stored text, so a default of "+5" returns "5". It is not
    // written to the store.
    const std::string text = Store().HasKey(key) ? Store().GetString(key, "") : std::string(defaultValue);
    std::optional<std::string> value = NormaliseBigInt(text);
    if (!value) engine::Log::Error("preference \"" + std::string(key) + "\" is not a decimal integer");
    return value;
}

void PrefsData::SetBigInt(std::string_view key, std::string_view value) {
    std::optional<std::string> text = NormaliseBigInt(value);
    if (!text) {
        engine::Log::Error("SetBigInt \"" + std::string(key) + "\": not a decimal integer; nothing stored");
        return;
    }
    Store().SetString(key, *text);
}

bool PrefsData::HasKey(std::string_view key) { return Store().HasKey(key); }
void PrefsData::Delete(std::string_view key) { Store().DeleteKey(key); }

} // namespace WQ
