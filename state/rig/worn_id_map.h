#pragma once
// An ordered map for the worn sets: it enumerates its keys in insertion order, except that a key
// added after removals takes the place of the most recently removed one (the entry reuse of a hash
// map with a free list). Saved characters store their ids in this order and rebuilding a character
// wears them in it, so where two items fill the same slot the later one shows; the dress-up editor's
// worn set (category -> slot -> entry) uses it at both levels for the same reason.
//
// A handful of keys at most: lookups are linear over one small vector. Pointers to values stay
// valid until the next Add, Remove or Clear.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

template <class Key, class Value>
class WornMap {
public:
    // Adds the key with its value; false (and no change) when it is there already.
    bool Add(const Key& key, Value value = Value{}) {
        if (Find(key) >= 0) return false;
        Entry entry(std::in_place, key, std::move(value));
        if (!m_free.empty()) {
            m_entries[m_free.back()] = std::move(entry);
            m_free.pop_back();
        } else {
            m_entries.push_back(std::move(entry));
        }
        ++m_count;
        return true;
    }
    // Removes the key; false when it was not there.
    bool Remove(const Key& key) {
        const int index = Find(key);
        if (index < 0) return false;
        m_entries[static_cast<size_t>(index)].reset();
        m_free.push_back(static_cast<size_t>(index));
        --m_count;
        return true;
    }
    bool Contains(const Key& key) const { return Find(key) >= 0; }
    // The value stored for the key; nullptr when it is not there.
    Value* Get(const Key& key) {
        const int index = Find(key);
        return index < 0 ? nullptr : &m_entries[static_cast<size_t>(index)]->second;
    }
    const Value* Get(const Key& key) const { return const_cast<WornMap*>(this)->Get(key); }
    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // Drops every key and every freed place.
    void Clear() {
        m_entries.clear();
        m_free.clear();
        m_count = 0;
    }
    // The keys in enumeration order.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        keys.reserve(m_count);
        for (const auto& entry : m_entries)
            if (entry) keys.push_back(entry->first);
        return keys;
    }
    // Calls visit(key, value) for each entry in enumeration order. The visitor must not add or
    // remove keys; take Keys() first to change the map while walking it.
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (auto& entry : m_entries)
            if (entry) visit(static_cast<const Key&>(entry->first), entry->second);
    }
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& entry : m_entries)
            if (entry) visit(entry->first, entry->second);
    }

private:
    using Entry = std::optional<std::pair<Key, Value>>;
    int Find(const Key& key) const {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i] && m_entries[i]->first == key) return static_cast<int>(i);
        return -1;
    }

    std::vector<Entry> m_entries;
    std::vector<size_t> m_free; // freed places, the most recent last
    size_t m_count = 0;
};

// The ids a character wears (the value is unused and true).
using WornIdMap = WornMap<int, bool>;
