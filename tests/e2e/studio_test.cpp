// The studio in the real game, headless, opened from the home screen on saved characters: its
// cards, staging a character, the placement files and their restore, preview mode, closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/game_host.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/toggle.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_static_tool.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/rig/spine_item.h"
#include "state/wq_local_data_manager.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

constexpr const char* kCards = "StudioPanel/Preview/RightRoleScrollView/Viewport/Content/";

class StudioE2E : public ::testing::Test {
protected:
    void TearDown() override { m_host.reset(); }

    void Start(int width = 960, int height = 540) {
        m_host.reset();
        ProgramOptions options = HeadlessOptions(m_folder / "data", 5);
        options.width = width;
        options.height = height;
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Script("frames 3\n");
    }
    void Script(const std::string& text) {
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // Title -> home -> studio (its loading screen included).
    void OpenStudio() {
        Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\n"
               "tap MakerPanel/UI/MainBtn/StudioButton\nwait 1.5\nexpect-panel StudioPanel\nframes 2\n");
    }
    static void SaveRole(int id, std::vector<int> worn) {
        LocalRoleData role;
        role.SaveID = id;
        role.NickName = "Name" + std::to_string(id);
        role.RoleDataIDList() = std::move(worn);
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }
    std::string Bytes(const std::string& name) const {
        std::ifstream file(Data(name), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Analytics records of an event, their properties.
    std::vector<nlohmann::json> Analytics(const std::string& name) const {
        std::vector<nlohmann::json> found;
        std::ifstream file(Data("analytics.jsonl"));
        for (std::string line; std::getline(file, line);)
            if (auto record = nlohmann::json::parse(line, nullptr, false); record.is_object() && record.value("name", "") == name)
                found.push_back(record["properties"]);
        return found;
    }
    // A press at a node's centre, one move by (dx, dy) output pixels, a release: one drag step.
    void DragStep(const engine::Node& node, float dx, float dy) {
        const engine::Vec2 at = m_host->Ui().ScreenCentre(node);
        m_host->PostInput(engine::PointerEvent{engine::PointerAction::Down, at.x, at.y, 0});
        m_host->RunFrame();
        m_host->PostInput(engine::PointerEvent{engine::PointerAction::Move, at.x + dx, at.y + dy, 0});
        m_host->RunFrame();
        m_host->PostInput(engine::PointerEvent{engine::PointerAction::Up, at.x + dx, at.y + dy, 0});
        m_host->RunFrame();
    }
    // With DRESSUP_SHOTS set to a folder, saves the screen there.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) m_host->SaveScreenshot(std::filesystem::path(folder) / name);
    }
    static StudioPanel& Studio() {
        StudioPanel* panel = StudioPanel::Current();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    static StudioMoveRoleItem* Staged(int card) {
        StudioRoleItem* item = Studio().Card(card);
        return item ? item->GetInstantiateObjData() : nullptr;
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture log;
};

// Three saved characters, one wearing nothing: three cards, highest id first, each with a live
// preview; the bare card stages nothing; a staged card's character is selected and may move.
TEST_F(StudioE2E, CardsComeHighestIdFirstAndTheBareOneStagesNothing) {
    Start();
    SaveRole(2, {20001, 130001});
    SaveRole(9, {20002});
    SaveRole(5, {});
    LocalRoomData scene;
    scene.SaveID = 3;
    scene.BGID = 729001;
    for (float x : {-300.f, 200.f}) {
        LocalRoomDataItem prop;
        prop.type = RoomMoveType::classroom;
        prop.ID = 700101;
        prop.posX = x;
        prop.scale = 1;
        scene.localRoomDataItems.push_back(prop);
    }
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    GameData::Instance().CurClickBGGridItemSaveID(3);
    OpenStudio();
    StudioPanel& studio = Studio();
    // The home's background and props.
    EXPECT_EQ(StudioStaticTool::Instance().BGID, 729001);
    auto* background = studio.Child("MainBG")->GetComponent<engine::Image>();
    ASSERT_TRUE(background && background->GetSprite());
    EXPECT_EQ(background->GetSprite()->name, "729001");
    EXPECT_EQ(studio.BGContent()->ChildCount(), 2);
    ASSERT_TRUE(StudioStaticTool::Instance().StudioRoomItems);
    EXPECT_EQ(StudioStaticTool::Instance().StudioRoomItems->size(), 2u);
    ASSERT_EQ(studio.Cards().size(), 3u);
    EXPECT_EQ(studio.Card(0)->Record()->SaveID, 9);
    EXPECT_EQ(studio.Card(1)->Record()->SaveID, 5);
    EXPECT_EQ(studio.Card(2)->Record()->SaveID, 2);
    for (int i = 0; i < 3; ++i) EXPECT_NE(studio.Card(i)->PreviewRig(), nullptr) << i;
    EXPECT_TRUE(studio.IsGroupShown(StudioPanel::Group::RoleList));
    EXPECT_FALSE(studio.IsGroupShown(StudioPanel::Group::EditBar));

    Script(std::string("tap ") + kCards + "Card1/BG\nframes 2\n");
    EXPECT_EQ(Staged(1), nullptr);
    EXPECT_EQ(studio.MoveRoles().Count(), 0u);

    Script(std::string("tap ") + kCards + "Card0/BG\nframes 2\n");
    StudioMoveRoleItem* staged = Staged(0);
    ASSERT_NE(staged, nullptr);
    EXPECT_EQ(staged->GetNode().Name(), "Stage0");
    EXPECT_TRUE(staged->IsCanMoveSelf);
    EXPECT_TRUE(studio.Card(0)->IsSelected);
    EXPECT_TRUE(studio.IsGroupShown(StudioPanel::Group::EditBar));
    // The first staging stands centred, a quarter of the stage up.
    EXPECT_EQ(staged->GetNode().AnchoredPosition(), (engine::Vec2{960, 270}));
}

// A staged, mirrored, scaled and turned character with an action is written on Close and stands
// the same after reopening, unselected and unable to move, its action looping.
TEST_F(StudioE2E, CloseWritesPlacementsAndReopeningRestoresThem) {
    Start();
    SaveRole(3, {20001});
    SaveRole(4, {20002});
    OpenStudio();
    Script(std::string("tap ") + kCards + "Card0/BG\nframes 1\ntap " + kCards + "Card1/BG\nframes 2\n");
    StudioMoveRoleItem* first = Staged(0);
    StudioMoveRoleItem* second = Staged(1);
    ASSERT_TRUE(first && second);
    first->GetNode().SetAnchoredPosition({500, 200});
    first->GetNode().SetLocalScale(engine::Vec2{1.3f, 1.3f});
    first->RotateTrans()->SetLocalScale(engine::Vec2{-1, 1});
    first->IsReverseRight = false;
    first->SetSceneRotation(337.5f);
    first->ActionName = "wave";
    first->FaceName = "";
    second->GetNode().SetAnchoredPosition({1200, 300});
    second->GetNode().SetSiblingIndex(0);
    Script("tap StudioPanel/Close\nwait 1.5\nexpect-panel MakerPanel\n");
    ASSERT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave3.data")));
    ASSERT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave4.data")));
    std::optional<StudioSaveData> saved = WQ::LocalDataManager::ReadData<StudioSaveData>("/StudioSave/StudioSave4.data");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->IsInstantiateRole);
    EXPECT_FALSE(saved->IsReverseRight);
    EXPECT_FLOAT_EQ(saved->RolePosX, 500);
    EXPECT_FLOAT_EQ(saved->RoleScaleX, 1.3f);
    EXPECT_FLOAT_EQ(saved->RoleReverseX, -1);
    EXPECT_FLOAT_EQ(saved->RoleRotationZ, 337.5f);
    EXPECT_EQ(saved->ActionName, "wave");

    Script("tap MakerPanel/UI/MainBtn/StudioButton\nwait 1.5\nexpect-panel StudioPanel\nframes 2\n");
    StudioMoveRoleItem* back = Staged(0);
    StudioMoveRoleItem* other = Staged(1);
    ASSERT_TRUE(back && other);
    EXPECT_EQ(back->GetNode().AnchoredPosition(), (engine::Vec2{500, 200}));
    EXPECT_EQ(back->GetNode().LocalScale(), (engine::Vec2{1.3f, 1.3f}));
    EXPECT_FLOAT_EQ(back->RotateTrans()->LocalScale().x, -1);
    EXPECT_NEAR(back->SceneRotation(), 337.5f, 1e-3);
    EXPECT_FALSE(back->IsReverseRight);
    EXPECT_FALSE(back->IsCanMoveSelf);
    EXPECT_FALSE(Studio().Card(0)->IsSelected);
    // Drawing order as saved: the second character behind the first.
    EXPECT_LT(other->GetNode().SiblingIndex(), back->GetNode().SiblingIndex());
    EXPECT_EQ(back->ActionName, "wave");
    EXPECT_FALSE(Studio().IsGroupShown(StudioPanel::Group::EditBar));
}

// Preview mode hides the controls; Close first leaves it, a second Close goes home. Twenty
// openings leave no listener of a closed studio on the bus.
TEST_F(StudioE2E, PreviewCloseAndRepeatedOpeningsLeaveNoListener) {
    Start();
    SaveRole(3, {20001});
    Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\nframes 2\n");
    const int before = WQ::EventCenter::TotalListenerCount();
    for (int i = 0; i < 20; ++i) {
        Script("tap MakerPanel/UI/MainBtn/StudioButton\nwait 1.5\nexpect-panel StudioPanel\n");
        if (i == 0) {
            Script(std::string("tap ") + kCards + "Card0/BG\nframes 1\ntap StudioPanel/Preview/LeftBtnsGroup/Preview\nframes 1\n");
            EXPECT_FALSE(Studio().IsGroupShown(StudioPanel::Group::Preview));
            Script("tap StudioPanel/Close\nframes 2\nexpect-panel StudioPanel\n");
            EXPECT_TRUE(Studio().IsGroupShown(StudioPanel::Group::Preview));
        }
        Script("tap StudioPanel/Close\nwait 1.5\nexpect-no-panel StudioPanel\nexpect-panel MakerPanel\n");
    }
    Script("frames 2\n");
    EXPECT_EQ(WQ::EventCenter::TotalListenerCount(), before);
    EXPECT_FALSE(WQ::CommonData::Instance().IsInStudio);
}

// Taps on the background move only the selected character, its pivot to the tap; a drag moves
// only the selected one but every drag step re-sorts the drawing order by height, ties kept in
// staging order.
TEST_F(StudioE2E, TapsAndDragsMoveOnlyTheSelectedCharacterAndEveryStepResortsByHeight) {
    Start();
    SaveRole(1, {20001});
    SaveRole(2, {20002});
    OpenStudio();
    Script(std::string("tap ") + kCards + "Card0/BG\nframes 1\ntap " + kCards + "Card1/BG\nframes 2\n");
    StudioMoveRoleItem* first = Staged(0);
    StudioMoveRoleItem* second = Staged(1);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->IsCanMoveSelf);
    EXPECT_TRUE(second->IsCanMoveSelf);
    first->GetNode().SetAnchoredPosition({500, 300});
    second->GetNode().SetAnchoredPosition({1400, 200});
    // Canvas (840, 920) on the 960x540 screen: the background, clear of both characters.
    Script("tap-at 420 80\nframes 2\n");
    EXPECT_EQ(first->GetNode().AnchoredPosition(), (engine::Vec2{500, 300}));
    EXPECT_NEAR(second->GetNode().AnchoredPosition().x, 840, 1);
    EXPECT_NEAR(second->GetNode().AnchoredPosition().y, 920, 1);
    // A second tap on the selected card deselects everything: taps move nobody.
    Script(std::string("tap ") + kCards + "Card1/BG\nframes 1\ntap-at 600 60\nframes 2\n");
    EXPECT_FALSE(second->IsCanMoveSelf);
    EXPECT_NEAR(second->GetNode().AnchoredPosition().x, 840, 1);

    // The lower character is drawn in front; dragging an unselected one moves nothing but re-sorts.
    ASSERT_LT(first->GetNode().SiblingIndex(), second->GetNode().SiblingIndex());
    DragStep(first->GetNode(), 60, 0);
    EXPECT_EQ(first->GetNode().AnchoredPosition(), (engine::Vec2{500, 300}));
    EXPECT_EQ(second->GetNode().SiblingIndex(), 0);
    EXPECT_EQ(first->GetNode().SiblingIndex(), 1);
    second->GetNode().SetAnchoredPosition({1400, 300});
    DragStep(first->GetNode(), 60, 0);
    EXPECT_EQ(first->GetNode().SiblingIndex(), 0) << "equal heights keep the staging order";
    EXPECT_EQ(second->GetNode().SiblingIndex(), 1);
}

// Dragged over the picker, the selected character pushes it by -X to the other side and its close
// button to 425 - X (X = width / height * 1083 on a phone); over it again, both go home.
TEST_F(StudioE2E, TheSelectedCharacterPushesThePickerAsideAndBack) {
    Start();
    SaveRole(1, {20001});
    OpenStudio();
    Script(std::string("tap ") + kCards + "Card0/BG\nframes 2\n");
    StudioMoveRoleItem* character = Staged(0);
    ASSERT_NE(character, nullptr);
    engine::Node* grid = Studio().Child("Preview/APFRoleGroup/GridScrollView");
    engine::Node* close = Studio().Child("Preview/APFRoleGroup/Close");
    ASSERT_TRUE(grid && close);
    const engine::Vec2 gridHome = grid->AnchoredPosition();
    const engine::Vec2 closeHome = close->AnchoredPosition();
    EXPECT_EQ(gridHome, (engine::Vec2{-700, 0}));
    const float x = 960.f / 540.f * 1083.f;
    DragStep(character->GetNode(), 200, 0); // canvas 1360: over the grid's 1220 to 1620
    EXPECT_NEAR(grid->AnchoredPosition().x, -x, 1e-2);
    EXPECT_EQ(grid->AnchoredPosition().y, gridHome.y);
    EXPECT_NEAR(close->AnchoredPosition().x, 425 - x, 1e-2);
    EXPECT_EQ(close->AnchoredPosition().y, closeHome.y);
    EXPECT_FALSE(character->right);
    DragStep(character->GetNode(), -560, 0); // canvas 240: over the grid now at the left edge
    EXPECT_EQ(grid->AnchoredPosition(), gridHome);
    EXPECT_EQ(close->AnchoredPosition(), closeHome);
    // In preview mode the test is off.
    Script("tap StudioPanel/Preview/LeftBtnsGroup/Preview\nframes 1\n");
    DragStep(character->GetNode(), 560, 0);
    EXPECT_EQ(grid->AnchoredPosition(), gridHome);
}

// An action plays as action, "Idle", "Idle", again, with the face worn again at every cycle; a
// pose replaces the loop and holds its last frame.
TEST_F(StudioE2E, AnActionLoopsWithItsFaceAndAPoseEndsTheLoopOnItsLastFrame) {
    Start();
    SaveRole(1, {20001});
    OpenStudio();
    Script(std::string("tap ") + kCards + "Card0/BG\nframes 2\n");
    StudioMoveRoleItem* character = Staged(0);
    ASSERT_NE(character, nullptr);
    SpineItem* rig = character->GetSpineItem();
    ASSERT_TRUE(rig && rig->_SkeletonGraphic());
    engine::AnimationState& state = rig->_SkeletonGraphic()->GetAnimationState();
    character->ActionName = "wave";
    character->FaceName = "190002";
    character->PlayActionAnimationLoop();
    std::vector<std::string> played;
    engine::TrackEntry last;
    bool faceTakenOff = false, faceBack = false;
    for (int frame = 0; frame < 60 * 40 && played.size() < 7; ++frame) {
        m_host->RunFrame();
        engine::TrackEntry current = state.GetCurrent(0);
        if (!current || current == last) continue;
        last = current;
        played.push_back(current.AnimationName());
        if (played.size() == 2) {
            rig->TakeOff("190002");
            faceTakenOff = !rig->SaveData.Contains(190002);
        }
        if (played.size() == 4) faceBack = rig->SaveData.Contains(190002);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"wave", "Idle", "Idle", "wave", "Idle", "Idle", "wave"}));
    EXPECT_TRUE(faceTakenOff);
    EXPECT_TRUE(faceBack) << "the face is worn again when the action repeats";

    character->PoseName = "pose1";
    character->ActionName = "";
    character->PlayPoseAnimation();
    Script("wait 6\n");
    engine::TrackEntry pose = state.GetCurrent(0);
    ASSERT_TRUE(pose);
    EXPECT_EQ(pose.AnimationName(), "pose1");
    EXPECT_FALSE(pose.Loop());
}

