// The home pose drawer and the photo-mode picker: which cells are built where, their order and
// badges, the tabs, the selected pose's frame and the answers to ShowPoseVerticalPanel.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "stage/pose_item.h"
#include "tests/home/photo_fixture.h"

namespace photo_test {
namespace {

// Fills a small catalogue with locked and unlocked rows, builds the cells from it and checks them
// through the node tree, the fake host and the events raised. The pickers put their cells into the
// shared StageCells lists, which the tests read back. Build has to come after changes to the rows
// or unlock flags that the cells should start with, since it creates the cells and then sorts
// them. Later changes to a row show up through a refresh.
class PoseDrawerTest : public PhotoModeTest {
protected:
    // The base fixture creates the panel, photo mode and the pickers, so it has to run before
    // photo mode is dropped.
    void SetUp() override {
        PhotoModeTest::SetUp();
        photo.reset(); // only the pickers here
        MakerCommonData& catalogue = MakerCommonData::Instance();
        catalogue.DressPath[0].path = "Icon";
        // Poses 0 (home drawer only), 1 locked, 2, 3 locked; faces 1 locked, 2; actions 1 locked, 2, 3 locked.
        for (auto [id, unlocked] : {std::pair{0, true}, {1, false}, {2, true}, {3, false}}) {
            // Indexing creates the missing row, and the reference lets the fields be filled in
            // place.
            PoseTable& row = catalogue.PoseTable[id];
            row.ID = id;
            row.poseName = "pose" + std::to_string(id);
            row.isUnlock = unlocked;
        }
        for (auto [id, unlocked] : {std::pair{1, false}, {2, true}}) {
            catalogue.FaceTable[id].ID = id;
            catalogue.FaceTable[id].isUnlock = unlocked;
        }
        for (auto [id, unlocked] : {std::pair{1, false}, {2, true}, {3, false}}) {
            catalogue.RoleAnimationTable[id].ID = id;
            catalogue.RoleAnimationTable[id].isUnlock = unlocked;
        }
    }
    // Cells must exist before they can be sorted, so the three sorts come last.
    void Build() {
        pickers->InitPoseGrid();
        pickers->InitAnim();
        pickers->CreateActionItems();
        pickers->CreatePoseItems();
        pickers->CreateFaceItems();
        pickers->SortActionItems();
        pickers->SortPoseItems(true);
        pickers->SortFaceItems();
    }
    // Ids of the cells of a list in their on-screen order.
    template <class Cells, class Id>
    static std::vector<int> Order(const Cells& cells, Id id) {
        // Pairs each cell's place under its parent with its id and sorts by place, because the
        // list itself may be in another order. Places are unique only among siblings, so the cells
        // passed in must share one parent.
        std::vector<std::pair<int, int>> placed;
        for (const auto& cell : cells) placed.push_back({cell->Node()->SiblingIndex(), id(*cell)});
        std::sort(placed.begin(), placed.end());
        std::vector<int> ids;
        for (const auto& [index, cellId] : placed) ids.push_back(cellId);
        return ids;
    }
    // Expects a cell that has an "ads" child; the result of the lookup is used without a null
    // check.
    static bool AdsShown(engine::Node* cell) { return cell->FindChild("ads")->ActiveSelf(); }
    engine::Node* Picker(std::string_view path) const { return root->Find("ScreenPanel/PoseVerticalGroup")->Find(path); }
};

// The drawer keeps plain id order whatever is locked, while the photo-mode lists leave out pose 0
// and move unlocked cells to the front: 1 locked, 2, 3 locked becomes 2, 1, 3.
TEST_F(PoseDrawerTest, LockedCellsFollowTheUnlockedOnesAndShowTheAdBadge) {
    Build();
    StageCells& cells = StageCells::Instance();
    auto poseId = [](const PoseItem& cell) { return cell.Id(); };
    ASSERT_EQ(cells.DressAllPoseItemList.size(), 4u) << "the drawer lists pose 0 too";
    EXPECT_EQ(Order(cells.DressAllPoseItemList, poseId), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Order(cells.ScreenPoseItemList, poseId), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Order(cells.ScreenFaceItemList, [](const FaceItem& cell) { return cell.Id(); }), (std::vector<int>{2, 1}));
    for (const auto& cell : cells.ScreenPoseItemList) EXPECT_EQ(AdsShown(cell->Node()), cell->Id() != 2) << cell->Id();

    // Each pair is an action id and its zero-based place in building order. Sorting moves the
    // nodes but leaves these pairs as they were.
    EXPECT_EQ(host->bound, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}}));
    ASSERT_EQ(cells.ScreenActionItemList.size(), 3u);
    engine::Node* actions = Picker("Viewport/ActionContent");
    // Guards the three child lookups that follow.
    ASSERT_EQ(actions->ChildCount(), 3);
    // Unlocked action 2 (built second) first; the locked ones after it in list order.
    const std::vector<std::string> actionOrder = {actions->Child(0)->Name(), actions->Child(1)->Name(), actions->Child(2)->Name()};
    EXPECT_EQ(actionOrder, (std::vector<std::string>{"Action2", "Action1", "Action3"}));

    // Refreshing the markers reads the rows of the moment.
    GameData::Instance().GetPoseSaveDataDict().at(3).isUnlock = true;
    pickers->RefreshPoseItemUI(true);
    // Pose 3 has just been unlocked in its row, so only pose 1 keeps the badge, without the cells
    // being built again.
    for (const auto& cell : cells.ScreenPoseItemList) EXPECT_EQ(AdsShown(cell->Node()), cell->Id() == 1) << cell->Id();
}

