// The studio's picker grids on a plain content node: order, the ad contexts of locked cells, the
// unlock by ad (applied on the next tap), the events of a pick, pooling of the cell nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/ui/button.h"
#include "framework/base/const_class.h"
#include "framework/events/event_center.h"
#include "home/dress_data_new.h"
#include "scenes/grid_data_manager.h"
#include "scenes/studio_grid_creator.h"
#include "scenes/studio_grid_data.h"
#include "scenes/studio_object_pool.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "tests/stage/stage_fixture.h"
#include "tests/support/fake_ads.h"

namespace {

// One row for any of the three kinds, so that the same case can be run through poses, faces and
// actions.
struct Row {
    int id;
    bool isNew, isUnlock;
};

class StudioGridTest : public stage_test::StageTest {
protected:
    // The base set-up runs first because the canvas nodes below come from its ui. The singletons
    // are replaced before they are used, so each test starts with fresh grid data and a fresh
    // pool.
    void SetUp() override {
        StageTest::SetUp();
        LoadCatalogue();
        GridDataManager::SetInstance(nullptr);
        WQ::CommonData::Instance().LanguageData[10046].text = "A gift for you!";
        grid = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Grid");
        grid->SetSizeDelta({400, 900});
        // Must come before SetParkNode: replacing the pool afterwards would drop the one that
        // knows the park node.
        StudioObjectPool::SetInstance(nullptr);
        park = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("CommonObjPool");
        StudioObjectPool::Instance().Pool().SetParkNode(*park);
        auto fake = std::make_unique<FakeAds>();
        // The raw pointer is taken before the move, since the controller owns the fake from then
        // on. It stays valid until TearDown resets AdsInstance.
        ads = fake.get();
        WQ::AdsController::Instance().AdsInstance = std::move(fake);
        // The three listeners write into one list, so a test can check the order across events as
        // well as their values. An entry is a tag for the event followed by its argument: 82 and
        // 78 carry the kind of grid, 79 the cell index.
        WQ::EventCenter::AddListener<EventType::StudioSetCurMoveRoleAPF>(WQ::Callback<StuioGridEnum>::Make(
            this, 1, [this](StuioGridEnum kind) { events.push_back("82 " + std::to_string(int(kind))); }));
        WQ::EventCenter::AddListener<EventType::StudioPlayCurSelectSpineAnimation>(WQ::Callback<StuioGridEnum>::Make(
            this, 2, [this](StuioGridEnum kind) { events.push_back("78 " + std::to_string(int(kind))); }));
        WQ::EventCenter::AddListener<EventType::StudioRefreshGridSelectBG>(
            WQ::Callback<int>::Make(this, 3, [this](int index) { events.push_back("79 " + std::to_string(index)); }));
    }
    void TearDown() override {
        // The creator goes first, while the pool, the ads and the stage nodes that it was built
        // with still exist.
        creator.reset();
        StudioObjectPool::SetInstance(nullptr);
        WQ::AdsController::Instance().AdsInstance.reset();
        GridDataManager::SetInstance(nullptr);
        StageTest::TearDown();
    }