// Losing focus writes one file per staged character. A damaged placement file, a file of a deleted
// character and a file with a non-canonical name are left as they are and change nothing.
TEST_F(StudioE2E, FocusLossWritesOneFilePerStagedCharacterAndOddFilesStayAsTheyAre) {
    Start();
    SaveRole(1, {20001});
    SaveRole(2, {20002});
    SaveRole(3, {20001});
    std::filesystem::create_directories(Data("StudioSave"));
    std::ofstream(Data("StudioSave/StudioSave2.data"), std::ios::binary) << "not a placement";
    StudioSaveData gone;
    gone.SaveID = 9;
    gone.IsInstantiateRole = true;
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(gone, "StudioSave/StudioSave"));
    StudioSaveData odd;
    odd.SaveID = 3;
    odd.IsInstantiateRole = true;
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(odd, "StudioSave/StudioSave"));
    std::filesystem::rename(Data("StudioSave/StudioSave3.data"), Data("StudioSave/StudioSave03.data"));
    const std::string damaged = Bytes("StudioSave/StudioSave2.data");
    const std::string deleted = Bytes("StudioSave/StudioSave9.data");
    OpenStudio();
    EXPECT_EQ(Studio().MoveRoles().Count(), 0u);
    Script(std::string("tap ") + kCards + "Card2/BG\nframes 2\nfocus-out\nframes 1\nfocus-in\nframes 1\n");
    EXPECT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave1.data")));
    EXPECT_FALSE(std::filesystem::exists(Data("StudioSave/StudioSave3.data")));
    EXPECT_EQ(Bytes("StudioSave/StudioSave2.data"), damaged);
    EXPECT_EQ(Bytes("StudioSave/StudioSave9.data"), deleted);
    EXPECT_TRUE(std::filesystem::exists(Data("StudioSave/StudioSave03.data")));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Data("StudioSave"))) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files.size(), 4u);
}

