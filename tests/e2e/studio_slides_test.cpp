// The studio's slide view in the real game, headless: the twenty slots with the presets in the
// first five, saving the stage into a slot and reading it back after a restart, emptying slots and
// the Play button's grey state, the slide show's timing and pause, the full-size preview, and a
// slot's staging put back on the stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <map>
#include <set>
#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/subtree_render.h"
#include "engine/ui/ui_material.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "rewards/ask_panel.h"
#include "scenes/studio_cg_item.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_slide_view.h"
#include "scenes/studio_static_tool.h"
#include "stage/room_move_item.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/rig/spine_item.h"
#include "state/wq_local_data_manager.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSlots = "Preview/SlideGroup/SlideScrollView/Scroll View/Viewport/Content/";
constexpr const char* kPlay = "Preview/SlideGroup/SlideScrollView/Play";

// The backgrounds of the five presets, in slot order.
const int kPresetBackgrounds[] = {729019, 729001, 729017, 729002, 729003};

LocalRoleData Character(int saveId, std::vector<int> worn) {
    LocalRoleData role;
    role.SaveID = saveId;
    role.RoleDataIDList() = std::move(worn);
    role.HairColor = "F7B7C8";
    role.BodyColor = "FCE3D0";
    return role;
}

LocalRoomDataItem Prop(RoomMoveType type, int id, float x, float y) {
    LocalRoomDataItem item;
    item.type = type;
    item.ID = id;
    item.posX = x;
    item.posY = y;
    item.scale = 1;
    return item;
}

std::string Track0(const StudioMoveRoleItem& character) {
    SpineItem* rig = character.GetSpineItem();
    engine::SkeletonGraphic* graphic = rig ? rig->_SkeletonGraphic() : nullptr;
    return graphic ? graphic->GetAnimationState().GetCurrent(0).AnimationName() : std::string();
}

class StudioSlidesE2E : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void Start() {
        GameHostError error;
        m_host = GameHost::Create(HeadlessOptions(m_folder / "data", 17), error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Run("frames 3");
    }
    void Restart() {
        m_host.reset();
        Start();
    }
    void Run(std::string_view script) {
        const ScriptOutcome outcome = m_host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // The studio with two characters on the classroom, a prop and a word; its slide view open.
    StudioPanel* OpenSlides() {
        StudioPanel::Args args;
        args.bgId = 729001;
        args.props = std::vector<LocalRoomDataItem>{Prop(RoomMoveType::classroom, 700101, -500, -300),
                                                    Prop(RoomMoveType::Word, 702101, 300, 350)};
        args.roles = std::vector<LocalRoleData>{Character(2, {20002, 30002, 40002, 60002, 70002, 90002, 130002}),
                                                Character(1, {20003, 30003, 40003, 60003, 110002, 130003})};
        WQ::PanelController::Instance().Open<StudioPanel>(args);
        Run("wait 1.5\nexpect-panel StudioPanel");
        StudioPanel* panel = Panel();
        if (panel) Run("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2");
        return panel;
    }
    static StudioPanel* Panel() { return WQ::PanelController::Instance().Find<StudioPanel>(); }
    static engine::Node* Node(std::string_view path) {
        StudioPanel* panel = Panel();
        return panel ? panel->Child(path) : nullptr;
    }
    static StudioSlideView& View() { return Panel()->SlideView(); }
    static StudioCGItem& Slot(int i) { return *View().Slots().at(static_cast<size_t>(i)); }
    static std::string SlotPath(int i, std::string_view child) {
        return std::string(kSlots) + "Slot" + std::to_string(i) + "/" + std::string(child);
    }
    void TapSlot(int i, std::string_view child) { Run("tap \"StudioPanel/" + SlotPath(i, child) + "\"\nframes 2"); }
    static std::string Label(int i, std::string_view button) {
        auto* text = Node(SlotPath(i, std::string(button) + "/Text"))->GetComponent<engine::Text>();
        return text ? text->GetText() : "";
    }
    static bool Shown(int i, std::string_view button) { return Node(SlotPath(i, button))->ActiveSelf(); }
    // The background shown on the play stage.
    static std::string PlayBackground() {
        auto* image = Node("Preview/SlideGroup/SlidePlay/BG")->GetComponent<engine::Image>();
        return image && image->GetSprite() ? image->GetSprite()->name : "";
    }
    fs::path Data(const std::string& file) const { return m_folder / "data" / file; }
    // Analytics records sent (not the timers started) under that name, with that property when given.
    int Records(const std::string& name, const std::string& key = "", const std::string& value = "") const {
        int count = 0;
        std::ifstream in(Data("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const nlohmann::json record = nlohmann::json::parse(line);
            if (record.value("kind", "") != "track" || record.value("name", "") != name) continue;
            if (key.empty() || record["properties"].value(key, "") == value) ++count;
        }
        return count;
    }
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) m_host->SaveScreenshot(fs::path(folder) / name);
    }