    // Replaces the whole shared pose table, including the rows from LoadCatalogue, so a grid built
    // afterwards shows just these rows.
    static void Poses(const std::vector<Row>& rows) {
        auto& table = MakerCommonData::Instance().PoseTable;
        table.clear();
        for (const Row& r : rows) {
            PoseTable& row = table[r.id];
            row.ID = r.id;
            row.poseName = "pose" + std::to_string(r.id);
            row.isNew = r.isNew;
            row.isUnlock = r.isUnlock;
        }
    }
    // Same as Poses but for faces, which get no name: a picked face is known by its id as text.
    static void Faces(const std::vector<Row>& rows) {
        auto& table = MakerCommonData::Instance().FaceTable;
        table.clear();
        for (const Row& r : rows) {
            FaceTable& row = table[r.id];
            row.ID = r.id;
            row.isNew = r.isNew;
            row.isUnlock = r.isUnlock;
        }
    }
    // Actions are new when listed in the action badges, not by their row.
    static void Actions(const std::vector<Row>& rows) {
        auto& table = MakerCommonData::Instance().RoleAnimationTable;
        table.clear();
        // The badges live outside the table, so clearing the table alone would leave ids from an
        // earlier case marked as new.
        GameData::Instance().HasNewIconRoleAnimList2.clear();
        for (const Row& r : rows) {
            RoleAnimationTable& row = table[r.id];
            row.ID = r.id;
            row.aminName = "action" + std::to_string(r.id);
            row.isUnlock = r.isUnlock;
            if (r.isNew) GameData::Instance().HasNewIconRoleAnimList2.push_back(r.id);
        }
    }
    template <class Creator>
    StudioGridCreatorBase& Build() {
        // Takes the previous picker's cells off the grid before new ones are made. A test may
        // already have disposed the picker itself, so Dispose has to bear a second call.
        if (creator) creator->Dispose();
        // The callback counts how often a picker reports that it is built, which happens even for
        // an empty grid.
        creator = std::make_unique<Creator>(grid, [this] { ++callbacks; });
        creator->CreateGridObj();
        // Runs one frame before the caller looks at the cells.
        Frame();
        return *creator;
    }
    // The index follows the source rows, not the order on screen: with rows 30001 and 30002 shown
    // as 30002, 30001, Cell(0) is still 30001. Use Shown() for the visible order.
    StudioGridItem& Cell(int index) { return *creator->GetGridInstanceDataList().at(index); }
    // The ids of the cells in the order the grid shows them.
    std::vector<int> Shown() {
        std::vector<int> ids;
        // The child order of the grid node is the visible order, so each child is matched by node
        // pointer to its data item.
        for (int i = 0; i < grid->ChildCount(); ++i)
            for (const auto& item : creator->GetGridInstanceDataList())
                if (item->Node() == grid->Child(i)) ids.push_back(Id(*item));
        return ids;
    }
    // A cell carries the data of one kind. The action is the fallback, so it must be set when pose
    // and face are not.
    static int Id(const StudioGridItem& item) {
        if (item.mPoseData) return item.mPoseData->ID;
        if (item.mFaceData) return item.mFaceData->ID;
        return item.mActionData->ID;
    }
    // A missing badge node counts as hidden, so a false result does not prove that the node
    // exists.
    static bool Badge(const StudioGridItem& item, const char* name) {
        const engine::Node* node = item.Node()->TryFind(name);
        return node && node->ActiveSelf();
    }
    // Calls the button's click directly, so position, size and overlap of the cells play no part.
    void Tap(StudioGridItem& item) { item.Node()->GetComponent<engine::Button>()->InvokeClick(); }
    // Reads the badges from the stored settings, not from GameData, to show that a change was
    // really saved. A failed load gives an empty list.
    std::vector<int> StoredActionBadges() {
        engine::ValueLoadResult stored = values->Load(ConstClass::RoleAnimNewKey2, DressDataNew::EncryptSettings());
        return stored.Ok() ? stored.value.get<std::vector<int>>() : std::vector<int>{};
    }