// Without a share window, Share (also at opening, from the task's jump) opens nothing and the
// blocker stays off, said once; the studio's start is recorded with the panel left last.
TEST_F(StudioE2E, ShareOpensNothingWithoutAShareWindowAndTheStartIsRecorded) {
    Start();
    SaveRole(1, {20001});
    Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\n");
    const std::string lastPanel = WQ::CommonData::Instance().LastPanelName;
    WQ::PanelController::Instance().Open<StudioPanel>({0, {}, {}, true});
    Script("wait 1.5\nexpect-panel StudioPanel\ntap StudioPanel/Preview/LeftBtnsGroup/Share\nframes 2\n");
    EXPECT_FALSE(Studio().Child("UIMask")->ActiveSelf());
    EXPECT_EQ(log.Count("Share opens nothing"), 1);
    EXPECT_TRUE(Studio().Cards().empty()) << "no characters given: no cards";
    std::vector<nlohmann::json> starts;
    for (int frame = 0; frame < 300 && starts.empty(); ++frame) {
        m_host->RunFrame();
        starts = Analytics("lumo_studiostart");
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].value("lastsurface", "?"), lastPanel);
    // The share window closing switches the blocker off through the bus.
    Studio().setUIMaskImage(true);
    WQ::EventCenter::Broadcast<EventType::StudioSetUIMask>(false);
    EXPECT_FALSE(Studio().Child("UIMask")->ActiveSelf());
}

