#pragma once
// A skin maps (slot index, attachment name) to an attachment: exactly what dressing looks up.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/attachment.h"

namespace engine {

// A skin maps (slot index, attachment name) to an attachment.
class Skin {
public:
    struct Entry {
        int slot;
        std::string name;
        AttachmentPtr attachment;
    };
    explicit Skin(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    // Null when the skin has no attachment of that name for the slot.
    AttachmentPtr GetAttachment(int slot, std::string_view name) const;
    // Adds or replaces an attachment.
    void SetAttachment(int slot, std::string name, AttachmentPtr attachment);
    // Every attachment in the order it was added (the file order).
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::string m_name;
    std::vector<Entry> m_entries;
    std::map<std::pair<int, std::string>, size_t, std::less<>> m_index;
};

} // namespace engine