// The flags are set before building. With nothing counted as locked, the order falls back to plain
// ids, and pose 0 is still left out.
TEST_F(PoseDrawerTest, TheDebugFlagsBuildEveryPhotoModePoseAndFaceUnlocked) {
    GameData::Instance().UnlockAllRolePoseItem(true);
    GameData::Instance().UnlockAllRoleFaceItem(true);
    Build();
    StageCells& cells = StageCells::Instance();
    EXPECT_EQ(Order(cells.ScreenPoseItemList, [](const PoseItem& cell) { return cell.Id(); }), (std::vector<int>{1, 2, 3}));
    for (const auto& cell : cells.ScreenPoseItemList) EXPECT_FALSE(AdsShown(cell->Node())) << cell->Id();
    for (const auto& cell : cells.ScreenFaceItemList) EXPECT_TRUE(cell->FaceData.isUnlock) << cell->Id();
}

TEST_F(PoseDrawerTest, ATabShowsItsContentOnlyAndTurnsToItsSelectedState) {
    Build();
    // The two arrays run in parallel: the tab at an index opens the content at the same index, and
    // ParentBtnIndex reports that number.
    const char* tabs[] = {"Mask/Action", "Mask/Pose", "Mask/Face"};
    const char* contents[] = {"Viewport/ActionContent", "Viewport/PoseContent", "Viewport/FaceContent"};
    root->FindChild("ScreenPanel")->SetActive(true);
    pickers->ShowVerticalGroupAnim(true);
    loop.RunFrames(1);
    // Ends on the first tab, so going back to it is tested as well as moving forward.
    for (int chosen : {1, 2, 0}) {
        Tap(Picker(tabs[chosen]));
        EXPECT_EQ(pickers->ParentBtnIndex(), chosen);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Picker(contents[i])->ActiveSelf(), i == chosen) << contents[i];
            EXPECT_EQ(Picker(std::string(tabs[i]) + "/Selected")->ActiveSelf(), i == chosen) << tabs[i];
            EXPECT_EQ(Picker(std::string(tabs[i]) + "/Normal")->ActiveSelf(), i != chosen) << tabs[i];
        }
    }
}

// The character's pose index is compared with a cell's place in its list, not with the pose id.
// Place 2 is pose 2 in the drawer (0, 1, 2, 3) but pose 3 in photo mode (2, 1, 3).
TEST_F(PoseDrawerTest, TheAppliedPoseIsFramedForTheSelectedCharacter) {
    Build();
    RoomMoveItem* character = Make(Prop(701001));
    character->PoseItemIndex = 2;
    SlideData::Instance().CurrentSelectRole = RoomMoveItemRef(character);
    StageCells& cells = StageCells::Instance();
    for (bool inPhotoMode : {true, false}) {
        // This flag decides which of the two lists is updated, so it must be set before the call.
        WQ::CommonData::Instance().IsInStudio = inPhotoMode;
        pickers->updateRoleSelectBg();
        for (const auto& cell : inPhotoMode ? cells.ScreenPoseItemList : cells.DressAllPoseItemList)
            EXPECT_EQ(cell->SelectShown(), cell->Node()->SiblingIndex() == 2) << cell->Id();
    }
}