// The five packaged presets, read when first asked for: each character wears its dress list and
// names its pose by id until a slot places it.
TEST_F(StudioE2E, PresetsAreThePackagedStagingsWithTheirDressListsWorn) {
    Start();
    Script("tap StartPanel/BG/StartButton\nwait 1.5\nopen-panel StudioPanel\nwait 1.5\nexpect-panel StudioPanel\n");
    const std::vector<SweetHeartBaby>& presets = StudioStaticTool::Instance().DefaultScheme();
    ASSERT_EQ(presets.size(), 5u);
    for (const SweetHeartBaby& preset : presets) {
        ASSERT_FALSE(preset.RoleDatas.empty());
        for (const LocalRoleData& role : preset.RoleDatas) {
            EXPECT_EQ(role.PoseName, std::to_string(role.PoseID));
            const std::vector<int> worn = role.RawRoleData().value_or(std::vector<int>{});
            EXPECT_TRUE(std::search(worn.begin(), worn.end(), role.DressIDList.begin(), role.DressIDList.end()) != worn.end());
        }
    }
}

// Closing while characters loop their actions, a capture runs and the importer is open leaves
// nothing running on the closed studio (the sanitizers watch).
TEST_F(StudioE2E, ClosingMidLoopAndMidCaptureTouchesNothingDead) {
    Start();
    SaveRole(1, {20001});
    SaveRole(2, {20002});
    OpenStudio();
    Script(std::string("tap ") + kCards + "Card0/BG\nframes 1\ntap " + kCards + "Card1/BG\nframes 2\n");
    for (int i = 0; i < 2; ++i) {
        Staged(i)->ActionName = "wave";
        Staged(i)->PlayActionAnimationLoop();
    }
    Shot("studio_two_staged.png");
    Script("wait 0.5\ntap StudioPanel/Preview/LeftBtnsGroup/Screenshot\n");
    WQ::PanelController::Instance().Close(StudioPanel::kTypeName);
    Script("wait 3\nexpect-no-panel StudioPanel\n");
    EXPECT_EQ(StudioPanel::Current(), nullptr);
}

} // namespace
