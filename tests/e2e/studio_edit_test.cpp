// The studio's edit bar and pickers in the real game, headless, opened from the home screen on
// saved characters: mirror, size, turn and Delete on the tapped character, the Edit question and
// both hand-overs to the dress-up editor, and the action, pose and face pickers with a locked pose
// unlocked by a (recorded) rewarded video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "app/game_host.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "home/dress_data_new.h"
#include "home/dress_panel_new.h"
#include "scenes/studio_grid_creator.h"
#include "scenes/studio_edit_bar.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_static_tool.h"
#include "stage/room_move_item.h"
#include "state/game_data.h"
#include "state/rig/spine_item.h"
#include "state/wq_local_data_manager.h"
#include "tests/support/fake_ads.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

constexpr const char* kCards = "StudioPanel/Preview/RightRoleScrollView/Viewport/Content/";
constexpr const char* kBar = "StudioPanel/Preview/EditRoleGroup/";
constexpr const char* kPicker = "StudioPanel/Preview/APFRoleGroup/";
constexpr const char* kCells = "StudioPanel/Preview/APFRoleGroup/GridScrollView/Viewport/Content/";

class StudioEditE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // No banner: the recording provider below cannot hide the simulated network's.
        std::ofstream(m_folder / "settings.json") << R"({"ads": {"banner": {"fillRate": 0.0}}})";
        ProgramOptions options = HeadlessOptions(m_folder / "data", 7);
        options.settingsPath = m_folder / "settings.json";
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        // The recording provider stands in for the simulated network, which answers in real time.
        std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        m_realAds = std::move(ads);
        auto fake = std::make_unique<FakeAds>();
        m_ads = fake.get();
        ads = std::move(fake);
        Script("frames 3\n");
    }
    void TearDown() override {
        WQ::AdsController::Instance().AdsInstance = std::move(m_realAds);
        m_host.reset();
    }
    void Script(const std::string& text) {
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    void Tap(const std::string& path) { Script("tap " + path + "\nframes 1\n"); }
    // Title -> home -> studio, on characters saved with these worn ids under save ids 1, 2, ...
    void OpenStudio(const std::vector<std::vector<int>>& characters) {
        int id = 0;
        for (const std::vector<int>& worn : characters) {
            LocalRoleData role;
            role.SaveID = ++id;
            role.NickName = "Name" + std::to_string(id);
            role.RoleDataIDList() = worn;
            ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
        }
        Script("tap StartPanel/BG/StartButton\nwait 3\nexpect-panel MakerPanel\n");
        Reopen();
    }
    void Reopen() { Script("tap MakerPanel/UI/MainBtn/StudioButton\nwait 3\nexpect-panel StudioPanel\nframes 2\n"); }
    void CloseStudio() { Script("tap StudioPanel/Close\nwait 3\nexpect-panel MakerPanel\n"); }
    // Taps the card: its character is staged (when it is not yet) and selected.
    StudioMoveRoleItem* Stage(int card) {
        Tap(std::string(kCards) + "Card" + std::to_string(card) + "/BG");
        return Staged(card);
    }
    static StudioPanel& Studio() { return *StudioPanel::Current(); }
    static StudioMoveRoleItem* Staged(int card) {
        StudioRoleItem* item = StudioPanel::Current() ? StudioPanel::Current()->Card(card) : nullptr;
        return item ? item->GetInstantiateObjData() : nullptr;
    }
    static std::string Playing(const StudioMoveRoleItem& role) {
        SpineItem* rig = role.GetSpineItem();
        engine::TrackEntry entry = rig ? rig->_SkeletonGraphic()->GetAnimationState().GetCurrent(0) : engine::TrackEntry();
        return entry ? entry.AnimationName() : "";
    }
    static bool Shown(const std::string& path) {
        const std::string inside = path.substr(path.find('/') + 1);
        const engine::Node* node = Studio().Child(inside);
        return node && node->ActiveSelf();
    }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    std::unique_ptr<WQ::IAds> m_realAds;
    FakeAds* m_ads = nullptr;
    engine::LogCapture log;
};

