// The dress-up editor in the real game, headless: opened as the home screen opens it, dressed by
// taps, saved into BodySave/, and left for the home screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/anim/bone_follower.h"
#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_data_new.h"
#include "home/dress_panel_new.h"
#include "home/custom_color_panel.h"
#include "home/dress_save.h"
#include "home/edit_panel.h"
#include "framework/widgets/x2_input_field.h"
#include "home/more_color_panel.h"
#include "state/event_keys.h"
#include "state/maker_common_data.h"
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
        // No interstitial covers the editor in the middle of a tap, nor a banner its top-left corner
        // (the gear) once it has loaded, which happens in real time.
        std::ofstream(m_folder / "settings.json")
            << R"({"ads": {"interstitial": {"fillRate": 0.0}, "banner": {"fillRate": 0.0}}})";
        options.settingsPath = m_folder / "settings.json";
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
    // Records of one of the data folder's JSON-lines files with that name ("name" for analytics,
    // "method" onNewEvent and its first argument for the partner's native calls).
    int Records(const char* file, const std::string& name) const {
        int count = 0;
        std::ifstream in(Data(file));
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const nlohmann::json record = nlohmann::json::parse(line);
            if (record.value("name", "") == name) ++count;
            if (record.value("method", "") == "onNewEvent" && record["args"][0] == name) ++count;
        }
        return count;
    }
    // With DRESSUP_SHOTS set to a folder, saves the screen there to look at.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) m_host->SaveScreenshot(std::filesystem::path(folder) / name);
    }
    static bool Wears(int id) {
        const std::vector<int> worn = SpineManager::Instance().DressRole->SaveData.Keys();
        return std::find(worn.begin(), worn.end(), id) != worn.end();
    }
    static engine::Node* Grid() {
        auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
        return panel && panel->dressVertical ? panel->dressVertical->CreateTransform() : nullptr;
    }
    static std::string Slot(const char* name) {
        engine::Slot* slot = SpineManager::Instance().DressRole->GetSlot(name);
        return slot && slot->GetAttachment() ? slot->GetAttachment()->Name() : "";
    }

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
    EXPECT_EQ(Records("analytics.jsonl", "lumo_role_start"), 1);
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
    EXPECT_EQ(Records("analytics.jsonl", "lumo_saveitems"), 1);
    EXPECT_EQ(Records("native.jsonl", "item_use"), static_cast<int>(saved->SelectData().size()));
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

