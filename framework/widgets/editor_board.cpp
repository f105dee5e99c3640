/*
 * Passes text to and from the device's clipboard, asking for the device on each call so that none
 * is held between calls.
 */
#include "framework/widgets/editor_board.h"

#include "engine/device/device.h"
#include "framework/platform/services.h"

namespace WQ {

void EditorBoard::SetText(const std::string& text) {
    if (engine::Device* device = Services::Device("copy buffer")) device->GetClipboard().SetText(text);
}

std::string EditorBoard::GetText() {
    engine::Device* device = Services::Device("copy buffer");
    return device ? device->GetClipboard().GetText() : std::string();
}

} // namespace WQ
