#pragma once
// The game's settings: resources/settings.default.json holds every setting with its default, and an
// override file (`--settings FILE`) may replace any of them. Both are JSON with // comments allowed,
// grouped in sections ("ads", "links", ...). Settings are addressed by dotted keys such as
// "ads.rewarded.fillRate" or "valueStore.password".
//
// An override may only name keys that the defaults have, with a value of the same kind (an integer
// is accepted where a number is); anything else is an error naming the key, and the settings stay as
// they were. Objects listed in the defaults' "openObjects" are free maps that an override replaces
// whole. A file over 1 MB or nested deeper than 64 levels is refused before it is parsed.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Success, or failure with a reason naming the file and the key.
struct SettingsResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static SettingsResult Success() { return {}; }
    static SettingsResult Failure(std::string reason) { return {false, std::move(reason)}; }
};

class Settings {
public:
    static constexpr std::string_view DefaultFileName = "settings.default.json";
    // Larger or deeper settings files are refused before they are parsed.
    static constexpr std::size_t MaxFileSize = 1u << 20;
    static constexpr int MaxDepth = 64;

    // Empty settings: every getter misses until defaults are loaded.
    Settings() = default;

    // Loads the defaults from resourceFolder/settings.default.json, then the override file when one
    // is given. On failure the reason is in the result and the object may hold only the defaults.
    static SettingsResult Load(Settings& out, const std::filesystem::path& resourceFolder,
                               const std::filesystem::path& overrideFile = {});

    // Replaces everything with the defaults from a file or a text.
    SettingsResult LoadDefaultsFile(const std::filesystem::path& file);
    SettingsResult LoadDefaultsText(std::string_view text, std::string_view origin);

    // Applies an override; on failure nothing changes. `origin` names the source in errors.
    SettingsResult ApplyOverrideFile(const std::filesystem::path& file);
    SettingsResult ApplyOverrideText(std::string_view text, std::string_view origin);
    SettingsResult ApplyOverride(const nlohmann::json& patch, std::string_view origin);
    // Overrides one setting (tests, the debug console), with the same checks.
    SettingsResult Set(std::string_view dottedKey, nlohmann::json value);

    // The value at a dotted key, or nullptr when there is none.
    const nlohmann::json* Find(std::string_view dottedKey) const;
    bool Has(std::string_view dottedKey) const { return Find(dottedKey) != nullptr; }

    // Typed getters. A missing key or a value of another kind is a caller's mistake: it is logged
    // once and the given fallback comes back.
    std::string GetString(std::string_view dottedKey, std::string_view fallback = {}) const;
    int GetInt(std::string_view dottedKey, int fallback = 0) const;
    double GetDouble(std::string_view dottedKey, double fallback = 0.0) const;
    bool GetBool(std::string_view dottedKey, bool fallback = false) const;
    // A list of texts; entries that are not texts are skipped.
    std::vector<std::string> GetStringList(std::string_view dottedKey) const;
    // An object of texts (e.g. "partner.onlineParameters"); numbers and booleans come as their JSON text.
    std::map<std::string, std::string> GetStringMap(std::string_view dottedKey) const;

    // A whole section or sub-object ("ads.rewarded"); an empty object when there is none (logged once).
    const nlohmann::json& Section(std::string_view dottedKey) const;
    // Every setting, as one object.
    const nlohmann::json& All() const { return m_values; }

private:
    bool IsOpenObject(const std::string& dottedKey) const;
    SettingsResult Merge(nlohmann::json& target, const nlohmann::json& patch, const std::string& prefix,
                         std::string_view origin) const;

    nlohmann::json m_values = nlohmann::json::object();
    std::vector<std::string> m_openObjects;
};

} // namespace engine
