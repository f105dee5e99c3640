/*
 * Keeps preferences in memory, one typed value per key. The getters go through Find, which turns
 * both a missing key and a value of another type into null, and then give the caller's default.
 * The setters replace the old value together with its type.
 */
#include "framework/platform/memory_preferences.h"

namespace WQ {

namespace {

// After SetInt("a", 3), Find<int> points at the 3 while Find<float> gives null, since numbers are
// not converted. The pointer leads into the map and must not be kept past a change to that entry.
template <class T, class Map>
const T* Find(const Map& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

bool MemoryPreferences::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int MemoryPreferences::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(m_values, key);
    return value ? *value : defaultValue;
}

void MemoryPreferences::SetInt(std::string_view key, int value) { m_values.insert_or_assign(std::string(key), value); }

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(m_values, key);
    return value ? *value : defaultValue;
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(m_values, key);
    return value ? *value : std::string(defaultValue);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    // Erasing by iterator needs no std::string made from the key; a missing key changes nothing.
    if (auto found = m_values.find(key); found != m_values.end()) m_values.erase(found);
}

} // namespace WQ