    TempFolder m_folder{"dressup-studio-slides"};
    engine::LogCapture quiet;
    std::unique_ptr<GameHost> m_host;
};

// A fresh folder: the presets fill slots 1 to 5, their characters hold the mapped poses; the other
// fifteen are empty and Play can be used.
TEST_F(StudioSlidesE2E, PresetsFillTheFirstFiveSlotsOfAFreshFolder) {
    ASSERT_NE(OpenSlides(), nullptr);
    Run("wait 1");
    Shot("studio_slides_presets.png");
    ASSERT_EQ(View().Slots().size(), 20u);
    const std::set<std::string> mapped = {"pose1", "pose4", "pose5", "pose13", "pose15", "pose20"};
    std::set<std::string> playing;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        StudioCGItem& slot = Slot(i);
        EXPECT_EQ(slot.getSaveDataIsEmpty(), i >= 5);
        EXPECT_EQ(Shown(i, "Btns/Edit"), i < 5);
        EXPECT_EQ(Shown(i, "Btns/Delete"), i < 5);
        EXPECT_EQ(Label(i, "Btns/SaveOrReplace"), i < 5 ? "Overwrite" : "Save");
        EXPECT_EQ(Node(SlotPath(i, "Number/Text"))->GetComponent<engine::Text>()->GetText(), std::to_string(i + 1));
        if (i >= 5) continue;
        EXPECT_TRUE(slot.IsScheme());
        EXPECT_EQ(slot.SavedSweetHeart()->BGID, kPresetBackgrounds[i]);
        EXPECT_TRUE(Node(SlotPath(i, "Content/BG"))->ActiveSelf());
        for (const engine::NodeHandle& handle : slot.MoveRoles()) {
            ASSERT_TRUE(handle);
            const std::string pose = Track0(*handle->GetComponent<StudioMoveRoleItem>());
            EXPECT_TRUE(mapped.count(pose)) << pose;
            playing.insert(pose);
        }
    }
    EXPECT_EQ(playing, mapped);
    auto* play = Node(kPlay)->GetComponent<engine::Button>();
    EXPECT_TRUE(play->Interactable());
    EXPECT_EQ(Node(kPlay)->GetComponent<engine::Image>()->MaterialInstance().GetFloat(engine::UiMaterial::kGreyAmount), 0);
}

