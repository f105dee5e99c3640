#pragma once
// A clickable control: a press and release over the same button (without a drag taking over)
// invokes the click listeners, unless the button or a canvas group above is not interactable.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<>& OnClicked() { return m_onClick; }
    // Invokes the click listeners as a tap would (when interactable).
    void InvokeClick();

protected:
    void OnClick(PointerEventData&) override { m_onClick.Invoke(); }

private:
    UiEvent<> m_onClick;
};

} // namespace engine
