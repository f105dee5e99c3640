#pragma once
// An input field that opens the on-screen keyboard on the press that focuses it and, on a device
// without one, puts the caret where a focused field is tapped. Presses on an inactive or
// non-interactable field, or one without a text component, are ignored.
#include <functional>

#include "engine/ui/input_field.h"

namespace WQ {

class X2InputField : public engine::InputField {
public:
    // Whether the device shows an on-screen keyboard (touch devices); none until set.
    static void SetOnScreenKeyboard(std::function<bool()> hasKeyboard);
    static bool HasOnScreenKeyboard();

protected:
    void OnPress(engine::PointerEventData& data) override;
};

} // namespace WQ
