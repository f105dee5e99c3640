#pragma once
// Callbacks for raw pointer events on a node (press, release, click, drags, enter, exit), for
// game code that handles input itself (draggable scene objects, full-screen catchers).
#include <array>
#include <functional>

#include "engine/ui/component.h"

namespace engine {

class PointerListener : public Component {
public:
    using Callback = std::function<void(PointerEventData&)>;
    // Replaces the callback for one kind; an empty callback stops handling that kind, so the
    // event goes on to the parents.
    void On(PointerEventKind kind, Callback callback);

    uint32_t PointerEventMask() const override { return m_mask; }
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

private:
    static int IndexOf(PointerEventKind kind);
    std::array<Callback, 9> m_callbacks;
    uint32_t m_mask = 0;
};

} // namespace engine