TEST_F(PoseDrawerTest, ShowPoseVerticalPanelAnswersByItsArgumentAndTheDrawerFlag) {
    // The first four fields are the argument and the starting state; the rest are what must hold
    // after the call. The last flag is checked only for role items.
    struct Case {
        bool isRoleItem, drawerClosed, drawerShown, pickerIn;
        int flexes;
        bool drawerAfter, pickerAfter, showVerticalGroup;
        std::vector<const char*> events;
    };
    // In every row the pose drawer ends up shown. Other items also put the picker away, and flex
    // the home drawer only if it was closed. Role items bring the picker in when the pose drawer
    // was already shown, as in the second row: one flex, picker in, and AutoShowEditPoseItem
    // before SetPoseBtnStatus.
    const Case cases[] = {
        // A pose button with the drawer closed and the pose drawer hidden: only the drawer shows.
        {true, true, false, false, 0, true, false, true, {"SetPoseBtnStatus"}},
        {true, true, true, false, 1, true, true, false, {"AutoShowEditPoseItem", "SetPoseBtnStatus"}},
        {true, false, true, true, 1, true, true, true, {"AutoShowEditPoseItem", "SetPoseBtnStatus"}},
        {false, true, false, true, 1, true, false, false, {"OnClickEditPoseItem"}},
        {false, false, true, false, 0, true, false, false, {"OnClickEditPoseItem"}},
    };
    Build();
    std::vector<std::string> events;
    WQ::EventCenter::AddListener<EventType::SetPoseBtnStatus>(WQ::Callback<>::Make(this, 1, [&] { events.push_back("SetPoseBtnStatus"); }));
    WQ::EventCenter::AddListener<EventType::AutoShowEditPoseItem>(
        WQ::Callback<>::Make(this, 2, [&] { events.push_back("AutoShowEditPoseItem"); }));
    WQ::EventCenter::AddListener<EventType::OnClickEditPoseItem>(
        WQ::Callback<bool>::Make(this, 3, [&](bool) { events.push_back("OnClickEditPoseItem"); }));
    for (const Case& c : cases) {
        host->drawerClosed = c.drawerClosed;
        host->flexes = 0;
        pickers->PoseVerticalGroup()->SetActive(c.drawerShown);
        pickers->ShowVerticalGroupAnim(c.pickerIn);
        // Starts from the opposite of the expected value, so the check passes only if the call
        // really writes the flag.
        WQ::CommonData::Instance().IsShowVerticalGroup = !c.showVerticalGroup;
        // Emptied after the state is prepared, so that events raised by the preparation do not
        // count.
        events.clear();
        pickers->ShowPoseVerticalPanel(c.isRoleItem, false);
        const std::string label = std::string(c.isRoleItem ? "role" : "other") + (c.drawerClosed ? " closed" : " open") +
                                  (c.drawerShown ? " shown" : " hidden") + (c.pickerIn ? " in" : " out");
        EXPECT_EQ(host->flexes, c.flexes) << label;
        EXPECT_EQ(pickers->PoseVerticalGroup()->ActiveSelf(), c.drawerAfter) << label;
        EXPECT_EQ(pickers->isShowVerticalGroupAnim, c.pickerAfter) << label;
        // No frame runs between the call and this check, so the picker must already be at its
        // final position when the call returns.
        EXPECT_FLOAT_EQ(pickers->Picker()->AnchoredPosition().x, c.pickerAfter ? MakerPoseDrawer::kOpenX : MakerPoseDrawer::kClosedX)
            << label;
        if (c.isRoleItem) {
            EXPECT_EQ(WQ::CommonData::Instance().IsShowVerticalGroup, c.showVerticalGroup) << label;
        }
        // Converted to strings so that the comparison is by text and order, not by pointer.
        EXPECT_EQ(events, std::vector<std::string>(c.events.begin(), c.events.end())) << label;
    }
}

// StageCells outlives any one home, so cells left in its lists would carry over into the next one.
// Destroying the pickers has to empty all four lists.
TEST_F(PoseDrawerTest, ADestroyedHomeEmptiesTheSharedCellLists) {
    Build();
    StageCells& cells = StageCells::Instance();
    // Shows that there was something to remove; on empty lists the checks below would prove
    // nothing.
    ASSERT_FALSE(cells.ScreenActionItemList.empty());
    pickers.reset();
    EXPECT_TRUE(cells.DressAllPoseItemList.empty());
    EXPECT_TRUE(cells.ScreenPoseItemList.empty());
    EXPECT_TRUE(cells.ScreenFaceItemList.empty());
    EXPECT_TRUE(cells.ScreenActionItemList.empty());
}

} // namespace
} // namespace photo_test
