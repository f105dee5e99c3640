#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60;
constexpr int kCells = 50;

class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() {
        list = library.Instantiate("Test/ScrollList", ui.GetCanvas(CanvasLayer::Canvas));
        scroll = list->GetComponent<ScrollView>();
        content = list->Find("Viewport/Content");
        for (int i = 0; i < kCells; ++i) {
            Node* cell = library.Instantiate("Test/Cell", *content);
            cell->SetName("Cell" + std::to_string(i));
            cell->Find("Label")->GetComponent<Text>()->SetText("cell " + std::to_string(i));
            cell->GetComponent<Button>()->OnClicked().AddListener([this, i] { clicked.push_back(i); });
        }
        Frame();
    }
    void Frame() {
        ui.Update(kDt);
        ui.Layout();
    }
    // A drag of the pointer by dy screen pixels (down positive) over the given frames.
    void Drag(float dy, int frames, bool release = true) {
        const Vec2 start = ui.ScreenCentre(*list);
        ui.HandleInput(PointerEvent{PointerAction::Down, start.x, start.y, 0});
        for (int f = 1; f <= frames; ++f) {
            ui.HandleInput(PointerEvent{PointerAction::Move, start.x, start.y + dy * f / frames, 0});
            Frame();
        }
        if (release) ui.HandleInput(PointerEvent{PointerAction::Up, start.x, start.y + dy, 0});
    }
    // Frames until the content rests (both velocity and position settled), at most limit.
    int Settle(int limit = 600) {
        for (int f = 0; f < limit; ++f) {
            const float before = content->AnchoredPosition().y;
            Frame();
            if (scroll->Velocity() == Vec2{} && content->AnchoredPosition().y == before) return f;
        }
        return limit;
    }
    float Y() const { return content->AnchoredPosition().y; }
    float Bottom() const { return content->Size().y - 400; } // content y at the bottom end

    test::FakeRasterizer fonts;
    test::MapSprites sprites;
    UiRoot ui{1920, 1080, &fonts};
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, &fonts};
    Node* list = nullptr;
    ScrollView* scroll = nullptr;
    Node* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, LayoutStacksTheCellsAndStartsAtTheTop) {
    EXPECT_NEAR(content->Size().y, kCells * 100 + (kCells - 1) * 10, 0.01f);
    EXPECT_NEAR(content->Find("Cell3")->Size().x, 600, 0.01f);
    EXPECT_NEAR(ui.ScreenRect(*content->Find("Cell1")).y, 340 + 110, 0.01f); // viewport top 340
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), Bottom(), 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), Bottom() / 2, 0.01f);
}

TEST_F(ScrollTest, DragScrollsAndInertiaCarriesOnThenStops) {
    Drag(-300, 10); // finger up: the list scrolls toward its end
    const float released = Y();
    EXPECT_GT(released, 250);
    EXPECT_LT(released, 300.01f);
    EXPECT_GT(scroll->Velocity().y, 1000);
    EXPECT_TRUE(clicked.empty()); // the drag took over from the cell's press
    Frame();
    EXPECT_GT(Y(), released);
    const int frames = Settle();
    EXPECT_LT(frames, 600);
    EXPECT_GT(Y(), released + 300);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    const float rest = Y();
    Frame();
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollTest, ElasticEndsSpringBack) {
    // Pulled down past the top: moves less than the finger, then returns to the top.
    Drag(200, 10, false);
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -200);
    ui.HandleInput(PointerEvent{PointerAction::Up, 960, 740, 0});
    EXPECT_LT(Settle(), 600);
    EXPECT_NEAR(Y(), 0, 0.5f);

    // Flung past the bottom: comes to rest at the bottom end.
    scroll->SetVerticalNormalizedPosition(0.02f);
    Frame();
    Drag(-600, 6);
    EXPECT_LT(Settle(), 600);
    EXPECT_NEAR(Y(), Bottom(), 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollTest, ClampedMovementNeverLeavesTheEnds) {
    scroll->SetMovement(MovementType::Clamped);
    Drag(300, 10, false);
    EXPECT_NEAR(Y(), 0, 0.01f);
    ui.HandleInput(PointerEvent{PointerAction::Up, 960, 840, 0});
    scroll->SetVerticalNormalizedPosition(0.01f);
    Drag(-900, 3);
    float furthest = 0;
    for (int f = 0; f < 600 && scroll->Velocity() != Vec2{}; ++f) {
        Frame();
        furthest = std::max(furthest, Y());
    }
    EXPECT_LE(furthest, Bottom() + 0.01f);
    EXPECT_NEAR(Y(), Bottom(), 0.01f);
}

