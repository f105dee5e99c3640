#include "framework/widgets/x2_input_field.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace WQ {
namespace {

std::function<bool()>& KeyboardQuery() {
    static std::function<bool()> s_query;
    return s_query;
}

} // namespace

void X2InputField::SetOnScreenKeyboard(std::function<bool()> hasKeyboard) { KeyboardQuery() = std::move(hasKeyboard); }

bool X2InputField::HasOnScreenKeyboard() {
    const auto& query = KeyboardQuery();
    return query && query();
}

void X2InputField::OnPress(engine::PointerEventData& data) {
    engine::Text* text = TextComponent();
    if (!IsActiveAndEnabled() || !IsInteractable() || !text) return;
    const bool wasFocused = IsFocused();
    if (data.root) data.root->SetFocused(this);
    engine::InputField::OnPress(data);
    if (HasOnScreenKeyboard()) {
        // Re-selecting makes the keyboard open on this very press.
        DeactivateInputField();
        ActivateInputField();
        return;
    }
    if (wasFocused && data.root) {
        // Every character of a field is visible here, so the first visible one is 0.
        const size_t index = PositionAt(data.root->ScreenToLocal(text->GetNode(), data.position));
        SetCaretPosition(index);
    }
}

} // namespace WQ
