#pragma once
// The ids a character wears, in the order a saved character stores them: insertion order, except
// that an id added after removals takes the place of the most recently removed one (the entry
// reuse of a hash map with a free list). Rebuilding a character wears the ids in this order, so
// where two items fill the same slot the later one shows. A handful of ids at most: lookups are
// linear over one small vector.
#include <cstddef>
#include <vector>

class WornIdMap {
public:
    // Adds the id with its value; false (and no change) when it is there already.
    bool Add(int id, bool value = true);
    // Removes the id; false when it was not there.
    bool Remove(int id);
    bool Contains(int id) const { return Find(id) >= 0; }
    // The value stored for the id; false when it is not there.
    bool Value(int id) const;
    size_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // Drops every id and every freed place.
    void Clear();
    // The ids in enumeration order.
    std::vector<int> Keys() const;

private:
    struct Entry {
        int id = 0;
        bool value = false;
        bool used = false;
    };
    int Find(int id) const;

    std::vector<Entry> m_entries;
    std::vector<size_t> m_free; // freed places, the most recent last
    size_t m_count = 0;
};
