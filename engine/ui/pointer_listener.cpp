/*
 * Keeps one callback per event kind, with a mask of the kinds that have one; On updates both
 * together.
 */
#include "engine/ui/pointer_listener.h"

#include <bit>

namespace engine {

int PointerListener::IndexOf(PointerEventKind kind) {
    // A kind must be a single bit; its position is the slot, so value 4 gives slot 2.
    return std::countr_zero(static_cast<uint32_t>(kind));
}

void PointerListener::On(PointerEventKind kind, Callback callback) {
    const uint32_t bit = static_cast<uint32_t>(kind);
    if (callback) m_mask |= bit;
    else m_mask &= ~bit;
    m_callbacks[static_cast<size_t>(IndexOf(kind))] = std::move(callback);
}

void PointerListener::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // Copy: the callback may replace itself.
    const Callback callback = m_callbacks[static_cast<size_t>(IndexOf(kind))];
    if (callback) callback(data);
}

} // namespace engine
