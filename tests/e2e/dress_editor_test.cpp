// The dress-up editor in the real game, headless: opened as the home screen opens it, dressed by
// taps, saved into BodySave/, and left for the home screen.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_host.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_data_new.h"
#include "home/dress_panel_new.h"
#include "home/dress_save.h"
#include "home/edit_panel.h"
#include "framework/widgets/x2_input_field.h"
#include "home/more_color_panel.h"
#include "state/rig/html_color.h"
#include "state/game_data.h"
#include "state/rig/spine_manager.h"
#include "state/wq_local_data_manager.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

class DressEditorE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramOptions options = HeadlessOptions(m_folder / "data", 5);
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Run("frames 3");
    }
    ScriptOutcome Run(std::string_view script) { return m_host->RunScriptText(script); }
    void Open(PanelOpenType type) {
        WQ::PanelController::Instance().Open<DressPanelNew>({type, {}});
        ASSERT_EQ(Run("wait 1.2\nexpect-panel DressPanelNew\n").exitCode, 0);
    }
    static std::string Cell(int id) {
        return "DressPanelNew/UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_" +
               std::to_string(id);
    }
    // The tab column's path has a space ("Scroll View"), which script lines cannot carry.
    static void TapTab(BigEquipType category) {
        engine::Node* tab = DressDataNew::Instance().DressHorizontal.at(category).Get();
        ASSERT_NE(tab, nullptr);
        tab->GetComponent<engine::Button>()->InvokeClick();
    }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture quiet; // the home screen is not there yet: its open is reported
};

TEST_F(DressEditorE2E, CreateWearsTheDefaultsAndClosingWithoutChangesLeavesNothing) {
    const int counter = GameData::Instance().RoomSaveDataNum();
    Open(PanelOpenType::Create);
    SpineItem* role = SpineManager::Instance().DressRole.get();
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(role->SaveData.Contains(20001)); // the front hair default
    EXPECT_TRUE(role->BodyColorID().has_value()); // Body is a tint
    EXPECT_EQ(DressDataNew::Instance().currentOpenGroup, BigEquipType::FrontHair);
    ASSERT_EQ(Run("expect-panel DressPanelNew\n").exitCode, 0);
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->OnDressChange);
    // The hair colour bar is in with a random preset that counts as no edit.
    MoreColorPanel* bar = MoreColorPanel::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShow);
    ASSERT_TRUE(role->HairColorID().has_value());
    EXPECT_NE(*role->HairColorID(), ToHtmlStringRGBA(bar->Presets().back()));
    EXPECT_FALSE(role->isSettedHairColor);
    EXPECT_FALSE(panel->Root()->Find("UI/Save")->ActiveSelf());
    ASSERT_EQ(Run("shot " + (m_folder / "create.png").string() + "\ntap DressPanelNew/UI/Close\nframes 2\n"
                  "expect-no-panel DressPanelNew\n")
                  .exitCode,
              0);
    EXPECT_TRUE(std::filesystem::is_empty(Data("BodySave")));
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter);
}

TEST_F(DressEditorE2E, ATabTapAndASaveWriteTheCharacter) {
    Open(PanelOpenType::Create);
    TapTab(BigEquipType::Shoes);
    ScriptOutcome tapped = Run("frames 2\ntap " + Cell(130002) +
                               "\nframes 2\nexpect-text DressPanelNew/UI/Save/Text Save\n");
    ASSERT_EQ(tapped.exitCode, 0) << tapped.message;
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->OnDressChange);
    EXPECT_TRUE(panel->Root()->Find("UI/Save")->ActiveSelf());
    EXPECT_TRUE(SpineManager::Instance().DressRole->SaveData.Contains(130002));
    const int id = GameData::Instance().RoomSaveDataNum();
    ASSERT_EQ(Run("shot " + (m_folder / "shoes.png").string() + "\ntap DressPanelNew/UI/Save\nwait 5.5\n"
                  "expect-no-panel DressPanelNew\n")
                  .exitCode,
              0);
    std::optional<LocalRoleData> saved = WQ::LocalDataManager::ReadData<LocalRoleData>(
        "/BodySave/BodySave" + std::to_string(id) + ".data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SelectData().front(), 10101);
    const std::vector<int>& worn = saved->RoleDataIDList();
    EXPECT_NE(std::find(worn.begin(), worn.end(), 130002), worn.end());
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), id + 1);
}