// The stage saved into slot 6 comes back after a restart as it was: the props as moved and turned,
// the mirrored character mirrored, the same thumbnail; the file is read by mono in tests/peer.
TEST_F(StudioSlidesE2E, ASavedSlotKeepsTheStageAsItStoodAcrossARestart) {
    StudioPanel* panel = OpenSlides();
    ASSERT_NE(panel, nullptr);
    Run("tap StudioPanel/Preview/SlideGroup/Close\nframes 2\ntap StudioPanel/Preview/RightRoleScrollView/Viewport/Content/Card0/BG\n"
        "frames 2\ntap StudioPanel/Preview/RightRoleScrollView/Viewport/Content/Card1/BG\nframes 2");
    StudioMoveRoleItem* first = panel->MoveRoles().Get(0)->Get();
    StudioMoveRoleItem* second = panel->MoveRoles().Get(1)->Get();
    ASSERT_TRUE(first && second);
    first->RectTrans()->SetLocalPosition({-300, -420});
    second->RectTrans()->SetLocalPosition({350, -440});
    second->RotateTrans()->SetLocalScale({-1, 1}); // what Reverse does
    second->IsReverseRight = false;
    second->SetSceneRotation(22.5f);
    auto* prop = panel->BGContent()->Child(0)->GetComponent<RoomMoveItem>();
    prop->GetNode().SetLocalPosition({-620, -260});
    prop->Turn();
    Run("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2");
    TapSlot(5, "Btns/SaveOrReplace");
    EXPECT_EQ(GameData::Instance().active, "save");
    EXPECT_EQ(Label(5, "Btns/SaveOrReplace"), "Overwrite");
    EXPECT_TRUE(Shown(5, "Btns/Edit"));

    const auto saved = WQ::LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide5.data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SaveID, 5);
    EXPECT_EQ(saved->BGID, 729001);
    EXPECT_FALSE(saved->IsScheme);
    ASSERT_EQ(saved->RoomDatas.size(), 2u);
    EXPECT_FLOAT_EQ(saved->RoomDatas[0].posX, -620);
    EXPECT_TRUE(saved->RoomDatas[0].isTurn);
    EXPECT_EQ(saved->RoomDatas[1].type, RoomMoveType::Word);
    ASSERT_EQ(saved->RoleDatas.size(), 2u);
    EXPECT_FLOAT_EQ(saved->RoleDatas[1].posX, 350);
    EXPECT_FLOAT_EQ(saved->RoleDatas[1].RoleReverseX, -1);
    EXPECT_FLOAT_EQ(saved->RoleDatas[1].RoleRotationZ, 22.5f);
    EXPECT_FLOAT_EQ(saved->RoleDatas[1].RoleScaleX, 1);
    EXPECT_EQ(saved->RoleDatas[0].OnlyID, 0);
    Run("wait 1");
    const engine::PixelImage thumbnail = engine::RenderSubtree(*Node(SlotPath(5, "Content")), {403, 227, 1});

    Restart();
    ASSERT_NE(OpenSlides(), nullptr);
    Run("wait 1");
    StudioCGItem& slot = Slot(5);
    EXPECT_FALSE(slot.IsScheme());
    ASSERT_EQ(slot.MoveRoles().size(), 2u);
    auto* mirrored = slot.MoveRoles()[1]->GetComponent<StudioMoveRoleItem>();
    EXPECT_FLOAT_EQ(mirrored->RotateTrans()->LocalScale().x, -1);
    EXPECT_FLOAT_EQ(mirrored->RectTrans()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(mirrored->SceneRotation(), 22.5f);
    const engine::PixelImage again = engine::RenderSubtree(*Node(SlotPath(5, "Content")), {403, 227, 1});
    ASSERT_FALSE(again.pixels.empty());
    EXPECT_EQ(again.pixels, thumbnail.pixels);
}

// Delete asks first; No keeps the slot; Yes empties it for good (a preset does not come back), and
// with every slot empty Play is greyed and cannot be used.
TEST_F(StudioSlidesE2E, EmptiedSlotsStayEmptyAndGreyPlay) {
    ASSERT_NE(OpenSlides(), nullptr);
    TapSlot(0, "Btns/Delete");
    Run("expect-panel AskPanel\nexpect-text AskPanel/BG/toast Delete? This cannot be undone.\ntap AskPanel/BG/NoButton\nframes 2");
    EXPECT_FALSE(Slot(0).getSaveDataIsEmpty());
    EXPECT_FALSE(fs::exists(Data("StudioSlide/StudioSlide0.data")));
    for (int i = 0; i < 5; ++i) {
        TapSlot(i, "Btns/Delete");
        Run("tap AskPanel/BG/YesButton\nframes 2\nexpect-no-panel AskPanel");
        EXPECT_TRUE(Slot(i).getSaveDataIsEmpty());
        EXPECT_FALSE(Shown(i, "Btns/Edit"));
        EXPECT_EQ(Label(i, "Btns/SaveOrReplace"), "Save");
    }
    EXPECT_EQ(GameData::Instance().active, "delete");
    auto* play = Node(kPlay)->GetComponent<engine::Button>();
    EXPECT_FALSE(play->Interactable());
    EXPECT_EQ(Node(kPlay)->GetComponent<engine::Image>()->MaterialInstance().GetFloat(engine::UiMaterial::kGreyAmount), 1);
    Shot("studio_slides_empty.png");

    Run("tap StudioPanel/Preview/SlideGroup/Close\nframes 2\ntap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2");
    const auto emptied = WQ::LocalDataManager::ReadData<SweetHeartBaby>("/StudioSlide/StudioSlide0.data");
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->SaveID, 0);
    EXPECT_TRUE(Slot(0).getSaveDataIsEmpty());
    EXPECT_FALSE(Node(kPlay)->GetComponent<engine::Button>()->Interactable());
}