    // The nodes belong to the canvas, so these are plain pointers that end with the stage.
    engine::Node* grid = nullptr;
    engine::Node* park = nullptr;
    FakeAds* ads = nullptr;
    std::unique_ptr<StudioGridCreatorBase> creator;
    std::vector<std::string> events;
    int callbacks = 0;
    engine::LogCapture quiet; // no analytics SDK in these tests
};

// The groups are new, unlocked, locked, and new wins over locked. With 1, 3 and 4 new and 4 also
// locked, the new ones come out reversed as 4, 3, 1, and the unlocked 2 follows.
TEST_F(StudioGridTest, NewCellsComeFirstInReverseThenUnlockedThenLockedInListOrder) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<int> order;
    };
    const Case cases[] = {
        {"row 1 new, row 2 locked", {{1, false, true}, {2, true, true}, {3, false, false}}, {2, 1, 3}},
        {"new ones in reverse", {{1, true, true}, {2, false, true}, {3, true, true}, {4, true, false}}, {4, 3, 1, 2}},
        {"locked keep their order", {{1, false, false}, {2, false, true}, {3, false, false}}, {2, 1, 3}},
        {"nothing to sort", {{1, false, true}, {2, false, true}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Poses(c.rows);
        Build<StudioPoseGridCreator>();
        EXPECT_EQ(Shown(), c.order);
        Faces(c.rows);
        Build<StudioFaceGridCreator>();
        EXPECT_EQ(Shown(), c.order);
        Actions(c.rows);
        Build<StudioActionGridCreator>();
        EXPECT_EQ(Shown(), c.order);
        for (const auto& item : creator->GetGridInstanceDataList()) {
            // The badge nodes must agree with the flags on the item, whichever kind built it.
            EXPECT_EQ(Badge(*item, "Ads"), item->HasAdsTag);
            EXPECT_EQ(Badge(*item, "NewTag"), item->IsNew);
            EXPECT_FALSE(Badge(*item, "Select"));
        }
    }
    // Four cases with three pickers each, one callback per build.
    EXPECT_EQ(callbacks, 12);
}

TEST_F(StudioGridTest, AnEmptySourceShowsNoCells) {
    Poses({});
    Build<StudioPoseGridCreator>();
    EXPECT_TRUE(creator->GetGridInstanceDataList().empty());
    EXPECT_EQ(grid->ChildCount(), 0);
    EXPECT_EQ(callbacks, 1); // the picker is still shown
}

// The panel decides the reward location for actions and poses, studio or slide, while a face keeps
// studio even in SlidePanel. A pose outside the studio gives home and its own Homepose location.
TEST_F(StudioGridTest, ALockedCellSetsItsKindsAdContext) {
    struct Case {
        const char* what;
        bool inStudio;
        const char* panel;
        RewardLocation location;
        const char* scene;
        WQ::DontRequireLocation dontRequire;
    };
    using D = WQ::DontRequireLocation;
    const Case cases[] = {
        {"action", true, "StudioPanel", RewardLocation::studio, "DressPanelReward", D::Studioitem},
        {"action", true, "SlidePanel", RewardLocation::slide, "DressPanelReward", D::Studioitem},
        {"pose", true, "StudioPanel", RewardLocation::studio, "PoseReward", D::Studioitem},
        {"pose", true, "SlidePanel", RewardLocation::slide, "PoseReward", D::Studioitem},
        {"pose", false, "MakerPanel", RewardLocation::home, "PoseReward", D::Homepose},
        {"face", true, "SlidePanel", RewardLocation::studio, "StudioReward", D::Studioitem},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in " + c.panel);
        WQ::CommonData::Instance().IsInStudio = c.inStudio;
        WQ::CommonData::Instance().CurOpenPanelName = c.panel;
        // A value that no case expects, so a tap that leaves the location untouched can't pass on
        // what the previous case set.
        AdsInsert::Instance()._RewardLocation = RewardLocation::dressplay;
        // A new id for each case, 101 to 106, so the reward id can't be left over from the case
        // before.
        ++id;
        const std::string kind = c.what;
        // The comma makes both calls one statement, so the if covers filling the table as well as
        // building the grid.
        if (kind == "action") Actions({{id, false, false}}), Build<StudioActionGridCreator>();
        if (kind == "pose") Poses({{id, false, false}}), Build<StudioPoseGridCreator>();
        if (kind == "face") Faces({{id, false, false}}), Build<StudioFaceGridCreator>();
        Tap(Cell(0));
        ASSERT_FALSE(ads->rewarded.empty());
        EXPECT_EQ(ads->rewarded.back().id, c.scene);
        EXPECT_EQ(ads->rewarded.back().location, c.dontRequire);
        EXPECT_EQ(AdsInsert::Instance()._RewardLocation, c.location);
        EXPECT_EQ(GameData::Instance().FirstRewardID(), id);
        // Tapping a locked cell just asks for the ad; the pick itself sends its events on a later
        // tap.
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(StudioGridTest, AnActionUnlockedByAnAdShowsNewAndPlaysOnlyOnTheNextTap) {
    WQ::CommonData::Instance().IsInStudio = true;
    Actions({{516001, false, true}, {516002, false, false}});
    Build<StudioActionGridCreator>();
    // The reference belongs to the current picker and is not used after the next Build, which
    // disposes of these cells.
    StudioGridItem& locked = Cell(1);
    // Without a fill the video does not start: nothing changes.
    ads->refuse = true;
    Tap(locked);
    EXPECT_FALSE(ads->waiting);
    EXPECT_TRUE(Badge(locked, "Ads"));
    ads->refuse = false;

    // This tap starts the video, and Reward() then plays the part of the viewer finishing it.
    Tap(locked);
    ads->Reward();
    EXPECT_TRUE(Badge(locked, "NewTag"));
    EXPECT_FALSE(Badge(locked, "Ads"));
    EXPECT_TRUE(MakerCommonData::Instance().RoleAnimationTable.at(516002).isUnlock);
    const std::vector<int> unlocked = GameData::Instance().GetUnlockRoleAnimItemList2();
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), 516002), unlocked.end());
    // The unlocked action is saved as new at once, before it has been applied.
    EXPECT_EQ(StoredActionBadges(), std::vector<int>{516002});
    EXPECT_TRUE(events.empty()); // not applied
    // HasAdsTag is not updated by the reward, so code that needs the current lock state has to
    // look at the table row instead.
    EXPECT_TRUE(locked.HasAdsTag); // the cell's build-time state stays

    Tap(locked);
    // The kind is 0 for actions, and 1 is the index of the tapped cell. The order matters: the
    // kind is set first, then the animation is played, then the selection moves.
    EXPECT_EQ(events, (std::vector<std::string>{"82 0", "78 0", "79 1"}));
    EXPECT_EQ(GridDataManager::Instance().CurActionName, "action516002");
    EXPECT_FALSE(Badge(locked, "NewTag"));
    EXPECT_TRUE(Badge(locked, "Select"));
    // The tap also removes the badge from the saved settings, so the action is not new when the
    // grid is built again.
    EXPECT_TRUE(StoredActionBadges().empty());

    // Reopened from the saved flags, the action stands with the unlocked ones (no longer new).
    Build<StudioActionGridCreator>();
    EXPECT_EQ(Shown(), (std::vector<int>{516001, 516002}));
}