// A saved character with a colour variant (110009 of 110005), a skin (10102) and a hair colour
// the player picked comes back exactly; saving keeps its name, note, friend flag and placement.
TEST_F(DressEditorE2E, EditingRestoresTheCharacterExactlyAndSavingKeepsItsFile) {
    std::filesystem::create_directories(Data("BodySave"));
    LocalRoleData stored;
    stored.SaveID = 3;
    stored.NickName = "Mia";
    stored.Des = "Loves hats";
    stored.isFirend = true;
    stored.posX = 1.5f;
    stored.SelectData() = {10102, 20002, 110005};
    stored.RoleDataIDList() = {20002, 110009};
    stored.HairColor = "D98CB3FF";
    stored.BodyColor = "F2C9A8FF";
    stored.isSettedHairColor = true;
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(stored, "BodySave/BodySave"));
    LocalRoleData partial; // the studio's copy: id and look, no name or placement
    partial.SaveID = 3;
    partial.SelectData() = stored.SelectData();
    partial.RoleDataIDList() = stored.RoleDataIDList();
    partial.HairColor = stored.HairColor;
    partial.BodyColor = stored.BodyColor;
    partial.isSettedHairColor = true;
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Edit, partial});
    ASSERT_EQ(Run("wait 1.2\nexpect-panel DressPanelNew\n").exitCode, 0);
    SpineItem* role = SpineManager::Instance().DressRole.get();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->HairColorID(), "D98CB3FF");
    EXPECT_EQ(role->BodyColorID(), "F2C9A8FF");
    EXPECT_TRUE(role->isSettedHairColor);
    const std::vector<int> worn = role->SaveData.Keys();
    EXPECT_NE(std::find(worn.begin(), worn.end(), 110009), worn.end());
    EXPECT_NE(std::find(worn.begin(), worn.end(), 20002), worn.end());
    EXPECT_EQ(DressRoleSaver::SelectionIds(), (std::vector<int>{10102, 20002, 110005}));
    EXPECT_EQ(DressDataNew::Instance().currentOpenGroup, BigEquipType::FrontHair);

    const int counter = GameData::Instance().RoomSaveDataNum();
    WQ::PanelController::Instance().Find<DressPanelNew>()->Save();
    ASSERT_EQ(Run("wait 5.5\nexpect-no-panel DressPanelNew\n").exitCode, 0); // after the celebration
    std::optional<LocalRoleData> saved = WQ::LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave3.data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->NickName, "Mia");
    EXPECT_EQ(saved->Des, "Loves hats");
    EXPECT_TRUE(saved->isFirend);
    EXPECT_EQ(saved->posX, 1.5f);
    EXPECT_EQ(saved->SelectData(), stored.SelectData());
    EXPECT_EQ(saved->HairColor, "D98CB3FF");
    EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter);
}

// Leaving with changes asks first: No leaves without a file; Yes saves.
TEST_F(DressEditorE2E, LeavingWithChangesAsksAndYesSaves) {
    Open(PanelOpenType::Create);
    const int id = GameData::Instance().RoomSaveDataNum();
    ScriptOutcome no = Run("tap " + Cell(20002) + "\nframes 2\ntap DressPanelNew/UI/Close\nwait 0.5\n"
                           "expect-panel AskPanel\nexpect-text AskPanel/BG/toast Save your changes before leaving?\n"
                           "tap AskPanel/BG/NoButton\nwait 0.5\nexpect-no-panel DressPanelNew\nexpect-no-panel AskPanel\n");
    ASSERT_EQ(no.exitCode, 0) << no.message;
    EXPECT_TRUE(std::filesystem::is_empty(Data("BodySave")));

    Open(PanelOpenType::Create);
    ScriptOutcome yes = Run("tap " + Cell(20002) + "\nframes 2\ntap DressPanelNew/UI/Close\nwait 0.5\n"
                            "tap AskPanel/BG/YesButton\nwait 5.5\nexpect-no-panel DressPanelNew\n");
    ASSERT_EQ(yes.exitCode, 0) << yes.message;
    EXPECT_TRUE(std::filesystem::exists(Data("BodySave/BodySave" + std::to_string(id) + ".data")));
}

