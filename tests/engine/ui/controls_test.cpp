// Toggles, toggle groups and sliders driven through the event system.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/template_library.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Each test gets a fresh 1920 by 1080 screen and builds its controls from template text. The
// library is given the address of sprites, so sprites is declared before it and outlives it.
class ControlsTest : public ::testing::Test {
protected:
    test::MapSprites sprites;
    UiRoot ui{1920, 1080, nullptr};
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, nullptr};
};

TEST_F(ControlsTest, TogglesInAGroupKeepExactlyOneOn) {
    // The group sits on the template's root, and the toggles join it through "/". A and B name
    // their Check child as the graphic, which is active while the toggle is on; C has no graphic.
    const TemplateLoad load = library.LoadFromText("Inline/Tabs", R"({
      "name": "Tabs", "size": [600, 100], "toggleGroup": {}, "horizontalLayout": {},
      "children": [
        {"name": "A", "size": [200, 100], "image": {}, "toggle": {"isOn": true, "group": "/", "graphic": "Check"},
         "children": [{"name": "Check", "image": {}}]},
        {"name": "B", "size": [200, 100], "image": {}, "toggle": {"group": "/", "graphic": "Check"},
         "children": [{"name": "Check", "image": {}}]},
        {"name": "C", "size": [200, 100], "image": {}, "toggle": {"group": "/"}}
      ]})");
    ASSERT_TRUE(load) << load.error;
    Node* tabs = ui.GetCanvas(CanvasLayer::Canvas).AddChild(load.value->Instantiate());
    // The layout pass puts the tabs side by side before they are tapped.
    ui.Layout();
    auto toggle = [&](const char* name) { return tabs->Find(name)->GetComponent<Toggle>(); };
    std::vector<std::string> changes;
    // The name is captured by value because the listeners run after the loop variable is gone.
    for (const char* name : {"A", "B", "C"})
        toggle(name)->OnValueChanged().AddListener([&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });

    EXPECT_TRUE(toggle("A")->IsOn());
    EXPECT_TRUE(tabs->Find("A/Check")->ActiveSelf());
    EXPECT_FALSE(tabs->Find("B/Check")->ActiveSelf());

    ui.TapNode(*tabs->Find("B"));
    // The old toggle goes off before the new one goes on, and the listeners see both changes in
    // that order.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_TRUE(tabs->Find("B/Check")->ActiveSelf());
    EXPECT_FALSE(tabs->Find("A/Check")->ActiveSelf());
    ui.TapNode(*tabs->Find("B")); // the last one on stays on
    EXPECT_TRUE(toggle("B")->IsOn());
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(tabs->GetComponent<ToggleGroup>()->ActiveToggle(), toggle("B"));

    // With switching off allowed, the same tap that did nothing above turns B off and leaves the
    // group with none on.
    tabs->GetComponent<ToggleGroup>()->SetAllowSwitchOff(true);
    ui.TapNode(*tabs->Find("B"));
    EXPECT_FALSE(tabs->GetComponent<ToggleGroup>()->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndPlacesFillAndHandle) {
    const TemplateLoad load = library.LoadFromText("Inline/Slider", R"({
      "name": "Volume", "size": [400, 40], "image": {},
      "slider": {"min": 0, "max": 10, "value": 5, "fill": "Fill", "handle": "Area/Knob"},
      "children": [
        {"name": "Fill", "anchor": "stretch", "image": {"color": "FF0000"}},
        {"name": "Area", "anchor": "stretch", "children": [{"name": "Knob", "size": [40, 40], "image": {}}]}
      ]})");
    ASSERT_TRUE(load) << load.error;
    Node* node = ui.GetCanvas(CanvasLayer::Canvas).AddChild(load.value->Instantiate());
    auto* slider = node->GetComponent<Slider>();
    ui.Layout();
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // The value 5 is half of 0 to 10, so the fill is 200 of 400 wide and the knob's centre is at
    // 760 + 200 = 960.
    EXPECT_NEAR(ui.ScreenRect(*node->Find("Fill")).w, 200, 0.01f);
    EXPECT_NEAR(ui.ScreenCentre(*node->Find("Area/Knob")).x, 960, 0.01f);

    std::vector<float> values;
    slider->OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // Slider spans x 760..1160 on screen. Press at a quarter, drag to the end and beyond.
    ui.HandleInput(PointerEvent{PointerAction::Down, 860, 540, 0});
    // (860 - 760) / 400 = 0.25 of the range, so 2.5. The press alone moves the value, before any
    // drag.
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    ui.HandleInput(PointerEvent{PointerAction::Move, 1100, 540, 0});
    ui.HandleInput(PointerEvent{PointerAction::Move, 1500, 560, 0});
    ui.HandleInput(PointerEvent{PointerAction::Up, 1500, 560, 0});
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    // The move to 1100 gives 340 / 400 * 10 = 8.5, and 1500 lies past the end and is held at 10.
    // The release at the same place changes nothing, so it adds no fourth entry.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 8.5f, 10}));
    ui.Layout();
    EXPECT_NEAR(ui.ScreenRect(*node->Find("Fill")).w, 400, 0.01f);

    slider->SetWholeNumbers(true);
    // The rounding applies to values set from code as well.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    slider->SetInteractable(false);
    // This tap would mean (1150 - 760) / 400 * 10 = 9.75, far from 3, so an unchanged value shows
    // that it was ignored.
    ui.Tap({1150, 540});
    EXPECT_FLOAT_EQ(slider->Value(), 3);
}

} // namespace
} // namespace engine