TEST_F(StudioGridTest, APoseOrFaceUnlockedByAnAdIsStoredAndAppliedOnTheNextTap) {
    WQ::CommonData::Instance().IsInStudio = true;
    Poses({{517001, false, true}, {517004, false, false}});
    Faces({{30001, false, true}, {30002, false, false}});
    Build<StudioPoseGridCreator>();
    Tap(Cell(1));
    ads->Reward();
    EXPECT_TRUE(Badge(Cell(1), "NewTag"));
    EXPECT_FALSE(Badge(Cell(1), "Ads"));
    // A copy, so it keeps the state from before the second tap, which clears isNew in the saved
    // data.
    const PoseTable stored = GameData::Instance().GetPoseSaveDataDict().at(517004);
    EXPECT_TRUE(stored.isUnlock);
    EXPECT_TRUE(stored.isNew);
    EXPECT_TRUE(events.empty());
    Tap(Cell(1));
    // Same three events as for an action, with kind 1 for poses.
    EXPECT_EQ(events, (std::vector<std::string>{"82 1", "78 1", "79 1"}));
    EXPECT_EQ(GridDataManager::Instance().CurPoseName, "pose517004");
    EXPECT_FALSE(GameData::Instance().GetPoseSaveDataDict().at(517004).isNew);

    // A reward that arrives after the picker closed still unlocks the face.
    events.clear();
    Build<StudioFaceGridCreator>();
    Tap(Cell(1));
    // The cells are gone when the reward arrives, so the unlock has to work on the data without
    // touching a cell.
    creator->Dispose();
    ads->Reward();
    EXPECT_TRUE(GameData::Instance().GetFaceSaveDataDict().at(30002).isUnlock);
    Build<StudioFaceGridCreator>();
    EXPECT_EQ(Shown(), (std::vector<int>{30002, 30001})); // new first
    // Index 0 is still 30001, the first row, although the newly unlocked 30002 now stands before
    // it on screen.
    Tap(Cell(0));
    EXPECT_EQ(events, (std::vector<std::string>{"82 2", "78 2", "79 0"}));
    EXPECT_EQ(GridDataManager::Instance().CurFaceName, "30001");
}

// Disposing moves the cells under the park node, and the next build takes them from there. The
// first cell is tapped before that, so a leftover selection or listener would show in the second
// round.
TEST_F(StudioGridTest, PooledCellsComeBackCleanWithOneListenerEach) {
    Poses({{1, false, true}, {2, true, true}});
    Build<StudioPoseGridCreator>();
    const engine::Node* first = Cell(0).Node();
    Tap(Cell(0));
    creator->Dispose();
    // The child counts below are read after a frame has passed since the dispose.
    Frame();
    EXPECT_EQ(grid->ChildCount(), 0);
    EXPECT_EQ(park->ChildCount(), 2);
    events.clear();
    Build<StudioPoseGridCreator>();
    EXPECT_EQ(park->ChildCount(), 0);
    EXPECT_EQ(Cell(0).Node(), first); // the same node, reused
    EXPECT_FALSE(Badge(Cell(0), "Select"));
    Tap(Cell(0));
    // One tap gives three events; a listener left from the first use would make it six.
    EXPECT_EQ(events.size(), 3u); // one listener: the earlier cell's went with it
    EXPECT_EQ(StudioGridData{}.GridID, 0); // the record nothing uses
}

} // namespace