// Mirror, size and turn from the bar's buttons, at and beyond their limits.
TEST_F(StudioEditE2E, TheBarMirrorsSizesAndTurnsTheTappedCharacterWithinItsLimits) {
    OpenStudio({{20001, 130001}});
    StudioMoveRoleItem* role = Stage(0);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(Studio().Child("Preview/EditRoleGroup/Edit/Text")->GetComponent<engine::Text>()->GetText(), "Edit");
    struct Case {
        const char* what;
        engine::Vec2 size, mirror;
        float angle;
        std::vector<std::string> taps;
        engine::Vec2 wantSize, wantMirror;
        float wantAngle;
    };
    const std::vector<std::string> sixUps(6, "Scale/Add");
    const std::vector<std::string> sixteenLefts(16, "Rotate/L");
    const Case cases[] = {
        {"up at 1.5 stays", {1.5f, 1.5f}, {1, 1}, 0, {"Scale/Add"}, {1.5f, 1.5f}, {1, 1}, 0},
        {"down at 0.6 stays", {0.6f, 0.6f}, {1, 1}, 0, {"Scale/Sub"}, {0.6f, 0.6f}, {1, 1}, 0},
        {"five ups from 1 reach 1.5", {1, 1}, {1, 1}, 0, sixUps, {1.5f, 1.5f}, {1, 1}, 0},
        {"mirrored on its position node, up grows", {-1, 1}, {1, 1}, 0, {"Scale/Add"}, {-1.1f, 1.1f}, {1, 1}, 0},
        {"mirrored at -1.5, up stays", {-1.5f, 1.5f}, {1, 1}, 0, {"Scale/Add"}, {-1.5f, 1.5f}, {1, 1}, 0},
        {"mirrored, down shrinks", {-1, 1}, {1, 1}, 0, {"Scale/Sub"}, {-0.9f, 0.9f}, {1, 1}, 0},
        {"R from 0", {1, 1}, {1, 1}, 0, {"Rotate/R"}, {1, 1}, {1, 1}, 337.5f},
        {"L from 337.5", {1, 1}, {1, 1}, 337.5f, {"Rotate/L"}, {1, 1}, {1, 1}, 0},
        {"sixteen L from 0", {1, 1}, {1, 1}, 0, sixteenLefts, {1, 1}, {1, 1}, 0},
        {"mirror keeps the size 1.3", {1, 1}, {1.3f, 1.3f}, 0, {"Reverse"}, {1, 1}, {-1.3f, 1.3f}, 0},
        {"mirror twice", {1, 1}, {1, 1}, 0, {"Reverse", "Reverse"}, {1, 1}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        role->GetNode().SetLocalScale(c.size);
        role->RotateTrans()->SetLocalScale(c.mirror);
        role->IsReverseRight = true;
        role->SetSceneRotation(c.angle);
        for (const std::string& tap : c.taps) Tap(kBar + tap);
        EXPECT_NEAR(role->GetNode().LocalScale().x, c.wantSize.x, 1e-5);
        EXPECT_NEAR(role->GetNode().LocalScale().y, c.wantSize.y, 1e-5);
        EXPECT_NEAR(role->RotateTrans()->LocalScale().x, c.wantMirror.x, 1e-5);
        EXPECT_NEAR(role->RotateTrans()->LocalScale().y, c.wantMirror.y, 1e-5);
        EXPECT_NEAR(role->SceneRotation(), c.wantAngle, 1e-3);
        EXPECT_EQ(role->IsReverseRight, c.mirror.x * role->RotateTrans()->LocalScale().x > 0);
    }
}

// Delete takes the character off and deletes its placement file: reopened, it stays off. During a
// slot edit the cards hold a slot's characters, whose save ids name no placement: no file goes.
TEST_F(StudioEditE2E, DeleteRemovesThePlacementFileExceptDuringASlotEdit) {
    OpenStudio({{20001}, {20002}});
    ASSERT_NE(Stage(0), nullptr);
    ASSERT_NE(Stage(1), nullptr);
    CloseStudio();
    ASSERT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave2.data"))); // card 0: highest id
    ASSERT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave1.data")));
    Reopen();
    ASSERT_NE(Staged(0), nullptr);
    Stage(0); // selects it
    EXPECT_TRUE(Studio().IsGroupShown(StudioPanel::Group::EditBar));
    Tap(std::string(kBar) + "Delete");
    EXPECT_EQ(Staged(0), nullptr);
    EXPECT_FALSE(Studio().IsGroupShown(StudioPanel::Group::EditBar));
    EXPECT_EQ(Studio().CurrentRoleIndex(), -1);
    EXPECT_FALSE(std::filesystem::exists(Data("StudioSave/StudioSave2.data")));
    EXPECT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave1.data")));
    // Nothing tapped now: the bar's operations do nothing.
    Studio().EditBar().onMainScaleAddBtnClick();
    Studio().EditBar().onMainDeleteRoleBtnClick();
    CloseStudio();
    Reopen();
    EXPECT_EQ(Staged(0), nullptr);
    ASSERT_NE(Staged(1), nullptr);

    StudioStaticTool::Instance().IsSlideEdit = true;
    Stage(1);
    Tap(std::string(kBar) + "Delete");
    EXPECT_EQ(Staged(1), nullptr);
    EXPECT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave1.data")));
    StudioStaticTool::Instance().IsSlideEdit = false;
}

// Edit saves the placements and asks; No keeps the studio; Yes outside a slot edit opens the
// dress-up editor on the home's record of that character and closes the studio.
TEST_F(StudioEditE2E, EditAsksNoKeepsTheStudioYesEditsTheSavedCharacter) {
    OpenStudio({{20001}, {20002}});
    Stage(1);
    Tap(std::string(kBar) + "Edit");
    Script("frames 2\nexpect-panel AskPanel\nexpect-text AskPanel/BG/toast \"Dress this character up?\"\n");
    EXPECT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave1.data")));
    Script("tap AskPanel/BG/NoButton\nframes 2\nexpect-no-panel AskPanel\nexpect-panel StudioPanel\n");
    EXPECT_NE(Staged(1), nullptr);

    Tap(std::string(kBar) + "Edit");
    Script("frames 2\ntap AskPanel/BG/YesButton\nwait 1.5\nexpect-no-panel AskPanel\nexpect-no-panel StudioPanel\n"
           "expect-panel DressPanelNew\n");
    auto* editor = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->openType, PanelOpenType::Edit);
    EXPECT_EQ(editor->editID, 1);
    EXPECT_FALSE(WQ::CommonData::Instance().IsInStudio);
}