// The show: each non-empty slot one second in slot order; pause holds the staging, resume goes on;
// leaving while paused and playing again plays (nothing stays paused); the slides' analytics.
TEST_F(StudioSlidesE2E, TheShowGivesEachStagingASecondAndPauseHoldsIt) {
    ASSERT_NE(OpenSlides(), nullptr);
    TapSlot(1, "Btns/Delete");
    Run("tap AskPanel/BG/YesButton\nframes 2");
    // Slots 0, 2, 3, 4 play, in that order, one second (60 frames) each.
    const std::vector<int> order = {729019, 729017, 729002, 729003};
    Run("tap StudioPanel/" + std::string(kPlay) + "\nframes 1");
    EXPECT_EQ(GameData::Instance().active, "play");
    EXPECT_TRUE(Node("Preview/SlideGroup/SlidePlay")->ActiveSelf());
    EXPECT_TRUE(Node("Preview/SlideGroup/SlidePlay/Pause")->ActiveSelf());
    EXPECT_EQ(PlayBackground(), std::to_string(order[0]));
    Run("frames 30");
    EXPECT_EQ(PlayBackground(), std::to_string(order[0]));
    Run("frames 30");
    EXPECT_EQ(PlayBackground(), std::to_string(order[1]));
    Shot("studio_slides_show.png");
    Run("tap StudioPanel/Preview/SlideGroup/SlidePlay/Pause\nframes 2");
    EXPECT_TRUE(View().IsPaused());
    EXPECT_TRUE(Node("Preview/SlideGroup/SlidePlay/Pause/Play")->ActiveSelf());
    Run("wait 3");
    EXPECT_EQ(PlayBackground(), std::to_string(order[1]));
    Run("tap StudioPanel/Preview/SlideGroup/SlidePlay/Pause\nframes 60");
    EXPECT_FALSE(View().IsPaused());
    EXPECT_EQ(PlayBackground(), std::to_string(order[2]));
    Run("frames 60");
    EXPECT_EQ(PlayBackground(), std::to_string(order[3]));
    Run("frames 62");
    // The show ends on the last staging, the overlay open, the pause button gone.
    EXPECT_FALSE(View().IsPlaying());
    EXPECT_EQ(PlayBackground(), std::to_string(order[3]));
    EXPECT_FALSE(Node("Preview/SlideGroup/SlidePlay/Pause")->ActiveSelf());

    // Paused, left, and played again: the new show runs.
    Run("tap StudioPanel/Preview/SlideGroup/SlidePlay/Close\nframes 2\ntap StudioPanel/" + std::string(kPlay) +
        "\nframes 2\ntap StudioPanel/Preview/SlideGroup/SlidePlay/Pause\nframes 2\n"
        "tap StudioPanel/Preview/SlideGroup/SlidePlay/Close\nframes 2");
    EXPECT_FALSE(Node("Preview/SlideGroup/SlidePlay")->ActiveSelf());
    EXPECT_EQ(Node("Preview/SlideGroup/SlidePlay/Items")->ChildCount(), 0);
    Run("tap StudioPanel/" + std::string(kPlay) + "\nframes 62");
    EXPECT_FALSE(View().IsPaused());
    EXPECT_FALSE(Node("Preview/SlideGroup/SlidePlay/Pause/Play")->ActiveSelf());
    EXPECT_EQ(PlayBackground(), std::to_string(order[1]));

    Run("tap StudioPanel/Preview/SlideGroup/SlidePlay/Close\nframes 2\ntap StudioPanel/Preview/SlideGroup/Close\nframes 2");
    EXPECT_EQ(Records("lumo_slidestart", "lastsurface", "StudioPanel"), 1);
    EXPECT_EQ(Records("lumo_slide", "function", "play"), 1);
    EXPECT_EQ(Records("lumo_slideexit"), 1);
    EXPECT_EQ(GameData::Instance().active, "");
    EXPECT_TRUE(View().Slots().empty());
}