TEST_F(ScrollTest, TapsHitOnlyWhatTheViewportShows) {
    // Cell 5 lies below the viewport (cells 0..3 show); the button behind the list is there.
    Node* hidden = content->Find("Cell5");
    const Vec2 below = ui.ScreenCentre(*hidden);
    EXPECT_GT(below.y, 740);
    EXPECT_EQ(ui.Raycast(below), list->Find("Behind"));
    ui.Tap(ui.ScreenCentre(*content->Find("Cell1")));
    ui.Tap(below);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(ScrollTest, MaskCullsCellsOutsideTheViewport) {
    test::RecordingRenderer renderer(1920, 1080);
    ui.Draw(renderer);
    int cellQuads = 0;
    for (const test::DrawCall& call : renderer.calls) {
        if (call.texture || call.vertices[0].color != Color{1, 0, 0, 1}) continue;
        ++cellQuads;
        ASSERT_TRUE(call.clip.has_value());
        EXPECT_NEAR(call.clip->x, 660, 0.01f);
        EXPECT_NEAR(call.clip->y, 340, 0.01f);
        EXPECT_NEAR(call.clip->w, 600, 0.01f);
        EXPECT_NEAR(call.clip->h, 400, 0.01f);
    }
    EXPECT_EQ(cellQuads, 4); // cells 0..3 reach into the 400-high viewport
}

TEST_F(ScrollTest, WheelMovesANotchAtATimeAndStopsAtBothEnds) {
    const Vec2 centre = ui.ScreenCentre(*list);
    const auto wheel = [&](float notches) { ui.HandleInput(WheelEvent{centre.x, centre.y, notches}); };
    // Towards the player: the list moves on, one notch distance each.
    wheel(-2);
    EXPECT_NEAR(Y(), 2 * ScrollView::kWheelNotchDistance, 0.01f);
    Settle();
    EXPECT_NEAR(Y(), 2 * ScrollView::kWheelNotchDistance, 0.01f) << "a wheel leaves no inertia";
    wheel(1);
    EXPECT_NEAR(Y(), ScrollView::kWheelNotchDistance, 0.01f);
    // Past the top it gives like a drag (less than asked), then springs back to the top.
    wheel(5);
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -4 * ScrollView::kWheelNotchDistance);
    Settle();
    EXPECT_NEAR(Y(), 0, 0.01f);
    // Past the bottom, back to the bottom.
    wheel(-200);
    Settle();
    EXPECT_NEAR(Y(), Bottom(), 0.01f);
    // A clamped view never passes an end.
    scroll->SetMovement(MovementType::Clamped);
    wheel(-3);
    EXPECT_NEAR(Y(), Bottom(), 0.01f);
    wheel(1000);
    EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollTest, WheelOverANodeOutsideAnyScrollViewDoesNothing) {
    Node* other = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Other");
    other->SetAnchoredPosition({-700, 0});
    other->SetSizeDelta({200, 200});
    other->AddComponent<Image>();
    Frame();
    const Vec2 at = ui.ScreenCentre(*other);
    ASSERT_EQ(ui.Raycast(at), other);
    ui.HandleInput(WheelEvent{at.x, at.y, -3});
    ui.HandleInput(WheelEvent{1900, 5, -3}); // nothing there at all
    Frame();
    EXPECT_EQ(Y(), 0);
}

} // namespace
} // namespace engine