// A slot edit's hand-over stores the live stage (background, the props as they stand, every
// character with its own OnlyID); the editor's save rewrites only the edited character in the
// slot's file and goes home.
TEST_F(StudioEditE2E, ASlotEditHandOverRewritesOnlyTheEditedCharacter) {
    OpenStudio({{20001, 130001}, {20002, 130001}, {20003, 130001}});
    for (int card = 0; card < 3; ++card) ASSERT_NE(Stage(card), nullptr);
    StudioPanel& studio = Studio();
    // A prop on the stage, mirrored after it was placed.
    LocalRoomDataItem prop;
    prop.type = RoomMoveType::dormitory;
    prop.ID = 701101;
    prop.scale = 1;
    studio.addRoomItemsByList(std::vector<LocalRoomDataItem>{prop});
    Script("frames 1\n");
    ASSERT_EQ(studio.BGContent()->ChildCount(), 1);
    studio.BGContent()->Child(0)->GetComponent<RoomMoveItem>()->IsTurn = true;
    // The stage as a slot's edit leaves it (the slide view itself is not opened here).
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.IsSlideEdit = true;
    tool.CurEidtGridIndex = 6;
    const int bg = tool.BGID;
    Stage(1);
    ASSERT_EQ(studio.CurrentRoleIndex(), 1);
    ASSERT_TRUE(studio.Card(1)->IsSelected);
    Staged(1)->PoseName = "pose4";
    Tap(std::string(kBar) + "Edit");
    Script("frames 2\ntap AskPanel/BG/YesButton\nwait 1.5\nexpect-panel DressPanelNew\nexpect-no-panel StudioPanel\n");
    EXPECT_FALSE(tool.IsSlideEdit);
    ASSERT_TRUE(tool.OriginSweetHeart);
    SweetHeartBaby handed = *tool.OriginSweetHeart;
    EXPECT_EQ(handed.SaveID, 6);
    EXPECT_EQ(handed.BGID, bg);
    ASSERT_EQ(handed.RoomDatas.size(), 1u);
    EXPECT_EQ(handed.RoomDatas[0].ID, 701101);
    EXPECT_TRUE(handed.RoomDatas[0].isTurn);
    ASSERT_EQ(handed.RoleDatas.size(), 3u);
    EXPECT_NE(handed.RoleDatas[0].OnlyID, handed.RoleDatas[1].OnlyID);
    EXPECT_NE(handed.RoleDatas[1].OnlyID, handed.RoleDatas[2].OnlyID);
    EXPECT_NE(handed.RoleDatas[0].OnlyID, handed.RoleDatas[2].OnlyID);
    EXPECT_EQ(handed.RoleDatas[1].PoseName, "pose4");
    auto* editor = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->openType, PanelOpenType::SlideEdit);
    ASSERT_TRUE(editor->mSlideChangeRoleData);
    EXPECT_EQ(editor->mSlideChangeRoleData->OnlyID, handed.RoleDatas[1].OnlyID);

    // Shoes 130002 on the edited character, then Save.
    engine::Node* shoes = DressDataNew::Instance().DressHorizontal.at(BigEquipType::Shoes).Get();
    ASSERT_NE(shoes, nullptr);
    shoes->GetComponent<engine::Button>()->InvokeClick();
    Script("frames 2\ntap DressPanelNew/UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_130002\n"
           "frames 2\ntap DressPanelNew/UI/Save\nwait 1.5\nexpect-no-panel DressPanelNew\nexpect-panel MakerPanel\n");
    std::optional<SweetHeartBaby> slot = WQ::LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide6.data");
    ASSERT_TRUE(slot);
    ASSERT_EQ(slot->RoleDatas.size(), 3u);
    auto wears = [](LocalRoleData role, int id) {
        const std::vector<int>& worn = role.RoleDataIDList();
        return std::find(worn.begin(), worn.end(), id) != worn.end();
    };
    EXPECT_TRUE(wears(slot->RoleDatas[1], 130002));
    EXPECT_FALSE(wears(slot->RoleDatas[1], 130001));
    for (int other : {0, 2}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(slot->RoleDatas[other].RoleDataIDList(), handed.RoleDatas[other].RoleDataIDList());
        EXPECT_TRUE(wears(slot->RoleDatas[other], 130001));
    }
    EXPECT_EQ(slot->RoomDatas.size(), 1u);
}