// A tap on a slot's picture shows its staging full size; any press closes it and the thumbnail is
// back in its slot at 0.21.
TEST_F(StudioSlidesE2E, AnyPressClosesTheFullSizePreview) {
    ASSERT_NE(OpenSlides(), nullptr);
    engine::Node* items = Node(SlotPath(2, "Content/Items"));
    TapSlot(2, "Content/BG");
    StudioStaticTool& tool = StudioStaticTool::Instance();
    EXPECT_TRUE(tool.IsFakePreview);
    EXPECT_EQ(tool.SourCGItemIndex, 2);
    EXPECT_EQ(items->Parent(), tool.FakePreviewParent());
    EXPECT_EQ(items->SiblingIndex(), 1);
    EXPECT_FLOAT_EQ(items->LocalScale().x, 1);
    EXPECT_TRUE(Panel()->IsGroupShown(StudioPanel::Group::FakePreview));
    Shot("studio_slides_preview.png");
    Run("tap-at 200 100\nframes 2");
    EXPECT_FALSE(tool.IsFakePreview);
    EXPECT_EQ(items->Parent(), Node(SlotPath(2, "Content")));
    EXPECT_FLOAT_EQ(items->LocalScale().x, StudioCGItem::kThumbnailScale);
    EXPECT_FALSE(Panel()->IsGroupShown(StudioPanel::Group::FakePreview));
    EXPECT_FALSE(tool.FakePreviewImage()->GetNode().ActiveSelf());
}

// A slot's Edit puts its staging on the stage through the eight events in order, by the preset rule
// for a preset and by the saved rule for a saved slot; Slide again shows the same slots.
TEST_F(StudioSlidesE2E, EditPutsTheStagingBackOnTheStage) {
    ASSERT_NE(OpenSlides(), nullptr);
    std::vector<int> heard;
    engine::Lifetime life;
    auto hear = [&](int key) { return WQ::Callback<>::Make(&heard, static_cast<std::uintptr_t>(key), [&heard, key] { heard.push_back(key); }, life.Ref()); };
    using Roles = std::vector<LocalRoleData>;
    using Items = std::vector<LocalRoomDataItem>;
    WQ::EventCenter::AddListener<EventType::SlideClearAllRolesAndRoomItems>(hear(95));
    WQ::EventCenter::AddListener<EventType::StudioHideAllRoleItems>(hear(86));
    WQ::EventCenter::AddListener<EventType::StudioHideAllMoveRoleItems>(hear(87));
    WQ::EventCenter::AddListener<EventType::StudioAddBGByID>(
        WQ::Callback<int>::Make(&heard, 88, [&heard](int) { heard.push_back(88); }, life.Ref()));
    WQ::EventCenter::AddListener<EventType::StudioAddRoomItemsByList>(
        WQ::Callback<Items>::Make(&heard, 89, [&heard](const Items&) { heard.push_back(89); }, life.Ref()));
    WQ::EventCenter::AddListener<EventType::StuidoAddRolesByList>(
        WQ::Callback<Roles>::Make(&heard, 91, [&heard](const Roles&) { heard.push_back(91); }, life.Ref()));
    WQ::EventCenter::AddListener<EventType::SlideSimulateClickRoleItem>(
        WQ::Callback<Roles>::Make(&heard, 93, [&heard](const Roles&) { heard.push_back(93); }, life.Ref()));
    WQ::EventCenter::AddListener<EventType::SlideHideEvt>(hear(92));

    const engine::Node* slotObject = Node(SlotPath(2, ""));
    TapSlot(2, "Btns/Edit");
    Run("expect-text AskPanel/BG/toast Put this staging back on the stage?\ntap AskPanel/BG/YesButton\nframes 2");
    EXPECT_EQ(heard, (std::vector<int>{95, 86, 87, 88, 89, 91, 93, 92}));
    StudioStaticTool& tool = StudioStaticTool::Instance();
    EXPECT_TRUE(tool.IsSlideEdit);
    EXPECT_EQ(tool.CurEidtGridIndex, 2);
    EXPECT_EQ(tool.BGID, 729017);
    EXPECT_FALSE(Panel()->IsGroupShown(StudioPanel::Group::Slide));
    // The preset's three characters, placed by the preset rule: size on the position node, the
    // mirror on the rotation node, the mirrored one unmirrored by its next Reverse.
    const SweetHeartBaby& preset = *Slot(2).SavedSweetHeart();
    StudioPanel* panel = Panel();
    ASSERT_EQ(panel->Cards().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StudioMoveRoleItem* character = panel->MoveRoles().Get(i)->Get();
        ASSERT_NE(character, nullptr);
        const LocalRoleData& record = preset.RoleDatas[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(character->RectTrans()->LocalPosition().x, record.posX);
        EXPECT_FLOAT_EQ(character->RectTrans()->LocalScale().x, std::fabs(record.scale));
        EXPECT_FLOAT_EQ(character->RotateTrans()->LocalScale().x, record.scale < 0 ? -1 : 1);
        EXPECT_EQ(character->IsReverseRight, record.scale > 0);
        EXPECT_EQ(character->PoseName, record.PoseName);
        EXPECT_EQ(Track0(*character), record.PoseName);
    }
    Shot("studio_slides_edit.png");

    // Saved into slot 7 and edited back: the saved rule gives the same stage.
    Run("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2");
    EXPECT_EQ(Node(SlotPath(2, "")), slotObject); // the same slots, not read again
    TapSlot(6, "Btns/SaveOrReplace");
    heard.clear();
    TapSlot(6, "Btns/Edit");
    Run("tap AskPanel/BG/YesButton\nframes 2");
    EXPECT_EQ(heard.size(), 8u);
    EXPECT_EQ(tool.CurEidtGridIndex, 6);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        StudioMoveRoleItem* character = panel->MoveRoles().Get(i)->Get();
        ASSERT_NE(character, nullptr);
        const LocalRoleData& record = preset.RoleDatas[static_cast<size_t>(i)];
        EXPECT_FLOAT_EQ(character->RectTrans()->LocalPosition().x, record.posX);
        EXPECT_FLOAT_EQ(character->RectTrans()->LocalScale().x, std::fabs(record.scale));
        EXPECT_FLOAT_EQ(character->RotateTrans()->LocalScale().x, record.scale < 0 ? -1 : 1);
        EXPECT_EQ(character->IsReverseRight, record.scale > 0);
        EXPECT_EQ(character->PoseName, record.PoseName);
    }
    life.End();
}