// The note editor hands back what its fields hold when Done is tapped: unchanged, typed (Chinese
// included) or emptied.
TEST_F(DressEditorE2E, TheNoteEditorHandsBackItsTexts) {
    std::vector<EditorPtr> results;
    EditorAction keep = [&](const EditorPtr& result) { results.push_back(result); };
    LocalRoleData role;
    role.RoleDataIDList() = {20002, 130002};
    WQ::PanelController::Instance().Open<EditPanel>({EditorPtr{role, "Mia", "Loves hats"}, keep});
    ScriptOutcome unchanged = Run("frames 2\nexpect-text EditPanel/BG/EditBG/NameLabel Name\n"
                                  "tap EditPanel/BG/CloseButton\nframes 2\nexpect-no-panel EditPanel\n");
    ASSERT_EQ(unchanged.exitCode, 0) << unchanged.message;
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].nameText, "Mia");
    EXPECT_EQ(results[0].desText, "Loves hats");
    EXPECT_FALSE(results[0].localRoleData);

    WQ::PanelController::Instance().Open<EditPanel>({EditorPtr{role, "Mia", ""}, keep});
    ScriptOutcome typed = Run("frames 2\ntap EditPanel/BG/EditBG/Des\ntype 小美的帽子\nframes 1\n"
                              "tap EditPanel/BG/CloseButton\nframes 2\n");
    ASSERT_EQ(typed.exitCode, 0) << typed.message;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].desText, "小美的帽子");

    auto* panel = WQ::PanelController::Instance().Open<EditPanel>({EditorPtr{role, "Mia", "x"}, keep});
    ASSERT_NE(panel, nullptr);
    panel->Root()->Find("BG/EditBG/Name")->GetComponent<WQ::X2InputField>()->SetText("");
    panel->Root()->Find("BG/EditBG/Des")->GetComponent<WQ::X2InputField>()->SetText("");
    panel->OnClose();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].nameText, "");
    EXPECT_EQ(results[2].desText, "");
}

// The test button shows only in debug runs; each tap loops the next test animation of the base on
// track 1 over the idle.
TEST_F(DressEditorE2E, TheTestButtonShowsInDebugRunsAndLoopsTheBaseTestAnimations) {
    Open(PanelOpenType::Create);
    ASSERT_EQ(Run("expect-panel DressPanelNew\n").exitCode, 0);
    EXPECT_FALSE(WQ::PanelController::Instance().Find<DressPanelNew>()->Root()->Find("UI/TestAnim")->ActiveSelf());

    m_host.reset();
    ProgramOptions options = HeadlessOptions(m_folder / "debug", 5);
    options.debug = true;
    GameHostError error;
    m_host = GameHost::Create(options, error);
    ASSERT_NE(m_host, nullptr) << error.message;
    Run("frames 3");
    Open(PanelOpenType::Create);
    for (const char* animation : {"action1", "action2", "action3", "action4", "action5", "action6", "other/blink",
                                  "other/wings", "Idle"}) {
        ASSERT_EQ(Run("tap DressPanelNew/UI/TestAnim\nframes 1\n").exitCode, 0) << animation;
        engine::TrackEntry track =
            SpineManager::Instance().DressRole->_SkeletonGraphic()->GetAnimationState().GetCurrent(1);
        ASSERT_TRUE(track) << animation << " is not in the base skeleton";
        EXPECT_EQ(track.AnimationName(), animation);
        EXPECT_TRUE(track.Loop());
    }
}

// A write that fails keeps the editor open with a message; nothing is announced.
TEST_F(DressEditorE2E, AFailedSaveKeepsTheEditorAndSaysSo) {
    Open(PanelOpenType::Create);
    std::filesystem::remove_all(Data("BodySave"));
    { std::ofstream(Data("BodySave")) << "in the way"; }
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(panel, nullptr);
    panel->Save();
    ScriptOutcome shown = Run("frames 2\nexpect-panel DressPanelNew\nexpect-panel WQ.ToastTip\n");
    EXPECT_EQ(shown.exitCode, 0) << shown.message;
    EXPECT_TRUE(GameData::Instance().GetNewHomeRole().empty());
    EXPECT_FALSE(GameData::Instance().isCreateRoleGirdItem);
}

} // namespace
