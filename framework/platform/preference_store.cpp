/*
 * Forwards each call unchanged to the engine's store, so what a missing key or a value of another
 * type gives is decided there. No value is cached in the adapter, so reads made here and reads
 * made on the engine's store have the same source.
 */
#include "framework/platform/preference_store.h"

#include "engine/store/preferences.h"

namespace WQ {

bool EnginePreferences::HasKey(std::string_view key) const { return m_store.HasKey(key); }
int EnginePreferences::GetInt(std::string_view key, int defaultValue) const { return m_store.GetInt(key, defaultValue); }
void EnginePreferences::SetInt(std::string_view key, int value) { m_store.SetInt(key, value); }
float EnginePreferences::GetFloat(std::string_view key, float defaultValue) const {
    return m_store.GetFloat(key, defaultValue);
}
void EnginePreferences::SetFloat(std::string_view key, float value) { m_store.SetFloat(key, value); }
std::string EnginePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return m_store.GetString(key, defaultValue);
}
void EnginePreferences::SetString(std::string_view key, std::string_view value) { m_store.SetString(key, value); }
void EnginePreferences::DeleteKey(std::string_view key) { m_store.DeleteKey(key); }

} // namespace WQ
