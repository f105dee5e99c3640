/*
 * Finds a panel's root by trying each canvas in a fixed order and returning the first live match,
 * the plain name before the clone name.
 */
#include "app/panel_directory.h"

#include "engine/ui/ui_root.h"

engine::Node* CanvasPanelDirectory::PanelRoot(std::string_view typeName) {
    using engine::CanvasLayer;
    const std::string clone = std::string(typeName) + "(Clone)";
    for (CanvasLayer layer : {CanvasLayer::CanvasTips, CanvasLayer::CanvasWindows, CanvasLayer::CanvasEffect,
                              CanvasLayer::Canvas}) {
        engine::Node& canvas = m_ui.GetCanvas(layer);
        // A child already marked destroyed is passed over, so the search goes on.
        if (engine::Node* node = canvas.FindChild(typeName); node && !node->IsDestroyed()) return node;
        if (engine::Node* node = canvas.FindChild(clone); node && !node->IsDestroyed()) return node;
    }
    return nullptr;
}