// The tab column scrolls by drag and by wheel; a tab opens its grid with its cell size, scrolled to
// the top, on the same cell nodes; a second opening of the editor reuses the 19 tab nodes, and a
// tap on one opens it once.
TEST_F(DressEditorE2E, TabsScrollOpenTheirGridAtTheTopAndAreReusedOnReopening) {
    Open(PanelOpenType::Create);
    auto& tabs = DressDataNew::Instance().DressHorizontal;
    ASSERT_EQ(tabs.size(), 19u);
    std::set<engine::Node*> firstTabs;
    for (auto& [category, tab] : tabs) firstTabs.insert(tab.Get());
    engine::Node* column = tabs.at(BigEquipType::Anim)->Parent();
    const float top = column->AnchoredPosition().y;
    const std::string viewport = "\"DressPanelNew/UI/List/Scroll View/Viewport\"";
    ASSERT_EQ(Run("drag " + viewport + " 0 -150 0.3\nwait 1\n").exitCode, 0);
    const float dragged = column->AnchoredPosition().y;
    EXPECT_GT(dragged, top + 150); // half-size screen: 150 pixels are 300 units
    ASSERT_EQ(Run("wheel " + viewport + " 1\nwait 1\n").exitCode, 0);
    EXPECT_LT(column->AnchoredPosition().y, dragged);

    // The grid scrolled down, then the action tab: two 274 columns, back at the top, same nodes.
    engine::Node* grid = Grid();
    ASSERT_NE(grid, nullptr);
    TapTab(BigEquipType::Shoes);
    ASSERT_EQ(Run("frames 2\n").exitCode, 0);
    auto* list = WQ::PanelController::Instance().Find<DressPanelNew>()->dressVertical->Node()->GetComponent<engine::ScrollView>();
    list->SetVerticalNormalizedPosition(0);
    const std::vector<engine::NodeHandle> shoeCells = DressDataNew::Instance().TargetDressItemList;
    TapTab(BigEquipType::Anim);
    ASSERT_EQ(Run("frames 2\n").exitCode, 0);
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->CellSize(), (engine::Vec2{274, 274}));
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
    const std::vector<engine::NodeHandle>& actionCells = DressDataNew::Instance().TargetDressItemList;
    ASSERT_EQ(actionCells.size(), DressDataNew::Instance().DressVerticalGroup.at(BigEquipType::Anim).size());
    for (size_t i = 0; i < std::min(actionCells.size(), shoeCells.size()); ++i)
        EXPECT_EQ(actionCells[i].Get(), shoeCells[i].Get()) << "cell " << i << " rebound in place";
    EXPECT_EQ(actionCells[0].Get()->Size(), (engine::Vec2{274, 274}));
    EXPECT_NE(actionCells[0].Get()->AnchoredPosition().x, actionCells[1].Get()->AnchoredPosition().x);
    EXPECT_EQ(actionCells[0].Get()->AnchoredPosition().x, actionCells[2].Get()->AnchoredPosition().x);
    TapTab(BigEquipType::Shoes);
    ASSERT_EQ(Run("frames 2\n").exitCode, 0);
    EXPECT_EQ(grid->GetComponent<engine::GridLayoutGroup>()->CellSize(), (engine::Vec2{180, 180}));

    ASSERT_EQ(Run("tap DressPanelNew/UI/Close\nframes 2\nexpect-no-panel DressPanelNew\n").exitCode, 0);
    Open(PanelOpenType::Create);
    ASSERT_EQ(tabs.size(), 19u);
    std::set<engine::Node*> secondTabs;
    for (auto& [category, tab] : tabs) secondTabs.insert(tab.Get());
    EXPECT_EQ(secondTabs, firstTabs); // parked outside the closed screen, back in the new one's column
    EXPECT_EQ(tabs.at(BigEquipType::Anim)->Parent()->ChildCount(), 19);
    std::vector<BigEquipType> opened;
    WQ::EventCenter::AddListener<EventType::OnDressTypeSelect>(
        WQ::Callback<BigEquipType>::Make(this, 1, [&](BigEquipType category) { opened.push_back(category); }));
    TapTab(BigEquipType::Shoes);
    EXPECT_EQ(opened, (std::vector<BigEquipType>{BigEquipType::Shoes}));
    WQ::EventCenter::RemoveListener<EventType::OnDressTypeSelect>(WQ::Callback<BigEquipType>::Make(this, 1, {}));
}

