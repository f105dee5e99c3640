/*
 * Lets code trigger a click while the button is active, enabled and interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::InvokeClick() {
    if (IsActiveAndEnabled() && IsInteractable()) m_onClick.Invoke();
}

} // namespace engine
