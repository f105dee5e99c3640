/*
 * Keeps ids in a vector where a removed entry stays behind as an unused hole, its index pushed on
 * m_free. Add fills the newest hole before it appends, and Find and Keys skip holes.
 */
#include "state/rig/worn_id_map.h"

bool WornIdMap::Add(int id, bool value) {
    if (Find(id) >= 0) return false;
    Entry entry{id, value, true};
    // With 5, 7, 9 stored, removing 5 then 7 leaves m_free as 0, 1; adding 8 takes place 1, so
    // Keys gives 8, 9.
    if (!m_free.empty()) {
        m_entries[m_free.back()] = entry;
        m_free.pop_back();
    } else {
        m_entries.push_back(entry);
    }
    ++m_count;
    return true;
}

bool WornIdMap::Remove(int id) {
    const int index = Find(id);
    if (index < 0) return false;
    m_entries[static_cast<size_t>(index)] = Entry{};
    m_free.push_back(static_cast<size_t>(index));
    --m_count;
    return true;
}

bool WornIdMap::Value(int id) const {
    const int index = Find(id);
    return index >= 0 && m_entries[static_cast<size_t>(index)].value;
}

void WornIdMap::Clear() {
    m_entries.clear();
    m_free.clear();
    m_count = 0;
}

std::vector<int> WornIdMap::Keys() const {
    std::vector<int> keys;
    keys.reserve(m_count);
    for (const Entry& entry : m_entries)
        if (entry.used) keys.push_back(entry.id);
    return keys;
}

int WornIdMap::Find(int id) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].used && m_entries[i].id == id) return static_cast<int>(i);
    return -1;
}