// Through the real slide view: a preset slot put back on the stage, the slide view opened and closed
// again (its slots disposed), then the second character edited: only it changes in the slot's file,
// and the editor goes home.
TEST_F(StudioEditE2E, ASlotEditAfterTheSlideViewClosedHandsTheLiveStageOver) {
    OpenStudio({{20001, 130001}});
    const std::string slot = "\"StudioPanel/Preview/SlideGroup/SlideScrollView/Scroll View/Viewport/Content/Slot2/Btns/Edit\"";
    Script("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2\ntap " + slot +
           "\nframes 2\ntap AskPanel/BG/YesButton\nframes 2\n");
    StudioStaticTool& tool = StudioStaticTool::Instance();
    ASSERT_TRUE(tool.IsSlideEdit);
    ASSERT_EQ(Studio().Cards().size(), 3u);
    Script("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2\ntap StudioPanel/Preview/SlideGroup/Close\nframes 2\n");
    Stage(1);
    ASSERT_EQ(Studio().CurrentRoleIndex(), 1);
    ASSERT_TRUE(Studio().Card(1)->IsSelected);
    Tap(std::string(kBar) + "Edit");
    Script("frames 2\ntap AskPanel/BG/YesButton\nwait 1.5\nexpect-panel DressPanelNew\n");
    ASSERT_TRUE(tool.OriginSweetHeart);
    SweetHeartBaby handed = *tool.OriginSweetHeart;
    EXPECT_EQ(handed.SaveID, 2);
    EXPECT_EQ(handed.BGID, tool.BGID);
    ASSERT_EQ(handed.RoleDatas.size(), 3u);
    engine::Node* shoes = DressDataNew::Instance().DressHorizontal.at(BigEquipType::Shoes).Get();
    ASSERT_NE(shoes, nullptr);
    shoes->GetComponent<engine::Button>()->InvokeClick();
    Script("frames 2\ntap DressPanelNew/UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_130002\n"
           "frames 2\ntap DressPanelNew/UI/Save\nwait 1.5\nexpect-no-panel DressPanelNew\nexpect-panel MakerPanel\n");
    std::optional<SweetHeartBaby> saved = WQ::LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide2.data");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->RoleDatas.size(), 3u);
    const std::vector<int> edited = saved->RoleDatas[1].RoleDataIDList();
    EXPECT_NE(std::find(edited.begin(), edited.end(), 130002), edited.end());
    for (int other : {0, 2}) EXPECT_EQ(saved->RoleDatas[other].RoleDataIDList(), handed.RoleDatas[other].RoleDataIDList()) << other;
    EXPECT_EQ(saved->BGID, handed.BGID);
}

