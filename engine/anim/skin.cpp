/*
 * Stores attachments by slot and name: a list keeps them in the order they were first set, and an
 * index gives each pair's place in it.
 */
#include "engine/anim/skin.h"

namespace engine {

AttachmentPtr Skin::GetAttachment(int slot, std::string_view name) const {
    const auto it = m_index.find(std::pair<int, std::string>(slot, std::string(name)));
    return it == m_index.end() ? nullptr : m_entries[it->second].attachment;
}

void Skin::SetAttachment(int slot, std::string name, AttachmentPtr attachment) {
    auto key = std::make_pair(slot, name);
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
        // Replacing in place keeps the entry's original position.
        m_entries[it->second].attachment = std::move(attachment);
        return;
    }
    m_index.emplace(std::move(key), m_entries.size());
    m_entries.push_back({slot, std::move(name), std::move(attachment)});
}

} // namespace engine
