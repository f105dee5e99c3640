#include "app/panel_directory.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_root.h"

TEST(CanvasPanelDirectory, ResolvesNodesAndClonesUnderTheCanvasesTopFirst) {
    engine::UiRoot ui(1920, 1080, nullptr);
    CanvasPanelDirectory panels(ui);
    engine::Node* plain = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("StartPanel");
    engine::Node* below = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("AskPanel(Clone)");
    engine::Node* above = ui.GetCanvas(engine::CanvasLayer::CanvasTips).CreateChild("AskPanel(Clone)");
    ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Holder")->CreateChild("Nested");

    EXPECT_EQ(panels.PanelRoot("StartPanel"), plain);
    EXPECT_EQ(panels.PanelRoot("AskPanel"), above);
    // Only direct children of a canvas are panels; nothing is listed open by this directory.
    EXPECT_EQ(panels.PanelRoot("Nested"), nullptr);
    EXPECT_EQ(panels.PanelRoot("Missing"), nullptr);
    EXPECT_TRUE(panels.OpenPanels().empty());

    // A panel destroyed this frame is gone for scripts at once.
    above->Destroy();
    EXPECT_EQ(panels.PanelRoot("AskPanel"), below);
    ui.FlushDestroyed();
}
