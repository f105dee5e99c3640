/*
 * Checks the canvas tree that UiRoot builds and the arithmetic between its coordinate spaces.
 * ScreenScaler turns a screen size into one factor per canvas, layout applies that factor to
 * anchored nodes, and the conversions carry points between world, screen and node-local space.
 * Expected values are worked out by hand from the screen size given to each UiRoot.
 */
#include "engine/ui/ui_root.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

TEST(UiRoot, HasFourCanvasesUnderCanvasRootInOrder) {
    UiRoot ui(1920, 1080, nullptr);
    const char* names[] = {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"};
    ASSERT_EQ(ui.CanvasRoot().ChildCount(), 4);
    EXPECT_EQ(ui.CanvasRoot().Name(), "CanvasRoot");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ui.CanvasRoot().Child(i)->Name(), names[i]);
        // The enum values double as child indices, so the order of CanvasLayer and the order in
        // which the canvases are created must change together.
        EXPECT_EQ(&ui.GetCanvas(static_cast<CanvasLayer>(i)), ui.CanvasRoot().Child(i));
    }
    Node* close = ui.GetCanvas(CanvasLayer::CanvasWindows).CreateChild("Panel")->CreateChild("Close");
    // Paths start at a canvas name; CanvasRoot itself is not part of them.
    EXPECT_EQ(ui.Find("CanvasWindows/Panel/Close"), close);
    EXPECT_EQ(close->GetUiRoot(), &ui);
}

TEST(ScreenScaler, BlendsWidthAndHeightLogarithmically) {
    ScreenScaler scaler;
    struct Case {
        float w, h, match, expected;
    };
    // The factor is (w / 1920)^(1 - match) * (h / 1080)^match, so match 0 follows the width and
    // match 1 the height. For 3840x1080 at 0.5 a plain average of 2 and 1 would give 1.5 instead.
    const Case cases[] = {
        {1920, 1080, 0, 1}, {1920, 1080, 1, 1}, {3840, 2160, 0.5f, 2},
        {2340, 1080, 1, 1}, {2340, 1080, 0, 2340.f / 1920}, {1920, 1440, 0, 1},
        {1920, 1440, 1, 1440.f / 1080},
        {3840, 1080, 0.5f, 1.41421356f}, // halfway in log space: sqrt(2 * 1)
    };
    for (const Case& c : cases) {
        scaler.match = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
}

// Distance in reference units from a node's edge to the screen's edge.
TEST(ScreenScaler, EdgeAnchoredNodesKeepTheirReferenceDistance) {
    struct Case {
        const char* what;
        int w, h;
        float match;
        bool rightAnchor;
    };
    // The factors are 1080 / 1080 = 1, 1920 / 1920 = 1 and 540 / 1080 = 0.5. In the last case the
    // node sits 50 pixels from the edge, and 50 / 0.5 gives the 100 reference units again.
    const Case cases[] = {
        {"wide screen matching height, right anchor", 2340, 1080, 1, true},
        {"tall screen matching width, left anchor", 1920, 1440, 0, false},
        {"half-size screen matching height, right anchor", 1170, 540, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiRoot ui(c.w, c.h, nullptr);
        ui.GetCanvasComponent(CanvasLayer::Canvas).Scaler().match = c.match;
        Node* node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Edge");
        const float x = c.rightAnchor ? 1.f : 0.f;
        node->SetAnchors({x, 0.5f}, {x, 0.5f});
        node->SetPivot({0.5f, 0.5f});
        // With no size, the node's centre is exactly its anchored position, so the distance needs
        // no correction for width.
        node->SetSizeDelta({0, 0});
        // Offsets count from the anchor with x growing to the right, so a right-anchored node
        // needs a negative one to stay on screen.
        node->SetAnchoredPosition({c.rightAnchor ? -100.f : 100.f, 0});
        ui.Layout();
        const float factor = ui.GetCanvasComponent(CanvasLayer::Canvas).ScaleFactor();
        const Vec2 screen = ui.ScreenCentre(*node);
        const float pixelsFromEdge = c.rightAnchor ? static_cast<float>(c.w) - screen.x : screen.x;
        EXPECT_NEAR(pixelsFromEdge / factor, 100, 1e-2f);
        EXPECT_NEAR(screen.y, c.h / 2.f, 1e-2f);
    }
}

TEST(UiRoot, WorldSpaceIsTenUnitsHighAroundTheScreenCentre) {
    UiRoot ui(1600, 1000, nullptr);
    // Ten units over 1000 pixels make 100 pixels per unit. World y points up and screen y down, so
    // (8, 5) lands at 800 + 800 = 1600 and 500 - 500 = 0.
    const Vec2 centre = ui.WorldToScreen({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 800);
    EXPECT_FLOAT_EQ(centre.y, 500);
    const Vec2 topRight = ui.WorldToScreen({8, 5});
    EXPECT_FLOAT_EQ(topRight.x, 1600);
    EXPECT_FLOAT_EQ(topRight.y, 0);
    const Vec2 back = ui.ScreenToWorld({400, 750});
    EXPECT_FLOAT_EQ(back.x, -4);
    EXPECT_FLOAT_EQ(back.y, -2.5f);

    // A node placed at a world position shows there, and local/screen conversions agree.
    Node* node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("N");
    node->SetWorldPosition({2, 1});
    const Vec2 s = ui.WorldToScreen(node->WorldPosition());
    EXPECT_NEAR(s.x, 1000, 1e-2f);
    EXPECT_NEAR(s.y, 400, 1e-2f);
    const Vec2 local = ui.ScreenToLocal(*node, {1010, 400});
    // The point is 10 pixels right of the node at x = 1000. Local units are canvas units, hence
    // the division by the scale factor.
    EXPECT_NEAR(local.x, 10 / ui.GetCanvasComponent(CanvasLayer::Canvas).ScaleFactor(), 1e-2f);
    const Vec2 round = ui.LocalToScreen(*node, local);
    EXPECT_NEAR(round.x, 1010, 1e-2f);
    EXPECT_NEAR(round.y, 400, 1e-2f);
}

} // namespace
} // namespace engine