// The wear rules on the real catalogue: a skirt takes the trousers' place, a dress the top's; a top
// starts a dress action only from Idle, with the sparkles at its bone; a coat over a dress hides the
// dress's arms one frame later and gives them back when it comes off.
TEST_F(DressEditorE2E, WearRulesOnTheRealCatalogue) {
    GameData::Instance().SetUnlockBigTypeList(static_cast<int>(BigEquipType::Dress)); // no ad for the tab
    Open(PanelOpenType::Create);
    auto wear = [this](BigEquipType category, int id) {
        TapTab(category);
        ScriptOutcome tapped = Run("frames 2\ntap " + Cell(id) + "\nframes 1\n");
        ASSERT_EQ(tapped.exitCode, 0) << tapped.message;
    };
    wear(BigEquipType::Trosers, 90001);
    EXPECT_TRUE(Wears(90001));
    wear(BigEquipType::Skirt, 100001);
    EXPECT_TRUE(Wears(100001));
    EXPECT_FALSE(Wears(90001));
    EXPECT_EQ(DressDataNew::Instance().DressThumbItemDict.Get(BigEquipType::Trosers)->Get(9), nullptr);

    // Back at Idle, a top starts an action; a second top while it plays does not restart it.
    ASSERT_EQ(Run("wait 5\n").exitCode, 0);
    engine::AnimationState& state = SpineManager::Instance().DressRole->_SkeletonGraphic()->GetAnimationState();
    ASSERT_EQ(state.GetCurrent(0).AnimationName(), "Idle");
    wear(BigEquipType::Waistcoat, 70001);
    const std::string action = state.GetCurrent(0).AnimationName();
    std::set<std::string> actions;
    for (int id : GameData::Instance().DressActionID())
        actions.insert(MakerCommonData::Instance().RoleAnimationTable.at(id).aminName);
    EXPECT_TRUE(actions.contains(action)) << action;
    const float playedFor = state.GetCurrent(0).TrackTime();
    ScriptOutcome second = Run("frames 3\ntap " + Cell(70002) + "\nframes 1\n");
    ASSERT_EQ(second.exitCode, 0) << second.message;
    EXPECT_EQ(state.GetCurrent(0).AnimationName(), action);
    EXPECT_GT(state.GetCurrent(0).TrackTime(), playedFor);
    // The sparkles burst where the top's bone is.
    engine::BoneFollower* follower = SpineManager::Instance().DressRole->_boneFollowerGraphic();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->BoneName(), MakerCommonData::Instance().DicEffectPoint.at(7).bonePoint);
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    const auto* sparkles = panel->Root()->TryFind("Player/Role/Spawn/dressFx")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    ASSERT_FALSE(sparkles->Particles().empty());
    const engine::Vec2 bone = follower->GetNode().WorldPosition();
    for (const auto& particle : sparkles->Particles()) {
        EXPECT_LT(std::abs(particle.position.x - bone.x), 0.5f); // world units: the screen is 10 high
        EXPECT_LT(std::abs(particle.position.y - bone.y), 0.5f);
    }

    wear(BigEquipType::Dress, 110001);
    EXPECT_TRUE(Wears(110001));
    EXPECT_FALSE(Wears(70002));
    Shot("dress.png");
    const char* arms[] = {"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"};
    std::vector<std::string> dressArms;
    for (const char* arm : arms) dressArms.push_back(Slot(arm));
    EXPECT_NE(std::count(dressArms.begin(), dressArms.end(), ""), 4) << "the dress has sleeves";
    TapTab(BigEquipType::Coat);
    ASSERT_EQ(Run("frames 2\ntap " + Cell(80001) + "\n").exitCode, 0); // the tap's release frame wears it
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Slot(arms[i]), dressArms[i]) << "not before the next frame";
    ASSERT_EQ(Run("frames 1\n").exitCode, 0);
    for (const char* arm : arms) EXPECT_EQ(Slot(arm), "") << arm;
    Shot("dress_coat.png");
    ASSERT_EQ(Run("tap " + Cell(80001) + "\nframes 1\n").exitCode, 0);
    EXPECT_FALSE(Wears(80001));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Slot(arms[i]), dressArms[i]);
    Shot("dress_coat_off.png");
}

