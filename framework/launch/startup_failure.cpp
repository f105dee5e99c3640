/*
 * Builds the start-up error card from nodes and components in code, loading no template, so it
 * needs only the UI root passed in. The caller gets the card's handle.
 */
#include "framework/launch/startup_failure.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace WQ {

engine::NodeHandle ShowStartupFailure(engine::UiRoot& ui, const std::string& message) {
    engine::Node& layer = ui.GetCanvas(engine::CanvasLayer::CanvasTips);
    engine::Node* box = layer.CreateChild("StartupError");
    box->SetAnchors({0, 0}, {1, 1});
    box->SetSizeDelta({0, 0});
    auto* dim = box->AddComponent<engine::Image>();
    dim->SetColor({0.25f, 0.2f, 0.3f, 0.92f});
    engine::Node* label = box->CreateChild("Text");
    // With no extra size the label fills its anchors: 80% of the card's width and 60% of its
    // height.
    label->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    label->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(engine::TextAlignment::MiddleCenter);
    text->SetText("The game could not start.\n" + message);
    return box->Handle();
}

} // namespace WQ
