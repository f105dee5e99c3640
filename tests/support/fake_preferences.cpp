/*
 * Serves typed preferences from one map in memory. The getters go through Find, which gives null
 * both for an absent key and for a value stored as another type, so in either case the caller gets
 * the default. The setters overwrite whatever the key held before.
 */
#include "tests/support/fake_preferences.h"

namespace test_support {

namespace {

template <class T, class Map>
const T* Find(const Map& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

bool FakePreferences::HasKey(std::string_view key) const { return m_values.find(key) != m_values.end(); }

int FakePreferences::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(m_values, key);
    return value ? *value : defaultValue;
}

void FakePreferences::SetInt(std::string_view key, int value) { m_values.insert_or_assign(std::string(key), value); }

// Types are not converted: after SetInt with 3, GetFloat with a default of 1.5 returns 1.5.
float FakePreferences::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(m_values, key);
    return value ? *value : defaultValue;
}

void FakePreferences::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), value);
}

std::string FakePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(m_values, key);
    return value ? *value : std::string(defaultValue);
}

void FakePreferences::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

void FakePreferences::DeleteKey(std::string_view key) {
    // map::erase accepts a string_view key only from C++23 on, hence the iterator. An absent key
    // is ignored.
    if (auto found = m_values.find(key); found != m_values.end()) m_values.erase(found);
}

} // namespace test_support