// Scripts open the editor to create or to edit a saved character; bad words stop the script first.
TEST_F(DressEditorE2E, ScriptsOpenTheEditorToCreateOrToEdit) {
    for (const char* words : {"Edit", "Edit x", "Edit -1", "Remove 1", "Create 1"})
        EXPECT_EQ(Run(std::string("open-panel DressPanelNew ") + words + "\n").exitCode, 2) << words;
    const int id = GameData::Instance().RoomSaveDataNum();
    ScriptOutcome created = Run("open-panel DressPanelNew Create\nwait 1.2\ntap " + Cell(20002) +
                                "\nframes 2\ntap DressPanelNew/UI/Save\nwait 5.5\nexpect-no-panel DressPanelNew\n");
    ASSERT_EQ(created.exitCode, 0) << created.message;
    ScriptOutcome edited = Run("open-panel DressPanelNew Edit " + std::to_string(id) + "\nwait 1.2\nexpect-panel DressPanelNew\n");
    ASSERT_EQ(edited.exitCode, 0) << edited.message;
    EXPECT_EQ(WQ::PanelController::Instance().Find<DressPanelNew>()->openType, PanelOpenType::Edit);
    EXPECT_TRUE(Wears(20002));
}

// In Chinese the save button and the colour bar speak Chinese.
TEST_F(DressEditorE2E, TheLabelsFollowTheLanguage) {
    m_host->GetPreferences().SetInt("Language", 40);
    m_host.reset();
    GameHostError error;
    m_host = GameHost::Create(HeadlessOptions(m_folder / "data", 5), error);
    ASSERT_NE(m_host, nullptr) << error.message;
    Open(PanelOpenType::Create);
    ScriptOutcome shown = Run("tap " + Cell(20002) + "\nframes 2\nexpect-text DressPanelNew/UI/Save/Text 保存\n"
                              "expect-text DressPanelNew/UI/ColorPanel/Text 发色\n");
    EXPECT_EQ(shown.exitCode, 0) << shown.message;
}

// The custom colour editor over the dress-up screen (the editor's colour button): a drag of the hue
// knob and a preset change only the preview; Yes tints the hair and counts an edit.
TEST_F(DressEditorE2E, TheColourEditorTintsTheHairOnYes) {
    Open(PanelOpenType::Create);
    auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
    ASSERT_NE(panel, nullptr);
    SpineItem* role = SpineManager::Instance().DressRole.get();
    const std::optional<std::string> before = role->HairColorID();
    panel->HairID(); // its button is hidden while a tab is open
    CustomColorPanel* editor = CustomColorPanel::Instance();
    ASSERT_NE(editor, nullptr);
    const std::string bg = "DressPanelNew/CustomColorPanel/BG/";
    ScriptOutcome dragged = Run("frames 2\ndrag " + bg + "ColorR/Area/Handle 160 0 0.3\nframes 2\nshot " +
                                (m_folder / "colour_editor.png").string() + "\n");
    ASSERT_EQ(dragged.exitCode, 0) << dragged.message;
    EXPECT_TRUE(editor->Shown());
    EXPECT_EQ(role->HairColorID(), before);
    EXPECT_NE(editor->Preview()->HairColorID(), before);
    const std::string preset = editor->PresetTexts().at(2);
    ScriptOutcome saved = Run("tap " + bg + "Grid/HairColorItem_2\nframes 1\ntap " + bg + "YesButton\nframes 2\n");
    ASSERT_EQ(saved.exitCode, 0) << saved.message;
    EXPECT_FALSE(editor->Shown());
    EXPECT_EQ(role->HairColorID(), ToHtmlStringRGBA(*ParseHtmlColor("#" + preset)));
    EXPECT_TRUE(panel->OnDressChange);
    EXPECT_TRUE(panel->Root()->Find("UI/Save")->ActiveSelf());
}

// The settings gear asks for the settings screen by name; until it exists nothing opens and the
// miss is said once.
TEST_F(DressEditorE2E, TheGearOpensNothingYetAndSaysSoOnce) {
    Open(PanelOpenType::Create);
    engine::LogCapture log; // over the game's own log
    ASSERT_EQ(Run("tap DressPanelNew/UI/List/SetButton\nframes 1\ntap DressPanelNew/UI/List/SetButton\nframes 1\n"
                  "expect-panel DressPanelNew\nexpect-no-panel SetPanel\n")
                  .exitCode,
              0);
    EXPECT_EQ(log.Count("\"SetPanel\""), 1);
}

} // namespace