// The pickers: an action loops on the tapped character; a locked pose asks for its video in the
// studio's context and is applied only on the tap after the reward; the pose ends the loop on its
// last frame; a face is worn; the previous cell loses its frame; the picker's close brings the bar
// back. An action picked after the pose clears the pose, and the reopened studio loops the action.
TEST_F(StudioEditE2E, PickersApplyTheirCellsAndALockedPoseWaitsForItsVideo) {
    OpenStudio({{20001, 130001}});
    StudioMoveRoleItem* role = Stage(0);
    ASSERT_NE(role, nullptr);
    StudioEditBar& bar = Studio().EditBar();

    Tap(std::string(kBar) + "Action");
    EXPECT_TRUE(Studio().IsGroupShown(StudioPanel::Group::Picker));
    EXPECT_FALSE(Studio().IsGroupShown(StudioPanel::Group::EditBar));
    Tap(std::string(kCells) + "Cell516001");
    EXPECT_EQ(role->ActionName, "wave");
    Script("wait 0.3\n");
    EXPECT_EQ(Playing(*role), "wave");
    Tap(std::string(kCells) + "Cell516002");
    EXPECT_EQ(role->ActionName, "jump");
    EXPECT_FALSE(Shown(std::string(kCells) + "Cell516001/Select"));
    EXPECT_TRUE(Shown(std::string(kCells) + "Cell516002/Select"));

    Tap(std::string(kPicker) + "Close");
    EXPECT_FALSE(Studio().IsGroupShown(StudioPanel::Group::Picker));
    EXPECT_TRUE(Studio().IsGroupShown(StudioPanel::Group::EditBar));
    Tap(std::string(kBar) + "Pose");
    Tap(std::string(kCells) + "Cell517015"); // locked
    ASSERT_EQ(m_ads->rewarded.size(), 1u);
    EXPECT_EQ(m_ads->rewarded[0].id, "PoseReward");
    EXPECT_EQ(m_ads->rewarded[0].location, WQ::DontRequireLocation::Studioitem);
    EXPECT_EQ(AdsInsert::Instance()._RewardLocation, RewardLocation::studio);
    EXPECT_EQ(GameData::Instance().FirstRewardID(), 517015);
    EXPECT_EQ(role->PoseName, "");
    m_ads->Reward();
    Script("frames 2\n");
    EXPECT_TRUE(Shown(std::string(kCells) + "Cell517015/NewTag"));
    EXPECT_FALSE(Shown(std::string(kCells) + "Cell517015/Ads"));
    EXPECT_EQ(role->PoseName, ""); // not applied by the reward
    EXPECT_EQ(role->ActionName, "jump");
    Script("expect-panel RewardPanel\nwait 0.6\ntap RewardPanel/Ani/BG/OK\nwait 0.5\nexpect-no-panel RewardPanel\n");
    Tap(std::string(kCells) + "Cell517015");
    EXPECT_EQ(role->PoseName, "pose15");
    EXPECT_EQ(role->ActionName, "");
    EXPECT_FALSE(Shown(std::string(kCells) + "Cell517015/NewTag"));
    EXPECT_EQ(Playing(*role), "pose15");
    Script("wait 4\n");
    EXPECT_EQ(Playing(*role), "pose15"); // the loop is over: the pose holds

    Tap(std::string(kPicker) + "Close");
    Tap(std::string(kBar) + "Face");
    Tap(std::string(kCells) + "Cell190002");
    EXPECT_EQ(role->FaceName, "190002");
    EXPECT_TRUE(role->GetSpineItem()->SaveData.Contains(190002));
    // The picker's own size button acts too.
    role->GetNode().SetLocalScale(1.f);
    Tap(std::string(kPicker) + "Scale/Add");
    EXPECT_NEAR(role->GetNode().LocalScale().x, 1.1f, 1e-5);

    Tap(std::string(kPicker) + "Close");
    Tap(std::string(kBar) + "Action");
    ASSERT_NE(bar.CurrentCreator(), nullptr);
    Tap(std::string(kCells) + "Cell516003");
    EXPECT_EQ(role->PoseName, "");
    CloseStudio();
    Reopen();
    StudioMoveRoleItem* back = Staged(0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ActionName, "spin");
    EXPECT_EQ(back->PoseName, "");
    EXPECT_EQ(back->FaceName, "190002");
    bool looped = false;
    for (int i = 0; i < 60 && !looped; ++i) {
        Script("frames 5\n");
        looped = Playing(*back) == "spin";
    }
    EXPECT_TRUE(looped);
}

} // namespace
