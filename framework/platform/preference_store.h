#pragma once
// What the framework needs of the platform's key-value preferences store. Reads of a missing key
// (or one stored with another type) give the default; setters write through.
#include <string>
#include <string_view>

namespace WQ {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
};

} // namespace WQ

namespace engine {
class Preferences;
}

namespace WQ {

// The engine's preferences store (SQLite, write-through) behind the framework's interface.
class EnginePreferences final : public PreferenceStore {
public:
    // The store must outlive the adapter.
    explicit EnginePreferences(engine::Preferences& store) : m_store(store) {}
    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;

private:
    engine::Preferences& m_store;
};

} // namespace WQ
