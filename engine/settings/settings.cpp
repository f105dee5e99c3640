/*
 * Holds the settings as one JSON tree read by dotted keys. Defaults are loaded first, since an
 * override may only name keys that exist, except inside open objects. Override files, override
 * texts and Set all end in ApplyOverride, which merges into a copy and keeps it only if the whole
 * patch fits. The typed getters share one lookup that logs a missing or mistyped setting, after
 * which they return the fallback or an empty value.
 */
#include "engine/settings/settings.h"

#include "engine/core/json_nesting.h"
#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

namespace engine {
namespace {

// A list in the defaults that names, by dotted key, the objects whose contents an override may
// choose freely.
constexpr std::string_view OpenObjectsKey = "openObjects";

// Parses JSON with // and /* */ comments; on failure the reason names the origin. Text nested
// deeper than the limit is refused before parsing.
SettingsResult Parse(std::string_view text, std::string_view origin, nlohmann::json& out) {
    // For parsed texts the limit also bounds the recursion of Merge, which goes one call deeper
    // for each nested object.
    if (JsonNestsDeeperThan(text, Settings::MaxDepth))
        return SettingsResult::Failure(std::string(origin) + ": nested deeper than " +
                                       std::to_string(Settings::MaxDepth) + " levels");
    try {
        // The last two flags make the parser throw on bad input, which the catch below relies on,
        // and accept comments.
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        return SettingsResult::Failure(std::string(origin) + ": not valid JSON: " + error.what());
    }
    if (!out.is_object()) return SettingsResult::Failure(std::string(origin) + ": the settings must be a JSON object");
    return SettingsResult::Success();
}

SettingsResult ReadText(const std::filesystem::path& file, std::string& text) {
    ReadResult read = ReadFile(file, Settings::MaxFileSize);
    // Told apart from other read failures to give the limit in the message; the shift by 20 turns
    // bytes into MB, so 2097152 would read as 2.
    if (read.status == ReadStatus::TooLarge)
        return SettingsResult::Failure(file.string() + ": larger than " + std::to_string(Settings::MaxFileSize >> 20) +
                                       " MB, not read");
    if (!read) return SettingsResult::Failure(read.error + " (the settings file)");
    text = std::move(read.bytes);
    return SettingsResult::Success();
}

const char* KindName(const nlohmann::json& value) {
    if (value.is_boolean()) return "true or false";
    // Must precede the is_number test, which is true for integers as well.
    if (value.is_number_integer()) return "an integer";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// Decides whether a value may replace the current one. A fractional number accepts any number, so
// 0.5 may become 2, but 2 may not become 0.5. Integers need their own test because the library
// stores 5 as unsigned and -5 as signed, which a plain type comparison would tell apart.
bool SameKind(const nlohmann::json& defaultValue, const nlohmann::json& value) {
    if (defaultValue.is_number_float()) return value.is_number();
    if (defaultValue.is_number_integer()) return value.is_number_integer();
    return defaultValue.type() == value.type();
}

std::string Join(const std::string& prefix, const std::string& key) { return prefix.empty() ? key : prefix + "." + key; }

} // namespace

// An empty override path means there is no override. A path that is given must be readable, or
// Load fails; the defaults stay loaded in out even then.
SettingsResult Settings::Load(Settings& out, const std::filesystem::path& resourceFolder,
                              const std::filesystem::path& overrideFile) {
    if (auto result = out.LoadDefaultsFile(resourceFolder / DefaultFileName); !result) return result;
    if (overrideFile.empty()) return SettingsResult::Success();
    return out.ApplyOverrideFile(overrideFile);
}

SettingsResult Settings::LoadDefaultsFile(const std::filesystem::path& file) {
    std::string text;
    if (auto result = ReadText(file, text); !result) return result;
    return LoadDefaultsText(text, file.string());
}

SettingsResult Settings::LoadDefaultsText(std::string_view text, std::string_view origin) {
    nlohmann::json parsed;
    if (auto result = Parse(text, origin, parsed); !result) return result;
    // Collected locally so that a faulty list leaves both the earlier values and the earlier open
    // objects untouched.
    std::vector<std::string> open;
    if (auto it = parsed.find(OpenObjectsKey); it != parsed.end()) {
        if (!it->is_array()) return SettingsResult::Failure(std::string(origin) + ": \"openObjects\" must be a list");
        for (const auto& entry : *it) {
            if (!entry.is_string())
                return SettingsResult::Failure(std::string(origin) + ": \"openObjects\" must list texts");
            open.push_back(entry.get<std::string>());
        }
        // Removed so that the list itself can be neither read nor overridden as a setting.
        parsed.erase(it);
    }
    m_values = std::move(parsed);
    m_openObjects = std::move(open);
    return SettingsResult::Success();
}

SettingsResult Settings::ApplyOverrideFile(const std::filesystem::path& file) {
    std::string text;
    if (auto result = ReadText(file, text); !result) return result;
    return ApplyOverrideText(text, file.string());
}

SettingsResult Settings::ApplyOverrideText(std::string_view text, std::string_view origin) {
    nlohmann::json patch;
    if (auto result = Parse(text, origin, patch); !result) return result;
    return ApplyOverride(patch, origin);
}

SettingsResult Settings::ApplyOverride(const nlohmann::json& patch, std::string_view origin) {
    if (!patch.is_object()) return SettingsResult::Failure(std::string(origin) + ": the settings must be a JSON object");
    // Merge stops at the first error with part of the patch already applied, so it works on a copy
    // and the current values survive a failure.
    nlohmann::json merged = m_values;
    if (auto result = Merge(merged, patch, "", origin); !result) return result;
    m_values = std::move(merged);
    return SettingsResult::Success();
}

// Walks the patch and the target side by side, extending the dotted name at each level: for
// {"ads": {"banner": {"revenue": 2}}} it checks "ads", then "ads.banner", then assigns
// "ads.banner.revenue". Settings the patch does not name keep their values.
SettingsResult Settings::Merge(nlohmann::json& target, const nlohmann::json& patch, const std::string& prefix,
                               std::string_view origin) const {
    for (const auto& [key, value] : patch.items()) {
        const std::string dotted = Join(prefix, key);
        auto it = target.find(key);
        if (it == target.end())
            return SettingsResult::Failure(std::string(origin) + ": unknown setting \"" + dotted + "\"");
        if (!SameKind(*it, value))
            return SettingsResult::Failure(std::string(origin) + ": setting \"" + dotted + "\" must be " +
                                           KindName(*it) + ", not " + KindName(value));
        // An open object is replaced as a whole, not merged: {"a": 1} overridden with {"b": 2}
        // becomes {"b": 2}. Lists and single values are replaced the same way, and the names
        // inside an open object are not checked.
        if (it->is_object() && !IsOpenObject(dotted)) {
            if (auto result = Merge(*it, value, dotted, origin); !result) return result;
        } else {
            *it = value;
        }
    }
    return SettingsResult::Success();
}

// Wraps the value from the last key part outwards, so "a.b" with 5 becomes {"b": 5} and then {"a":
// {"b": 5}}, and applies that as a patch with the usual checks. With an empty key the value is the
// patch itself and must be an object.
SettingsResult Settings::Set(std::string_view dottedKey, nlohmann::json value) {
    nlohmann::json patch = std::move(value);
    std::string_view rest = dottedKey;
    while (!rest.empty()) {
        const auto dot = rest.rfind('.');
        const std::string_view last = dot == std::string_view::npos ? rest : rest.substr(dot + 1);
        patch = nlohmann::json{{std::string(last), std::move(patch)}};
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(0, dot);
    }
    return ApplyOverride(patch, "Settings::Set");
}

// An exact match is enough: Merge does not descend into an open object, so names below one are not
// asked for.
bool Settings::IsOpenObject(const std::string& dottedKey) const {
    for (const auto& open : m_openObjects)
        if (open == dottedKey) return true;
    return false;
}

// Descends one key part at a time and returns nullptr when a part is missing or its parent is not
// an object. The pointer leads into m_values, so it must not be kept across a load or an override,
// which replace the tree. A name that itself contains a dot cannot be reached.
const nlohmann::json* Settings::Find(std::string_view dottedKey) const {
    const nlohmann::json* node = &m_values;
    std::string_view rest = dottedKey;
    while (true) {
        const auto dot = rest.find('.');
        // Without a further dot the length is npos, so the part is all that remains.
        const std::string part(rest.substr(0, dot));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        rest = rest.substr(dot + 1);
    }
}

namespace {

// The type test is passed as a member function pointer, so the getters share one check and one
// wording of the error.
const nlohmann::json* Lookup(const Settings& settings, std::string_view key, bool (nlohmann::json::*is)() const noexcept,
                             std::string_view kind) {
    const nlohmann::json* value = settings.Find(key);
    if (value && (value->*is)()) return value;
    const std::string message = value ? "setting \"" + std::string(key) + "\" is not " + std::string(kind)
                                      : "no setting \"" + std::string(key) + "\"";
    // The log key holds the setting's name, so each faulty setting is reported separately.
    Log::Once(LogLevel::Error, "settings:" + std::string(key), "Settings: " + message);
    return nullptr;
}

} // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Lookup(*this, key, &nlohmann::json::is_string, "a text");
    return value ? value->get<std::string>() : std::string(fallback);
}

// A number written with a fraction, even 2.0, is not an integer here and gives the fallback.
int Settings::GetInt(std::string_view key, int fallback) const {
    const auto* value = Lookup(*this, key, &nlohmann::json::is_number_integer, "an integer");
    return value ? value->get<int>() : fallback;
}

// Integers pass too, so a setting written as 2 reads as 2.0.
double Settings::GetDouble(std::string_view key, double fallback) const {
    const auto* value = Lookup(*this, key, &nlohmann::json::is_number, "a number");
    return value ? value->get<double>() : fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const auto* value = Lookup(*this, key, &nlohmann::json::is_boolean, "true or false");
    return value ? value->get<bool>() : fallback;
}

// Entries that are not texts are skipped, so the result can be shorter than the list in the
// settings.
std::vector<std::string> Settings::GetStringList(std::string_view key) const {
    std::vector<std::string> list;
    if (const auto* value = Lookup(*this, key, &nlohmann::json::is_array, "a list"))
        for (const auto& entry : *value)
            if (entry.is_string()) list.push_back(entry.get<std::string>());
    return list;
}

// Texts are taken without quotes and other values as JSON: 5 becomes "5" and true becomes "true".
std::map<std::string, std::string> Settings::GetStringMap(std::string_view key) const {
    std::map<std::string, std::string> map;
    if (const auto* value = Lookup(*this, key, &nlohmann::json::is_object, "an object"))
        for (const auto& [name, entry] : value->items())
            map.emplace(name, entry.is_string() ? entry.get<std::string>() : entry.dump());
    return map;
}

const nlohmann::json& Settings::Section(std::string_view key) const {
    // Static, because a reference is returned and has to stay valid after the call when the
    // section is missing. A section that is found is a reference into m_values, with the same
    // limits as a pointer from Find.
    static const nlohmann::json s_empty = nlohmann::json::object();
    const auto* value = Lookup(*this, key, &nlohmann::json::is_object, "an object");
    return value ? *value : s_empty;
}

} // namespace engine
