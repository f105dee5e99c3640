/*
 * Checks where the layout groups place their children and how large the groups and fitted nodes
 * become. Each test builds a small tree, runs a layout pass and compares sizes and top-left
 * corners with sums worked out by hand. Changing a setting moves nothing by itself in these tests:
 * another pass follows each change before the results are read.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Top-left corner of a child relative to its parent's top-left corner, y down.
Vec2 TopLeft(const Node& child) {
    const Rect parent = child.Parent()->LocalRect();
    const Rect r = child.LocalRect();
    const Vec2 p = child.LocalPosition();
    // Local rectangles are relative to the node's own pivot with y up, so the top edge is y + h
    // and the subtraction flips the axis. In a centred parent 500 high the top is at 250; a child
    // 50 high with its centre at 205 has its top at 230, which gives 20.
    return {p.x + r.x - parent.x, (parent.y + parent.h) - (p.y + r.y + r.h)};
}

Node* AddChild(Node& parent, const std::string& name, Vec2 size) {
    Node* n = parent.CreateChild(name);
    n->SetSizeDelta(size);
    return n;
}

TEST(LayoutGroups, VerticalStacksWithPaddingSpacingAndAlignment) {
    Node root("Root");
    root.SetSizeDelta({300, 500});
    auto* group = root.AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 0, 0, 20}); // left, bottom, right, top
    group->SetSpacing(5);
    Node* a = AddChild(root, "A", {100, 50});
    Node* hidden = AddChild(root, "Hidden", {100, 50});
    hidden->SetActive(false);
    Node* b = AddChild(root, "B", {200, 30});
    Node* ignored = AddChild(root, "Ignored", {10, 10});
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutTree(root);
    EXPECT_EQ(TopLeft(*a), (Vec2{10, 20}));
    // 20 padding + 50 for A + 5 spacing = 75. The hidden node adds neither its height nor a second
    // gap. The preferred size is 10 + 200 wide, after the widest child, and 20 + 50 + 5 + 30 = 105
    // high; the ignored node does not count.
    EXPECT_EQ(TopLeft(*b), (Vec2{10, 75}));
    EXPECT_EQ(group->PreferredSize(), (Vec2{210, 105}));

    group->SetChildAlignment(TextAlignment::MiddleCenter);
    LayoutTree(root);
    // 290 wide inside the padding: A centred at 10 + (290 - 100) / 2; block of 85 centred in 480.
    EXPECT_NEAR(TopLeft(*a).x, 105, 1e-3f);
    EXPECT_NEAR(TopLeft(*a).y, 20 + (480 - 85) / 2.f, 1e-3f);

    group->SetChildAlignment(TextAlignment::UpperLeft);
    // Only the width is controlled, so A is stretched to 300 - 10 = 290 and keeps its own height
    // of 50.
    group->SetControlChildSize(true, false);
    group->SetChildForceExpand(true, false);
    LayoutTree(root);
    EXPECT_EQ(a->Size(), (Vec2{290, 50}));
}

TEST(LayoutGroups, HorizontalControlsSizesFromPreferredAndExpands) {
    Node root("Root");
    root.SetSizeDelta({400, 100});
    auto* group = root.AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    Node* a = AddChild(root, "A", {50, 50});
    // The preferred width replaces the 50 set on the node. B has no such element, so its own 70x40
    // counts as its preferred size. B therefore starts at 80 + 10 = 90.
    a->AddComponent<LayoutElement>()->SetPreferredWidth(80);
    Node* b = AddChild(root, "B", {70, 40});
    group->SetControlChildSize(true, true);
    LayoutTree(root);
    EXPECT_EQ(a->Size().x, 80);
    EXPECT_EQ(b->Size(), (Vec2{70, 40}));
    EXPECT_EQ(TopLeft(*b).x, 90);
    group->SetChildForceExpand(true, true);
    LayoutTree(root);
    // 400 - 10 spacing - 150 preferred = 240 spare, shared equally.
    EXPECT_EQ(a->Size(), (Vec2{200, 100}));
    EXPECT_EQ(TopLeft(*b).x, 210);
}

TEST(LayoutGroups, GridFillsRowsFromTheTopLeft) {
    Node root("Root");
    root.SetSizeDelta({350, 400});
    auto* grid = root.AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    std::vector<Node*> cells;
    // The cells start at 1x1 to show that the grid imposes its own cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(AddChild(root, std::string("C").append(std::to_string(i)), {1, 1}));
    LayoutTree(root);
    // Flexible: three 100-wide columns with 10 between fit in 350.
    EXPECT_EQ(TopLeft(*cells[2]), (Vec2{220, 0}));
    // A fourth column would need 430, so the fourth cell opens the second row at 50 + 20 = 70.
    // Seven cells take three rows: 3 * 50 + 2 * 20 = 190 high.
    EXPECT_EQ(TopLeft(*cells[3]), (Vec2{0, 70}));
    EXPECT_EQ(TopLeft(*cells[6]), (Vec2{0, 140}));
    EXPECT_EQ(cells[6]->Size(), (Vec2{100, 50}));
    EXPECT_EQ(grid->PreferredSize(), (Vec2{320, 190}));
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    LayoutTree(root);
    // With two columns, index 3 is the second cell of the second row. Seven cells now need four
    // rows: 4 * 50 + 3 * 20 = 260.
    EXPECT_EQ(TopLeft(*cells[3]), (Vec2{110, 70}));
    EXPECT_EQ(grid->PreferredSize(), (Vec2{210, 260}));
}

TEST(LayoutGroups, ContentSizeFitterFollowsTextAndGroups) {
    test::FakeRasterizer fonts;
    UiRoot ui(1920, 1080, &fonts);
    Node* bubble = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Bubble");
    auto* text = bubble->AddComponent<Text>("hello world");
    text->SetFontSize(20); // 10 per character, 25 per line
    bubble->AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    ui.Layout();
    EXPECT_EQ(bubble->Size(), (Vec2{110, 25}));
    text->SetText("hi\nthere");
    ui.Layout();
    // The longest line, "there", gives 5 * 10 = 50 and two lines give 2 * 25 = 50.
    EXPECT_EQ(bubble->Size(), (Vec2{50, 50}));

    // Fixed width, height from the wrapped lines.
    bubble->GetComponent<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    // The width stays as set here while the fitter replaces the height. "one two" would need 70,
    // more than 60, so each word gets its own line: 3 * 25 = 75.
    bubble->SetSizeDelta({60, 0});
    text->SetText("one two three");
    ui.Layout();
    EXPECT_EQ(bubble->Size(), (Vec2{60, 75}));

    // A list sized by its vertical group.
    Node* list = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("List");
    list->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
    // Width is 2 + 60 + 2 = 64 and height 3 + 10 + 4 + 10 + 3 = 30.
    list->GetComponent<VerticalLayoutGroup>()->SetPadding({2, 3, 2, 3});
    list->AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    AddChild(*list, "A", {40, 10});
    AddChild(*list, "B", {60, 10});
    ui.Layout();
    EXPECT_EQ(list->Size(), (Vec2{64, 30}));
}

} // namespace
} // namespace engine