// Files the slots cannot read or write: an unreadable slot file reads as no record (slot 2 then
// shows its preset, slot 7 stays empty) and is left as it was; a save that cannot be written says
// so and keeps what the slot showed; an emptying that cannot be written says so and keeps the slot.
TEST_F(StudioSlidesE2E, UnreadableAndUnwritableSlotFilesLoseNothing) {
    fs::create_directories(Data("StudioSlide"));
    const std::string garbage = "not a staging";
    for (int i : {2, 7}) std::ofstream(Data("StudioSlide/StudioSlide" + std::to_string(i) + ".data"), std::ios::binary) << garbage;
    // A folder where the files of slots 0 and 9 would go: the atomic replace cannot rename onto it.
    for (int i : {0, 6}) fs::create_directories(Data("StudioSlide/StudioSlide" + std::to_string(i) + ".data") / "x");
    ASSERT_NE(OpenSlides(), nullptr);
    EXPECT_TRUE(Slot(2).IsScheme());
    EXPECT_TRUE(Slot(7).getSaveDataIsEmpty());

    int checks = 0;
    engine::Lifetime life;
    WQ::EventCenter::AddListener<EventType::SlideCheckPlayBtnStatus>(
        WQ::Callback<>::Make(&checks, 94, [&checks] { ++checks; }, life.Ref()));
    TapSlot(6, "Btns/SaveOrReplace");
    Run("expect-panel WQ.ToastTip\nexpect-text ToastTip/Text \"Could not save. Please try again.\"");
    EXPECT_TRUE(Slot(6).getSaveDataIsEmpty());
    EXPECT_EQ(Label(6, "Btns/SaveOrReplace"), "Save");
    EXPECT_EQ(GameData::Instance().active, "");
    Run("wait 3");
    TapSlot(0, "Btns/Delete");
    Run("tap AskPanel/BG/YesButton\nframes 2\nexpect-panel WQ.ToastTip\n"
        "expect-text ToastTip/Text \"Could not delete. Try again.\"");
    EXPECT_FALSE(Slot(0).getSaveDataIsEmpty());
    EXPECT_TRUE(Shown(0, "Btns/Edit"));
    EXPECT_EQ(checks, 0);
    life.End();

    Run("tap StudioPanel/Preview/SlideGroup/Close\nframes 2");
    for (int i : {2, 7}) {
        std::ifstream in(Data("StudioSlide/StudioSlide" + std::to_string(i) + ".data"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage) << i;
    }
}

} // namespace
