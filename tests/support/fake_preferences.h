/*
 * Stands in for the game's preference store through the WQ::PreferenceStore interface, with
 * contents that end with the object. A key holds one value of one type at a time.
 */
#pragma once
// A fake preference store for tests: values held in memory only.
#include <map>
#include <string>
#include <variant>

#include "framework/platform/preference_store.h"

namespace test_support {

class FakePreferences final : public WQ::PreferenceStore {
public:
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

private:
    // std::less<> allows lookups by string_view without building a string for each call.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_values;
};

} // namespace test_support
