// The scene editor reached from the home screen and left for it: the "New scene" cell opens it,
// Close and Save bring the home back on its scene tab, a saved scene comes back as the selected
// card with its objects where they stood; and an editor closed with answers, dialogs, pickers and
// animations still pending leaves them nothing of it to touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_root.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "rewards/gold_unlock_panel.h"
#include "scenes/room_panel_hooks.h"
#include "stage/room_data.h"
#include "state/game_data.h"
#include "scene_editor_fixture.h"

namespace {

using namespace scene_e2e;

constexpr const char* kAddScene = "MakerPanel/UI/Vertical/BgVerticalGroup/Viewport/Content/Add";

// Takes a panel type away from Open(name) until it goes, as an open that is refused.
struct RefusedPanel {
    explicit RefusedPanel(std::string_view name) { WQ::PanelController::UnregisterPanelType(name); }
    ~RefusedPanel() { WQ::PanelController::RegisterPanelType<RoomPanel>(); }
};

TEST_F(SceneEditorE2E, TheNewSceneCellOpensTheEditorAndCloseReturnsToTheSceneTab) {
    StartHome();
    Run(std::string("tap ") + kAddScene + "\nframes 2\nexpect-no-panel MakerPanel\nwait 1.2\nexpect-panel RoomPanel\n");
    EXPECT_EQ(Panel()->BGID(), RoomPanel::kCreateBGID);
    EXPECT_EQ(RoomData::Instance().currentOpenGroup, RoomMoveType::classroom);
    EXPECT_TRUE(m_host->FindNode("RoomPanel/UI/List/Scroll View/Viewport/Content/RoomSelectItem_1/Select")->active);
    EXPECT_FALSE(Node("UI/Save")->ActiveSelf());
    ASSERT_FALSE(Analytics("lumo_guide2").empty());
    EXPECT_EQ(Analytics("lumo_guide2").back()["step"], 4);
    Run("tap RoomPanel/UI/Close\nframes 2\nexpect-no-panel RoomPanel\nexpect-no-panel AskPanel\nwait 1.5\n"
        "expect-panel MakerPanel\n");
    EXPECT_TRUE(HomeOnSceneTab());
    EXPECT_TRUE(NoSceneFiles());
    EXPECT_EQ(std::count(m_ads->inserts.begin(), m_ads->inserts.end(), "roomplay"), 0);

    // An editor that cannot open leaves the player on the home's scene tab, not on no screen.
    {
        RefusedPanel refused(RoomPanel::kTypeName);
        Run(std::string("tap ") + kAddScene + "\nframes 2\nexpect-no-panel RoomPanel\nwait 1.5\nexpect-panel MakerPanel\n");
        EXPECT_TRUE(HomeOnSceneTab());
    }
    Run(std::string("tap ") + kAddScene + "\nwait 1.2\nexpect-panel RoomPanel\n");
}

// "Content" is laid out as the home's "Role": the home shows every object where the editor left it.
TEST_F(SceneEditorE2E, ASavedSceneComesBackAsTheSelectedCardWithItsObjectsWhereTheyStood) {
    StartHome();
    Run(std::string("tap ") + kAddScene + "\nwait 1.2\nexpect-panel RoomPanel\n");
    Place(700101);
    Run("drag RoomPanel/Content/Obj1/Item 150 -60\nframes 2\n");
    TapTab(RoomMoveType::Chat);
    Place(702001);
    Run("tap-at 700 60\nframes 1\n"); // the frames hidden, as the home shows its objects
    const auto itemRect = [this](RoomMoveItem& item) { return m_host->Ui().ScreenRect(*item.GetNode().Find("Item")); };
    const engine::Rect prop = itemRect(*Object(1)), bubble = itemRect(*Object(2));
    const int id = GameData::Instance().RoomSaveDataNum() + 1;
    Run("tap RoomPanel/UI/Save\nframes 2\nexpect-no-panel RoomPanel\nwait 1.5\nexpect-panel MakerPanel\n");

    EXPECT_TRUE(HomeOnSceneTab());
    MakerBGGridItem* card = MakerData::Instance().CurrentSelectBGGrid.Get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->SaveID(), id);
    std::vector<RoomMoveItem*> shown;
    for (const auto& child : MakerPanel::s_RoleContent.Get()->Children())
        if (auto* item = child->GetComponent<RoomMoveItem>(); item && !child->IsDestroyed()) shown.push_back(item);
    ASSERT_EQ(shown.size(), 2u);
    const auto near = [](const engine::Rect& a, const engine::Rect& b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.w - b.w) < 1 && std::abs(a.h - b.h) < 1;
    };
    EXPECT_EQ(shown[0]->SaveDataID, 700101);
    EXPECT_TRUE(near(itemRect(*shown[0]), prop));
    EXPECT_EQ(shown[1]->SaveDataID, 702001);
    EXPECT_TRUE(near(itemRect(*shown[1]), bubble));
}

// A tab's video, the snowman tip's pulses, the word colour picker and a reward popup are all under
// way when the editor goes; what comes later finds nothing of it, and the tab's video still pays.
TEST_F(SceneEditorE2E, ClosingWithAVideoAPickerAPopupAndPulsesUnderWayTouchesNothingOfTheEditor) {
    // The game's word colour picker stays; a running snowman event and a finished tutorial join it.
    RoomSnowMan snow{true, true, 0};
    struct HooksBack {
        RoomPanelHooks game = RoomPanelServices::Hooks();
        ~HooksBack() { RoomPanelServices::SetHooks(game); }
    } hooksBack;
    RoomPanelServices::SetHooks({hooksBack.game.openWordCustom, [&snow] { return &snow; }, [] { return true; }, {}});
    GameData::Instance().Gold(500);
    Open();
    Panel()->bigAni();
    Run("tap " + Cell(700103) + "\nwait 0.5\ntap GoldUnlockPanel/BG/YesButton\nwait 0.5\nexpect-panel RewardPanel\n");
    // The popup covers the editor: the word and its picker are reached by hand.
    TapTab(RoomMoveType::Word);
    CellNode(702101)->GetComponent<engine::Button>()->InvokeClick();
    Panel()->OnClickColorPanel();
    Run("frames 1\n");
    ASSERT_NE(Object(1), nullptr);
    ASSERT_TRUE(Node("CustomColorPanel")->ActiveSelf());
    TapTab(RoomMoveType::pitch); // its video now plays
    ASSERT_EQ(m_ads->rewarded.size(), 1u);

    WQ::PanelController::Instance().Close(RoomPanel::kTypeName);
    Run("frames 3\nexpect-no-panel RoomPanel\n");
    m_ads->Reward();
    Run("wait 0.6\ntap RewardPanel/Ani/BG/OK\nwait 1\n");
    const std::vector<int> opened = GameData::Instance().GetUnlockBgBigTypeList();
    EXPECT_NE(std::find(opened.begin(), opened.end(), static_cast<int>(RoomMoveType::pitch)), opened.end());
}

} // namespace
