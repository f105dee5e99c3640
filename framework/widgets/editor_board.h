#pragma once
// The system copy buffer, through the registered device (nothing without one).
#include <string>

namespace WQ {

class EditorBoard {
public:
    static void SetText(const std::string& text);
    // The buffer's text; empty without a device.
    static std::string GetText();
};

} // namespace WQ
