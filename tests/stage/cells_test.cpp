// Pose and face cells and the selection resets they share with the photo mode and the slides.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "stage/pose_item.h"
#include "stage/room_move_item.h"
#include "tests/stage/stage_fixture.h"

namespace stage_test {
namespace {

// Clicks pose cells and checks what reaches the selected scene object, the pose data and the
// cells' own select frames. Pose builds a cell under the "Cells" node and files it in one of the
// two StageCells lists; TapCell presses its button. A pose tap needs a selected object, so the
// tests first tap the object's "Item" child, which sets the selection the cells and SlideData then
// read. Lists, selection and slide records live in singletons, so the order of taps and record
// changes inside a test decides the outcome.
class CellsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        LoadCatalogue();
        cells = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Cells");
        cells->SetAnchoredPosition({-800, 400}); // clear of the scene objects
        WQ::CommonData::Instance().LanguageData[10046].text = "A gift for you!";
    }
    PoseTable PoseRow(int id, bool unlocked) {
        PoseTable row;
        row.ID = id;
        row.poseName = "pose" + std::to_string(id);
        row.isUnlock = unlocked;
        row.isNew = true;
        return row;
    }
    // The cell's last constructor argument is true only when list is the ScreenPoseItemList object
    // itself, compared by address. Pass the singleton's list by reference; a copy with equal
    // contents would build the other sort of cell.
    std::shared_ptr<PoseItem> Pose(int id, bool unlocked, std::vector<std::shared_ptr<PoseItem>>& list) {
        engine::Node* node = cells->AddChild(templates->Load("prefabs/PoseItem").value->Instantiate());
        auto cell = std::make_shared<PoseItem>(node, PoseRow(id, unlocked), &list == &StageCells::Instance().ScreenPoseItemList);
        list.push_back(cell);
        return cell;
    }
    void TapCell(const PoseItem& cell) { cell.Node()->GetComponent<engine::Button>()->InvokeClick(); }

    engine::Node* cells = nullptr;
};

TEST_F(CellsTest, APoseGoesToTheSelectedObjectAndItsFrameFollowsTheListOnShow) {
    auto& screen = StageCells::Instance().ScreenPoseItemList;
    auto& drawer = StageCells::Instance().DressAllPoseItemList;
    auto first = Pose(517001, true, screen);
    auto second = Pose(517004, true, screen);
    auto inDrawer = Pose(517004, true, drawer);
    // Nothing selected: a tap does nothing.
    TapCell(*second);
    // PoseRow starts every row as new, so a flag that is still set shows the tap ended before it
    // marked the pose as seen.
    EXPECT_TRUE(second->PoseData.isNew);

    RoomMoveItem* object = Make(Prop(701101));
    ui->TapNode(*object->GetNode().Find("Item"));
    TapCell(*second);
    EXPECT_EQ(object->PoseID, 517004);
    // The index is the cell's zero-based place in its list: second was pushed after first, so it
    // is 1.
    EXPECT_EQ(object->PoseItemIndex, 1);
    EXPECT_FALSE(second->PoseData.isNew);
    // at() throws when the key is absent, so this also requires a save entry under the pose's ID.
    EXPECT_FALSE(GameData::Instance().GetPoseSaveDataDict().at(517004).isNew);
    // No home interface on show: the photo-mode list shows the frame.
    EXPECT_TRUE(second->SelectShown());
    EXPECT_FALSE(first->SelectShown());
    // This cell has the same pose ID as second, 517004, yet shows no frame: the list on show
    // decides, not the ID alone.
    EXPECT_FALSE(inDrawer->SelectShown());
    // With the home interface shown, the drawer's cells do.
    StageCells::Instance().MakerUI = engine::NodeHandle(cells);
    TapCell(*inDrawer);
    EXPECT_TRUE(inDrawer->SelectShown());

    SlideData::Instance().ResetPoseItemsBG();
    // Only the photo-mode cell is checked after the reset; it carried the frame before the drawer
    // took over.
    EXPECT_FALSE(second->SelectShown());
}

TEST_F(CellsTest, ALockedPoseWithoutAnAdStaysLocked) {
    auto& screen = StageCells::Instance().ScreenPoseItemList;
    auto locked = Pose(3, false, screen);
    EXPECT_TRUE(locked->Node()->Find("ads")->ActiveSelf());
    RoomMoveItem* object = Make(Prop(701101));
    ui->TapNode(*object->GetNode().Find("Item"));
    TapCell(*locked);
    EXPECT_EQ(object->PoseID, 0);
    EXPECT_FALSE(locked->PoseData.isUnlock);
    // The ad's reward unlocks it and shows "new" (the reward popup is not registered here: it
    // opens nothing); the next tap applies it.
    locked->RolePoseCallback();
    EXPECT_FALSE(locked->Node()->Find("ads")->ActiveSelf());
    EXPECT_TRUE(locked->Node()->Find("new")->ActiveSelf());
    TapCell(*locked);
    EXPECT_EQ(object->PoseID, 3);
}

TEST_F(CellsTest, TheSlidePoseRecordDecidesWhetherAnObjectChanged) {
    SlideData& slide = SlideData::Instance();
    EXPECT_EQ(slide.GetClickBeforePoseID(), 0);
    auto cell = Pose(5, true, StageCells::Instance().ScreenPoseItemList);
    RoomMoveItem* object = Make(Prop(701101));
    // The key for the lookup below: GetClickBeforePoseID finds this object's entry in
    // SlideScenePoseDict under 7, and gives 0 while there is no such entry.
    object->SlideSceneID = 7;
    ui->TapNode(*object->GetNode().Find("Item"));
    EXPECT_EQ(slide.GetClickBeforePoseID(), 0); // not registered
    slide.SlideScenePoseDict[7] = 5;
    EXPECT_EQ(slide.GetClickBeforePoseID(), 5);
    TapCell(*cell);
    EXPECT_FALSE(object->IsOperation); // the same pose
    slide.SlideScenePoseDict[7] = 4;
    // The object already holds pose 5 from the first tap, and the same cell is tapped again. Only
    // the record differs, 4 instead of 5, so the comparison is with the record and not with the
    // object's own pose.
    TapCell(*cell);
    EXPECT_TRUE(object->IsOperation);

    slide.ResetSlideSelectRole();
    EXPECT_FALSE(slide.CurrentSelectRole);
    EXPECT_FALSE(object->AssistShown());
}

TEST_F(CellsTest, APosedHomeCharacterKeepsItsPose) {
    RoomMoveItem* posed = Make(Prop(701101));
    RoomMoveItem* resting = Make(Prop(701102));
    // The pose is set directly, without a cell, so only the dictionary entries and PoseID decide
    // the answers below: key 0 finds pose 4, key 1 finds an object without one.
    posed->PoseID = 4;
    MakerSceneRoles& roles = MakerSceneRoles::Instance();
    roles.MakerSceneRoleItemDict[0] = RoomMoveItemRef(posed);
    roles.MakerSceneRoleItemDict[1] = RoomMoveItemRef(resting);
    SlideData& slide = SlideData::Instance();
    EXPECT_TRUE(slide.GetHasPoseByPoseSceneID(0));
    EXPECT_FALSE(slide.GetHasPoseByPoseSceneID(1));
    EXPECT_FALSE(slide.GetHasPoseByPoseSceneID(2)); // no object: no pose
    slide.ResetSlideAllRole();
    EXPECT_TRUE(slide.IsStopRoleAnim);
}

} // namespace
} // namespace stage_test
