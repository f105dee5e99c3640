// The studio in the real game, headless, opened from the home screen on saved characters: its
// cards, staging a character, the placement files and their restore, preview mode, closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/node.h"
#include "engine/ui/toggle.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_static_tool.h"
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
    OpenStudio();
    StudioPanel& studio = Studio();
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

} // namespace
