// The studio's shared geometry and preset rules: where a new stage character stands, how far the
// picker moves aside, the open-edge overlap test and the preset characters' worn lists.
#include <gtest/gtest.h>

#include "engine/ui/node.h"
#include "scenes/studio_static_tool.h"

namespace {

TEST(StudioStaticTool, StagePlacesAndPickerOffsetsFollowTheScreen) {
    struct Case {
        bool pad;
        int w, h;
        engine::Vec2 start;
        float offset;
    };
    // Off the pad the start is half the width and a quarter of the height in whole numbers: 2341 x
    // 1081 gives 1170 and 270. The offset is width / height * 1083, so 1920 x 1080 gives about
    // 1925.33. On the pad, x stays 960 and the offset 1920.
    const Case cases[] = {
        {false, 2340, 1080, {1170, 270}, 2346.5f},
        {false, 2341, 1081, {1170, 270}, 2341.f / 1081.f * 1083.f},
        {false, 1920, 1080, {960, 270}, 1925.3334f},
        {true, 2732, 2048, {960, 512}, 1920},
    };
    for (const Case& c : cases) {
        const engine::Vec2 start = StudioStaticTool::RoleInitAnchorPos(c.pad, {float(c.w), float(c.h)});
        EXPECT_EQ(start, c.start) << c.w << "x" << c.h;
        EXPECT_NEAR(StudioStaticTool::WillChangeAnchorPosX(c.pad, c.w, c.h), c.offset, 1e-3) << c.w << "x" << c.h;
    }
}

TEST(StudioStaticTool, RectanglesOverlapOnlyInsideTheirEdges) {
    engine::Node root("root");
    engine::Node* a = root.CreateChild("a");
    engine::Node* b = root.CreateChild("b");
    a->SetSize({100, 100});
    b->SetSize({100, 100});
    struct Case {
        engine::Vec2 offset;
        bool overlap;
    };
    // Both squares are 100 wide, so at an offset of 100 they just touch, which is no overlap,
    // while 99.5 still overlaps by half a unit.
    const Case cases[] = {{{0, 0}, true}, {{99, 0}, true}, {{100, 0}, false}, {{0, -100}, false}, {{-60, 99.5f}, true}, {{150, 150}, false}};
    for (const Case& c : cases) {
        b->SetAnchoredPosition(c.offset);
        EXPECT_EQ(StudioStaticTool::IsRectTransformOverlap(*a, *b), c.overlap) << c.offset.x << "," << c.offset.y;
        // The answer must not depend on which rectangle is passed first.
        EXPECT_EQ(StudioStaticTool::IsRectTransformOverlap(*b, *a), c.overlap);
    }
}

// The dress list is appended to what the character already wears, so {7} and {8} give {7, 8}.
// PoseName becomes the id as text, not yet an animation name such as pose20.
TEST(StudioStaticTool, PresetCharactersWearTheirDressListAndNameTheirPose) {
    std::vector<LocalRoleData> roles(2);
    roles[0].PoseID = 517020;
    roles[0].DressIDList = {3, 5};
    roles[1].RoleDataIDList() = {7};
    roles[1].DressIDList = {8};
    StudioStaticTool::setRoleDataIDList(roles);
    EXPECT_EQ(roles[0].RoleDataIDList(), (std::vector<int>{3, 5}));
    EXPECT_EQ(roles[0].PoseName, "517020");
    EXPECT_EQ(roles[1].RoleDataIDList(), (std::vector<int>{7, 8}));
    std::vector<LocalRoleData> none;
    StudioStaticTool::setRoleDataIDList(none);
    EXPECT_TRUE(none.empty());
}

} // namespace
