// The slide show screen in the real game, headless at 1920x1080: opened from the home photo mode
// with two characters placed, its frames saved from the home scene, edited with the home's cells,
// played full screen and photographed into the photo folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/render/frame_capture.h"
#include "engine/render/picture_loader.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/launch/framework_install.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "scenes/cg_item.h"
#include "scenes/cg_item_record.h"
#include "scenes/scheme_file_list_data.h"
#include "scenes/slide_item.h"
#include "scenes/slide_panel.h"
#include "stage/pose_item.h"
#include "stage/room_data.h"
#include "stage/room_move_item.h"
#include "stage/screenshot_manager.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/rig/spine_item.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

constexpr const char* kRoleGrid = "MakerPanel/UI/Vertical/RoleVerticalGroup/Viewport/Content";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty vector, so
// callers check the size or the decode result.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A stand-in share window: it keeps the arguments it was opened with.
class FakeSharePanel : public WQ::PanelBase {
public:
    // The name used to register, close and unregister the window in the tests.
    static constexpr const char* kTypeName = "SharePanel";
    struct Args {
        engine::SpritePtr picture;
        int kind = 0;
        int frames = 0;
        static constexpr auto Fields() { return std::tuple{&Args::picture, &Args::kind, &Args::frames}; }
    };
    // Static, so a test can read the arguments after the window has closed. It would also carry
    // over into the next test if TearDown did not clear it.
    static inline std::vector<Args> s_opened;
    void OnInit() override { PanelPath = "Windows/AskPanel"; }
    void OnShow(const Args& args) {
        PanelBase::OnShow();
        s_opened.push_back(args);
    }
};

// StartSlides brings the game from an empty data folder to the open slide panel. The tests then
// mix script commands, which act as a player would, with direct calls on the panel, its slides and
// its frames. Slides and frames are numbered from 1 here, as in the node names and the storage
// keys.
class SlidePanelE2E : public ::testing::Test {
protected:
    // The host goes first, so no window is left that could add to the static list after it is
    // cleared.
    void TearDown() override {
        m_host.reset();
        FakeSharePanel::s_opened.clear();
    }

    // The home screen at 1920x1080 with characters 4 and 5 placed, in photo mode, then the slides.
    void StartSlides(const std::string& extraSettings = "") {
        // PhotoFiles iterates this folder, and directory_iterator throws when the folder is
        // missing.
        std::filesystem::create_directories(Photos());
        HeadlessGame game;
        game.width = 1920;
        game.height = 1080;
        game.seed = 7;
        const std::filesystem::path photos = m_photoFolder.empty() ? Photos() : m_photoFolder;
        // The settings are put together as text, so extraSettings must begin with a comma, as in
        // ', "app": {...}', and leave the last brace to this line.
        game.settings = R"({"photos": {"folder": ")" + photos.string() + R"("})" + extraSettings + "}";
        m_host = game.Start(m_folder.Path());
        ASSERT_NE(m_host, nullptr);
        // Both characters are saved before the home screen opens, because the script below looks
        // for RoleCard4 and RoleCard5 there. The dress ids are checked again in the record of a
        // saved frame.
        for (int id : {4, 5}) {
            LocalRoleData role;
            role.SaveID = id;
            role.NickName = "Ivy";
            role.RoleDataIDList() = {20001, 130001};
            ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
        }
        Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\ntap MakerPanel/UI/Vertical/Tabbar/RoleButton\n"
               "tap " + std::string(kRoleGrid) + "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n"
               "tap " + std::string(kRoleGrid) + "/RoleCard5/RoleBG/mask/RoleButton\nframes 2\n"
               "tap MakerPanel/UI/MainBtn/CameraButton\nframes 2\n");
        OpenSlides();
    }
    void OpenSlides() { Script("tap MakerPanel/ScreenPanel/Slide\nwait 1.5\nexpect-panel SlidePanel\n"); }
    // Adds the warnings and errors logged so far to a failure message, since the script's own
    // message tells where it stopped but not what the game reported. A failed ASSERT leaves Script
    // alone; the calling test goes on.
    void Script(const std::string& text) {
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        std::string errors;
        for (const auto& entry : log.Entries())
            if (entry.level >= engine::LogLevel::Warning) errors += "\n  " + entry.message;
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message << errors;
    }
    void Frames(int n) { Script("frames " + std::to_string(n) + "\n"); }
    // to_string writes six decimals, so 2.1 is sent as "wait 2.100000".
    void Wait(double seconds) { Script("wait " + std::to_string(seconds) + "\n"); }

    std::filesystem::path Photos() const { return m_folder.Path() / "photos"; }
    // Directory order is unspecified, so an index into this list means something only when it
    // holds a single file.
    std::vector<std::filesystem::path> PhotoFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Photos())) files.push_back(entry.path());
        return files;
    }
    // Looks the panel up on each call, because tests close and reopen it and an old reference
    // would dangle. A missing panel throws, which fails the test without a null access.
    static SlidePanel& Panel() {
        auto* panel = WQ::PanelController::Instance().Find<SlidePanel>();
        if (!panel) throw std::runtime_error("no slide panel");
        return *panel;
    }
    // The path starts below the panel's root; the result is null when there is no such node.
    static engine::Node* Node(const std::string& path) { return Panel().Root()->Find(path); }
    // Slide 2 is index 1; at() throws for a number out of range.
    static SlideItem& Slide(int n) { return *Panel().Slides().at(n - 1); }
    static CGItem& Frame(int slide, int k) { return *Slide(slide).Frames().at(k - 1); }
    // The script path of a frame's button ("Edit", "SaveOrReplace", "Delete").
    static std::string FrameButton(int slide, int k, const std::string& button) {
        // The quotes keep the path in one piece for the script, as "Scroll View" contains a space.
        return "\"SlidePanel/Scroll View/Viewport/Content/Slide" + std::to_string(slide) + "/Scroll View/Viewport/Content/Frame" +
               std::to_string(k) + "/BtnsParent/Btn" + button + "\"";
    }
    static std::string SlideButton(int slide, const std::string& button) {
        return "\"SlidePanel/Scroll View/Viewport/Content/Slide" + std::to_string(slide) + "/BtnsParent/Btn" + button + "\"";
    }
    // Brings slide n into view.
    void ShowSlide(int n) {
        auto* list = Node("Scroll View")->GetComponent<engine::ScrollView>();
        // Position 1 is the top and 0 the bottom, spread over five slides: slide 1 gives 1, slide
        // 2 gives 0.75 and slide 5 gives 0. The two frames after it let the list move before a tap
        // is aimed at it.
        list->SetVerticalNormalizedPosition(1.f - (n - 1) / 4.f);
        Frames(2);
    }
    static engine::ValueStore& Values() { return *StateServices::ValueStore("the test"); }
    // The number is the slide times 100 plus the frame, so 203 is frame 3 of slide 2. A missing
    // key and a record that cannot be read both give nullopt.
    static std::optional<SweetHeartBaby> Stored(int saveNumber) {
        const std::string key = "CGItemData" + std::to_string(saveNumber);
        if (!Values().Exists(key)) return std::nullopt;
        const engine::ValueLoadResult loaded = Values().Load(key, SlideData::Instance().EncryptSettings);
        if (!loaded.Ok()) return std::nullopt;
        return SweetHeartBabyFromJson(loaded.value, key, nullptr);
    }
    // The whole record as text, so one comparison shows whether anything in it changed. A failed
    // load gives an empty string.
    static std::string StoredText(int saveNumber) {
        const engine::ValueLoadResult loaded = Values().Load("CGItemData" + std::to_string(saveNumber), SlideData::Instance().EncryptSettings);
        return loaded.Ok() ? loaded.value.dump() : std::string();
    }
    // The home scene can hold other movable things, so the result is narrowed to characters.
    static std::vector<RoomMoveItem*> HomeCharacters() {
        std::vector<RoomMoveItem*> found;
        for (RoomMoveItem* item : SceneObjectsOf(*MakerPanel::s_RoleContent.Get()))
            if (item->moveType == RoomMoveType::Role) found.push_back(item);
        return found;
    }
    static std::vector<RoomMoveItem*> EditObjects() { return SceneObjectsOf(*SlidePanel::EditSceneItemParent.Get()); }
    // Empty when no ask window is open, so a match with the question also proves that the window
    // is there.
    static std::string AskText() {
        auto* panel = WQ::PanelController::Instance().Find("AskPanel");
        return panel ? panel->Root()->Find("BG/toast")->GetComponent<engine::Text>()->GetText() : std::string();
    }
    // False for a missing node, and for an active node under an inactive parent.
    static bool Active(const std::string& path) {
        const engine::Node* node = Node(path);
        return node && node->ActiveInHierarchy();
    }
    static float FadeAlpha() { return SlidePanel::ShowPanelFade.Get()->GetComponent<engine::Image>()->GetColor().a; }

    // The first member, so the folder is removed after the host that writes into it is gone.
    TempFolder m_folder;
    std::filesystem::path m_photoFolder; // empty: Photos()
    std::unique_ptr<GameHost> m_host;
    // Script reads the captured entries for its failure text, and one test counts a message in
    // them.
    engine::LogCapture log;
};

TEST_F(SlidePanelE2E, EveryOpeningGivesTheFirstSlideThePresetsAndTheOthersNone) {
    StartSlides();
    // Loads the presets directly from their folder as the reference for what the frames hold.
    const std::optional<std::vector<SweetHeartBaby>> presets = SchemeStagingReader::Load(SchemeStagingReader::Folder());
    ASSERT_TRUE(presets);
    ASSERT_EQ(presets->size(), 5u);
    // The second round shows that closing the panel loses no preset and that the next opening
    // fills the frames again.
    for (int round = 0; round < 2; ++round) {
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(Frame(1, k).SchemeSweetHeart()) << "round " << round << " frame " << k;
            EXPECT_EQ(*Frame(1, k).SchemeSweetHeart(), (*presets)[k - 1]);
            EXPECT_FALSE(Frame(2, k).IsHaveData());
        }
        EXPECT_FALSE(SceneObjectsOf(*Frame(1, 1).SceneItemParent()).empty()) << "the preset is drawn in the frame";
        // A preset stands its characters by their feet: the character's origin is above them.
        const LocalRoleData& staged = (*presets)[0].RoleDatas.at(0);
        const engine::Node* role = Frame(1, 1).SceneItemParent()->Find("Role1");
        const engine::Node* rig = role->Find("Item/Role");
        // The rig's offsets lie inside the scaled character, so they are scaled before being added
        // to its own height. fabs is needed because a mirrored character has a negative scale,
        // which must not flip the height.
        EXPECT_FLOAT_EQ(role->LocalPosition().y + (rig->LocalPosition().y + rig->Parent()->LocalPosition().y) * std::fabs(staged.scale),
                        staged.posY);
        EXPECT_FLOAT_EQ(Frame(1, 1).SceneItemParent()->LocalScale().x, 0.21f);
        EXPECT_TRUE(WQ::CommonData::Instance().IsInSlideScene);
        Script("tap SlidePanel/Close\nframes 3\nexpect-no-panel SlidePanel\n");
        EXPECT_FALSE(WQ::CommonData::Instance().IsInSlideScene);
        // The loaded list is emptied on closing, so the presets of the next opening do not come
        // from a leftover.
        EXPECT_TRUE(SlideData::Instance().SweetHeartsSchemeList.empty());
        if (round == 0) OpenSlides();
    }
}

TEST_F(SlidePanelE2E, ASaveFromThePhotoModeIsStoredEncryptedWithTheSceneAsDataAndReplaceAsks) {
    StartSlides();
    // The first character is turned and mirrored on the home scene.
    std::vector<RoomMoveItem*> home = HomeCharacters();
    // The pointers stay usable while the slide panel closes and reopens, because these characters
    // belong to the home scene.
    ASSERT_EQ(home.size(), 2u);
    home[0]->RotateValue(30);
    Script("tap SlidePanel/Close\nframes 3\n");
    // Mirrored while the slides are closed, so the save after reopening has to pick up the state
    // the home scene has then.
    home[0]->Turn();
    OpenSlides();
    ShowSlide(2);

    Script("tap " + FrameButton(2, 3, "SaveOrReplace") + "\nframes 2\n");
    EXPECT_EQ(WQ::PanelController::Instance().Find("AskPanel"), nullptr) << "an empty frame saves at once";
    const std::optional<SweetHeartBaby> saved = Stored(203);
    ASSERT_TRUE(saved) << "frame 3 of slide 2 is CGItemData203";
    EXPECT_EQ(saved->BGID, MakerData::GetMakerBGID());
    ASSERT_EQ(saved->RoleDatas.size(), 2u);
    // Rotation and mirroring are stored apart: the angle in RotateValue, the mirroring as a
    // negative scale.
    EXPECT_FLOAT_EQ(saved->RoleDatas[0].RotateValue, 30.f);
    EXPECT_LT(saved->RoleDatas[0].scale, 0.f) << "mirrored";
    EXPECT_EQ(saved->RoleDatas[0].DressIDList, (std::vector<int>{20001, 130001}));
    // The value store holds it encrypted.
    std::ifstream file(Values().FilePath());
    // Reads the raw file, not the store: the key is readable while the field names inside the
    // record are not, so encryption covers the value and not the key.
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text.find("RoleDatas"), std::string::npos);
    EXPECT_NE(text.find("CGItemData203"), std::string::npos);
    // The frame shows it: the turned character turned, the mirrored one mirrored.
    std::vector<RoomMoveItem*> shown = SceneObjectsOf(*Frame(2, 3).SceneItemParent());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(shown[0]->RotateValue(), 30.f);
    EXPECT_LT(shown[0]->GetNode().LocalScale().x, 0.f);
    EXPECT_TRUE(Active("Scroll View/Viewport/Content/Slide2/Scroll View/Viewport/Content/Frame3/BtnsParent/BtnEdit"));
    Script("expect-text " + FrameButton(2, 3, "SaveOrReplace") + " Replace\n");

    // Replace asks; No keeps the record, Yes takes the home scene as it is now.
    const std::string before = StoredText(203);
    // Moves a character that is already saved, so that a replaced record can be told from a kept
    // one.
    home[1]->GetNode().SetLocalPosition(home[1]->GetNode().LocalPosition() + engine::Vec2{120, 0});
    Script("tap " + FrameButton(2, 3, "SaveOrReplace") + "\nframes 2\nexpect-panel AskPanel\n");
    EXPECT_EQ(AskText(), "Save your changes before leaving?");
    Script("tap AskPanel/BG/NoButton\nframes 2\nexpect-no-panel AskPanel\n");
    // The home scene has changed, but No must leave the stored text exactly as it was.
    EXPECT_EQ(StoredText(203), before);
    Script("tap " + FrameButton(2, 3, "SaveOrReplace") + "\nframes 2\ntap AskPanel/BG/YesButton\nframes 2\nexpect-no-panel AskPanel\n");
    ASSERT_TRUE(Stored(203));
    // Exactly the 120 units by which the second character was moved.
    EXPECT_FLOAT_EQ(Stored(203)->RoleDatas[1].posX, saved->RoleDatas[1].posX + 120);
}

TEST_F(SlidePanelE2E, TheEditPanelBorrowsTheHomeCellsAndATapOnlyCloseStoresSilently) {
    StartSlides();
    ShowSlide(2);
    Script("tap " + FrameButton(2, 1, "SaveOrReplace") + "\nframes 2\n");
    const std::string before = StoredText(201);
    ASSERT_FALSE(before.empty());
    StageCells& cells = StageCells::Instance();
    // The loops below would pass without checking anything if these lists were empty.
    ASSERT_FALSE(cells.ScreenActionItemList.empty());
    ASSERT_FALSE(cells.ScreenPoseItemList.empty());

    Script("tap " + FrameButton(2, 1, "Edit") + "\nframes 2\n");
    EXPECT_TRUE(Active("EditPanel"));
    EXPECT_TRUE(Panel().HoldsHomeCells());
    // The cells themselves are moved under the edit panel, not copied, so they have to be given
    // back when it closes.
    for (const auto& cell : cells.ScreenPoseItemList) EXPECT_EQ(cell->Node()->Parent(), Node("EditPanel/PoseVerticalGroup/Viewport/PoseContent"));
    // The side list slides in from 600 to -373 after 0.2 s, overshooting on the way.
    engine::Node* list = Node("EditPanel/PoseVerticalGroup");
    // Two frames are about 0.03 s, well within the 0.2 s delay, so the list has not moved yet.
    EXPECT_FLOAT_EQ(list->AnchoredPosition().x, 600.f);
    float lowest = 600;
    for (int i = 0; i < 50; ++i) {
        Frames(1);
        lowest = std::min(lowest, list->AnchoredPosition().x);
    }
    // The lowest position over 50 frames, about 0.83 s, lies beyond the target. That shows the
    // overshoot, and the next check shows that the list comes to rest exactly on -373.
    EXPECT_LT(lowest, -373.f);
    EXPECT_FLOAT_EQ(list->AnchoredPosition().x, -373.f);
    // The first character is selected; every character keeps its starting pose for the pose cells.
    ASSERT_EQ(EditObjects().size(), 2u);
    SlideData& slide = SlideData::Instance();
    EXPECT_EQ(slide.CurrentSelectRole.Get(), EditObjects()[0]);
    // The starting poses are kept by SlideSceneID, so two characters in one scene do not share an
    // entry.
    for (RoomMoveItem* item : EditObjects()) EXPECT_TRUE(slide.SlideScenePoseDict.contains(item->SlideSceneID));

    // A tap is no change: closing stores without asking, and the cells go home.
    Script("tap SlidePanel/EditPanel/SceneItemParent/Role2\nframes 2\n");
    EXPECT_EQ(slide.CurrentSelectRole.Get(), EditObjects()[1]);
    Script("tap SlidePanel/EditPanel/Close\nframes 2\nexpect-no-panel AskPanel\nwait 0.6\n");
    EXPECT_FALSE(Active("EditPanel"));
    EXPECT_FALSE(Panel().HoldsHomeCells());
    for (const auto& cell : cells.ScreenPoseItemList) EXPECT_EQ(cell->Node()->Parent(), MakerPanel::GlobalPoseParent.Get());
    // The action list holds weak pointers, so a cell has to be locked before use; the pose list
    // gives its cells directly.
    for (const auto& cell : cells.ScreenActionItemList) EXPECT_EQ(cell.lock()->Node()->Parent(), MakerPanel::GlobalActionParent.Get());
    // The characters in the edit scene are gone after closing, while the stored record keeps both.
    EXPECT_TRUE(EditObjects().empty());
    ASSERT_TRUE(Stored(201));
    EXPECT_EQ(Stored(201)->RoleDatas.size(), 2u);
}

TEST_F(SlidePanelE2E, ADragInTheEditSceneAsksOnCloseWhereNoKeepsTheRecordAndYesUpdatesIt) {
    StartSlides();
    ShowSlide(2);
    Script("tap " + FrameButton(2, 2, "SaveOrReplace") + "\nframes 2\n");
    const std::string before = StoredText(202);
    // No comes first because it must leave the record unchanged, so the text in before is still
    // the right one to compare with in the second round.
    for (const bool yes : {false, true}) {
        Script("tap " + FrameButton(2, 2, "Edit") + "\nwait 0.8\n");
        // The second character stands on top of the first.
        RoomMoveItem* character = EditObjects().at(1);
        // Compared after the drag, so a drag that missed the character fails here and not later at
        // the question.
        const engine::Vec2 start = character->GetNode().LocalPosition();
        Script("drag SlidePanel/EditPanel/SceneItemParent/Role2/Item 200 0\nframes 2\n");
        EXPECT_NE(character->GetNode().LocalPosition(), start);
        Script("tap SlidePanel/EditPanel/Close\nframes 2\nexpect-panel AskPanel\n");
        EXPECT_EQ(AskText(), "Save your changes before leaving?");
        Script(std::string("tap AskPanel/BG/") + (yes ? "YesButton" : "NoButton") + "\nframes 2\nexpect-no-panel AskPanel\nwait 0.6\n");
        EXPECT_FALSE(Active("EditPanel"));
        EXPECT_FALSE(Panel().HoldsHomeCells());
        // The same drag leads to both outcomes, so the answer alone decides what is stored.
        if (!yes) EXPECT_EQ(StoredText(202), before) << "No leaves the record as it was";
        else EXPECT_NE(StoredText(202), before);
    }
}

TEST_F(SlidePanelE2E, ClosingThePanelWithTheEditPanelOpenGivesTheHomeCellsBackFirst) {
    StartSlides();
    ShowSlide(2);
    Script("tap " + FrameButton(2, 1, "SaveOrReplace") + "\nframes 2\ntap " + FrameButton(2, 1, "Edit") + "\nwait 0.8\n");
    ASSERT_TRUE(Panel().HoldsHomeCells());
    // Counted while the cells are on loan, to be compared with the number that come home.
    const size_t actions = StageCells::Instance().ScreenActionItemList.size();
    // Closes the slide panel itself without first closing the edit panel, which still holds the
    // cells. Cells left below it would be destroyed along with it.
    Panel().Close();
    Frames(3);
    Script("expect-no-panel SlidePanel\n");
    engine::Node* homeActions = MakerPanel::GlobalActionParent.Get();
    ASSERT_NE(homeActions, nullptr);
    // The child count shows that no cell is missing from the home list and that none was added.
    EXPECT_EQ(static_cast<size_t>(homeActions->ChildCount()), actions);
    for (const auto& cell : StageCells::Instance().ScreenActionItemList) {
        ASSERT_FALSE(cell.expired()) << "a borrowed cell was destroyed with the slide panel";
        EXPECT_EQ(cell.lock()->Node()->Parent(), homeActions);
    }
    for (const auto& cell : StageCells::Instance().ScreenPoseItemList) EXPECT_EQ(cell->Node()->Parent(), MakerPanel::GlobalPoseParent.Get());
}

TEST_F(SlidePanelE2E, ButtonsAreGreyUntilAFrameIsSavedAndDeleteAsksBeforeEmptying) {
    StartSlides();
    ShowSlide(2);
    // Collects the three buttons of slide 2 by name, so the same checks can run before a save,
    // after it and after the deletion.
    const auto buttons = [] {
        std::vector<engine::Button*> found;
        for (const char* name : {"BtnDownload", "BtnPlaySlide", "BtnShare"})
            found.push_back(Node(std::string("Scroll View/Viewport/Content/Slide2/BtnsParent/") + name)->GetComponent<engine::Button>());
        return found;
    };
    for (engine::Button* button : buttons()) {
        EXPECT_FALSE(button->Interactable());
        // The grey look is a named material on the button's image; after the first save the image
        // has none.
        const engine::UiMaterialPtr& grey = button->GetNode().GetComponent<engine::Image>()->NamedMaterial();
        ASSERT_NE(grey, nullptr);
        EXPECT_EQ(grey->Name(), "BtnGrayMat");
        EXPECT_FLOAT_EQ(grey->GetFloat("_GrayScale_Fade_1"), 1.f);
    }
    Script("tap " + FrameButton(2, 2, "SaveOrReplace") + "\nframes 2\n");
    for (engine::Button* button : buttons()) {
        EXPECT_TRUE(button->Interactable());
        EXPECT_EQ(button->GetNode().GetComponent<engine::Image>()->NamedMaterial(), nullptr);
    }
    Script("tap " + FrameButton(2, 2, "Delete") + "\nframes 2\nexpect-panel AskPanel\n");
    EXPECT_EQ(AskText(), "Delete? This cannot be undone.");
    Script("tap AskPanel/BG/NoButton\nframes 2\n");
    EXPECT_TRUE(Stored(202));
    Script("tap " + FrameButton(2, 2, "Delete") + "\nframes 2\ntap AskPanel/BG/YesButton\nframes 2\nexpect-no-panel AskPanel\n");
    // Deleting removes the key itself and does not store an empty record under it.
    EXPECT_FALSE(Values().Exists("CGItemData202"));
    EXPECT_FALSE(Frame(2, 2).IsHaveData());
    EXPECT_TRUE(SceneObjectsOf(*Frame(2, 2).SceneItemParent()).empty());
    // Frame 2 was the only saved frame of this slide, so the buttons turn grey again.
    for (engine::Button* button : buttons()) EXPECT_FALSE(button->Interactable());
    // A deleted preset stays away until the panel opens again.
    ShowSlide(1);
    Script("tap " + FrameButton(1, 1, "Delete") + "\nframes 2\ntap AskPanel/BG/YesButton\nframes 2\n");
    EXPECT_FALSE(Frame(1, 1).IsHaveData());
    Script("tap SlidePanel/Close\nframes 3\n");
    OpenSlides();
    // The preset is back because opening the panel loads the presets again; the deletion lasted
    // for that one opening.
    EXPECT_TRUE(Frame(1, 1).SchemeSweetHeart());
}

TEST_F(SlidePanelE2E, PlayShowsFramesTwoAndFourEachWithFadeHoldFadeAndPauseCountsOncePerSecond) {
    StartSlides();
    ShowSlide(2);
    // Saves two frames by direct calls. No button was tapped, so the test calls SetBtnSatus itself
    // to make PlaySlide usable.
    for (int k : {2, 4}) ASSERT_TRUE(Frame(2, k).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    Script("tap " + SlideButton(2, "PlaySlide") + "\nframes 1\n");
    ASSERT_TRUE(Active("ShowPanel"));
    // Alpha of the cover sampled at the middle of each phase: fade in, hold, fade out.
    // The cover fades out (between 0 and 1), holds at 0, fades in again.
    constexpr float kFading = -1;
    struct Sample {
        double at;
        int frame;
        float alpha;
    };
    double clock = 0;
    // A frame takes three seconds, one for each phase: frame 2 runs from 0 to 3 s and frame 4 from
    // 3 to 6 s. Samples at the half seconds stay clear of the changes.
    for (const Sample& sample : {Sample{0.5, 2, kFading}, Sample{1.5, 2, 0.f}, Sample{2.5, 2, kFading}, Sample{3.5, 4, kFading},
                                 Sample{4.5, 4, 0.f}, Sample{5.5, 4, kFading}}) {
        // The times count from the start of the show, so just the difference is waited: 0.5 s
        // first, then 1.0 s each time.
        Wait(sample.at - clock);
        clock = sample.at;
        if (sample.alpha == kFading) {
            EXPECT_GT(FadeAlpha(), 0.05f) << "at " << sample.at;
            EXPECT_LT(FadeAlpha(), 0.95f) << "at " << sample.at;
        } else {
            EXPECT_FLOAT_EQ(FadeAlpha(), sample.alpha) << "at " << sample.at;
        }
        // A playing frame's scene is moved into the show panel, so its parent tells which frame is
        // on.
        EXPECT_EQ(Frame(2, sample.frame).SceneItemParent()->Parent(), SlidePanel::ShowPanelSceneItemParent.Get()) << sample.at;
    }
    // Brings the time to 5.5 + 0.7 = 6.2 s, just past the end of two frames of three seconds.
    Wait(0.7);
    EXPECT_FALSE(Active("ShowPanel"));
    for (int k : {2, 4}) {
        EXPECT_EQ(Frame(2, k).SceneItemParent()->Parent(), Frame(2, k).SceneContentParent());
        // Besides the parent, the scale and the size must be restored, or the strip would show the
        // frame at full-screen size.
        EXPECT_FLOAT_EQ(Frame(2, k).SceneItemParent()->LocalScale().x, 0.21f);
        EXPECT_FLOAT_EQ(Frame(2, k).SceneItemParent()->Size().x, 1920.f);
    }

    // Pause: a second press within 1 s is ignored; the show holds on frame 2 until resumed.
    Script("tap " + SlideButton(2, "PlaySlide") + "\nwait 0.3\ntap SlidePanel/ShowPanel/PauseBtn\nwait 0.3\ntap SlidePanel/ShowPanel/PauseBtn\n");
    // The presses are 0.3 s apart, so the second is ignored; had it counted, the show would be
    // running again.
    EXPECT_TRUE(Slide(2).IsPauseSlide());
    EXPECT_TRUE(Active("ShowPanel/PauseBtn/Play"));
    // Longer than the three seconds of a frame, so an unpaused show would have left frame 2.
    Wait(4);
    EXPECT_EQ(Frame(2, 2).SceneItemParent()->Parent(), SlidePanel::ShowPanelSceneItemParent.Get()) << "held on frame 2";
    Script("tap SlidePanel/ShowPanel/PauseBtn\nframes 2\n");
    EXPECT_FALSE(Slide(2).IsPauseSlide());
    EXPECT_EQ(Frame(2, 2).SceneItemParent()->Parent(), Frame(2, 2).SceneContentParent());
    // Frame 4 is up two frames after resuming, so the rest of frame 2's time is not played again.
    EXPECT_EQ(Frame(2, 4).SceneItemParent()->Parent(), SlidePanel::ShowPanelSceneItemParent.Get());
    // Closing the show puts the frame back.
    Script("tap SlidePanel/ShowPanel/Close\nframes 2\n");
    EXPECT_FALSE(Active("ShowPanel"));
    EXPECT_EQ(Frame(2, 4).SceneItemParent()->Parent(), Frame(2, 4).SceneContentParent());
}

TEST_F(SlidePanelE2E, TheTitleIsStoredPlainAndAnEmptyOneIsNot) {
    StartSlides();
    ShowSlide(2);
    const std::string field = "\"SlidePanel/Scroll View/Viewport/Content/Slide2/Name\"";
    Script("expect-text " + field + " Slides_2\n");
    Script("tap \"SlidePanel/Scroll View/Viewport/Content/Slide2/EditNameBtn\"\nkey Ctrl+A\nkey Backspace\ntype Beach day\nkey Return\nframes 2\n");
    // Loaded without the encryption settings that the frame records need.
    const engine::ValueLoadResult stored = Values().Load("SlideTitleText_2");
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.value, "Beach day");
    std::ifstream file(Values().FilePath());
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(text.find("Beach day"), std::string::npos) << "stored plain";
    Script("tap \"SlidePanel/Scroll View/Viewport/Content/Slide2/EditNameBtn\"\nkey Ctrl+A\nkey Backspace\nkey Return\nframes 2\n");
    // An empty name is not stored, so the title before it stays and is shown again after
    // reopening.
    EXPECT_EQ(Values().Load("SlideTitleText_2").value, "Beach day");
    Script("tap SlidePanel/Close\nframes 3\n");
    OpenSlides();
    ShowSlide(2);
    Script("expect-text " + field + " \"Beach day\"\n");
}

TEST_F(SlidePanelE2E, DownloadWritesAPictureOfTheStripOnceInTwoSecondsAndSaysSoAfterHalfASecond) {
    StartSlides();
    ShowSlide(2);
    for (int k : {1, 3}) ASSERT_TRUE(Frame(2, k).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    // Goes past the two-second limit between captures, so the first press is sure to count.
    Wait(2.1);
    Script("tap " + SlideButton(2, "Download") + "\nframes 1\ntap " + SlideButton(2, "Download") + "\nframes 4\n");
    // The two presses were one frame apart, and just one file was written.
    ASSERT_EQ(PhotoFiles().size(), 1u) << "a second press within 2 s captures nothing";
    EXPECT_EQ(WQ::PanelController::Instance().Find("WQ.ToastTip"), nullptr) << "the toast waits 0.5 s";
    Wait(0.6);
    Script("expect-panel WQ.ToastTip\nexpect-text ToastTip/Text \"Saved to your photos\"\n");
    // Decoding the file proves that it is a whole picture and not just a file with the right name.
    const engine::PngDecode png = engine::DecodePng(ReadBytes(PhotoFiles()[0]));
    ASSERT_TRUE(png) << png.error;
    // Two frames at 0.75 under each other: 370 wide, two frame heights high.
    EXPECT_EQ(png.image.width, 370);
    // Each of the two frames gives 300 rows, so a strip that included the three empty frames would
    // be taller.
    EXPECT_EQ(png.image.height, 600);
    std::set<uint32_t> colours;
    // Looks at every 97th pixel, four bytes each: about 2289 samples of the 222000. As 97 shares
    // no factor with the width of 370, the samples wander over the columns and do not stay in a
    // few of them.
    for (size_t i = 0; i + 3 < png.image.pixels.size(); i += 4 * 97)
        colours.insert(png.image.pixels[i] << 16 | png.image.pixels[i + 1] << 8 | png.image.pixels[i + 2]);
    EXPECT_GT(colours.size(), 8u) << "a picture, not one colour";
    // The frames are back, in their order, at full size.
    engine::Node* strip = Slide(2).Frames()[0]->Trans()->Parent();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(strip->Child(k - 1), Frame(2, k).Trans());
        EXPECT_FLOAT_EQ(Frame(2, k).Trans()->LocalScale().x, 1.f);
    }
    EXPECT_FALSE(SlideData::Instance().MaskImage()->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(SlideData::Instance().MaskImage()->GetColor().a, 1.f) << "the mask is made opaque";

    // The two handlers nothing raises: the written file to the share sheet, then exported again.
    WQ::EventCenter::Broadcast<EventType::ShareSlidePictureNative>();
    Frames(2);
    EXPECT_TRUE(std::filesystem::exists(m_folder.Path() / "data" / "outbox")) << "handed to the share sheet";
    ScreenshotManager& manager = *SlideData::Instance().ScreenshotManager();
    // Changed between the two broadcasts, so the second export has to encode the capture again and
    // cannot pass by leaving the PNG in place.
    manager.Config().format = ScreenshotFormat::JPG;
    WQ::EventCenter::Broadcast<EventType::ShareSlideExportPhoneGallery>();
    Frames(1);
    const std::vector<uint8_t> jpeg = ReadBytes(PhotoFiles()[0]);
    // Stops before the bytes are indexed if the file is empty or cut short.
    ASSERT_GT(jpeg.size(), 3u);
    // A JPEG begins with FF D8, so the check goes by the content and not by the file's extension.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8) << "written again as a JPEG";
    const engine::PictureLoad decoded = engine::LoadPicture(PhotoFiles()[0]);
    ASSERT_TRUE(decoded.error == engine::PictureError::None) << decoded.reason;
    EXPECT_EQ(decoded.image.width, 370);
    EXPECT_EQ(decoded.image.height, 600);
    EXPECT_FALSE(manager.HasCapture()) << "and the tool reset";
    // Puts the format back, so the change made for this check does not stay in the manager.
    manager.Config().format = ScreenshotFormat::PNG;
}

TEST_F(SlidePanelE2E, APictureThatCannotBeWrittenIsReportedAsNotSaved) {
    // The photo folder's place is taken by a file.
    std::filesystem::create_directories(m_folder.Path());
    // A regular file used as part of a path makes it impossible to create a folder below it, so
    // the write must fail.
    std::ofstream(m_folder.Path() / "blocked") << "x";
    // Must be set before StartSlides, which writes the folder into the game's settings.
    m_photoFolder = m_folder.Path() / "blocked" / "photos";
    StartSlides();
    ShowSlide(2);
    ASSERT_TRUE(Frame(2, 1).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    Wait(2.1);
    Script("tap " + SlideButton(2, "Download") + "\nwait 0.7\nexpect-panel WQ.ToastTip\n"
           "expect-text ToastTip/Text \"The photo could not be saved.\"\n");
}

TEST_F(SlidePanelE2E, AFrameTheStoreCannotTakeSaysSoAndStaysAsItWas) {
    // A folder in the value store's place: the store keeps its values in memory and refuses writes.
    std::filesystem::create_directories(m_folder.Path() / "data" / "values.json");
    // The blocking folder has to be there before the game starts and opens its value store.
    StartSlides();
    ShowSlide(2);
    Script("tap " + FrameButton(2, 1, "SaveOrReplace") + "\nframes 2\nexpect-panel WQ.ToastTip\n"
           "expect-text ToastTip/Text \"Could not save. Please try again.\"\n");
    // The scene must not stay in the frame either, or the screen would show something that was not
    // stored.
    EXPECT_FALSE(Frame(2, 1).IsHaveData());
    EXPECT_TRUE(SceneObjectsOf(*Frame(2, 1).SceneItemParent()).empty());
    // An edited preset frame: Save says the write failed, not "Saved!", and the close asks again.
    ShowSlide(1);
    Script("tap " + FrameButton(1, 1, "Edit") + "\nwait 0.8\ntap SlidePanel/EditPanel/PoseVerticalGroup/Save\nframes 2\n"
           "expect-text ToastTip/Text \"Could not save. Please try again.\"\n");
    // The edit still counts as unsaved, and the next check shows that the frame has not taken it
    // over as a saved record.
    EXPECT_FALSE(Panel().IsSaved());
    EXPECT_FALSE(Frame(1, 1).SavedSweetHeart());
}

TEST_F(SlidePanelE2E, WithoutThePermissionDownloadAndShareDoNothing) {
    StartSlides(R"(, "app": {"androidApiLevel": 29}, "permissions": {"storageGranted": false})");
    // Registered on purpose: with the window available, an empty list shows that the missing
    // permission stopped the share.
    WQ::PanelController::RegisterPanelType<FakeSharePanel>();
    ShowSlide(2);
    // Gives the slide a saved frame, so that the buttons are enabled and cannot be the reason why
    // nothing happens.
    ASSERT_TRUE(Frame(2, 1).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    Wait(2.1);
    Script("tap " + SlideButton(2, "Download") + "\nwait 1\ntap " + SlideButton(2, "Share") + "\nwait 1\n");
    EXPECT_TRUE(PhotoFiles().empty());
    EXPECT_TRUE(FakeSharePanel::s_opened.empty());
    // Registration goes by type name and not by fixture, so it is taken back for the tests that
    // expect no share window.
    WQ::PanelController::UnregisterPanelType(FakeSharePanel::kTypeName);
}

TEST_F(SlidePanelE2E, ShareOpensTheSharePanelWithThePictureAndTheFrameCount) {
    StartSlides();
    ShowSlide(2);
    for (int k : {1, 2, 5}) ASSERT_TRUE(Frame(2, k).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    Wait(2.1);
    // Without a share panel, Share opens nothing and says so once.
    Script("tap " + SlideButton(2, "Share") + "\nwait 2.1\n");
    // The count is exact, so a message repeated for the same press would fail.
    EXPECT_EQ(log.Count("Share opens nothing"), 1);
    WQ::PanelController::RegisterPanelType<FakeSharePanel>();
    Script("tap " + SlideButton(2, "Share") + "\nframes 4\n");
    ASSERT_EQ(FakeSharePanel::s_opened.size(), 1u);
    const FakeSharePanel::Args& args = FakeSharePanel::s_opened[0];
    ASSERT_NE(args.picture, nullptr);
    EXPECT_EQ(args.picture->Width(), 370);
    EXPECT_EQ(args.kind, 1);
    // Frames 1, 2 and 5 are saved; the two empty ones are not counted.
    EXPECT_EQ(args.frames, 3);
    EXPECT_TRUE(PhotoFiles().empty()) << "a share writes nothing into the photos";
    // Closes the window so that the next taps reach the slide below it.
    WQ::PanelController::Instance().Close(FakeSharePanel::kTypeName);
    // A share refused (within 2 s) is dropped: the next Download only saves.
    Script("frames 2\ntap " + SlideButton(2, "Share") + "\nwait 2.1\ntap " + SlideButton(2, "Download") + "\nwait 1\n");
    // Still one opening: the refused share did not stay pending and turn the later Download into a
    // share.
    EXPECT_EQ(FakeSharePanel::s_opened.size(), 1u);
    EXPECT_EQ(PhotoFiles().size(), 1u);
    WQ::PanelController::UnregisterPanelType(FakeSharePanel::kTypeName);
}

TEST_F(SlidePanelE2E, ClosingMidShowOrMidCaptureLeavesNothingBehind) {
    StartSlides();
    ShowSlide(2);
    for (int k : {1, 2}) ASSERT_TRUE(Frame(2, k).SaveAndCreateSweetHeartLocal());
    Slide(2).SetBtnSatus();
    Script("tap " + SlideButton(2, "PlaySlide") + "\nwait 0.5\n");
    // Half a second into the show, while frame 1 is in the show panel and its fade is running. The
    // four-second wait afterwards gives any leftover timer time to fire on the closed panel.
    Panel().Close();
    Script("frames 3\nexpect-no-panel SlidePanel\nwait 4\n");
    OpenSlides();
    ShowSlide(2);
    Wait(2.1);
    Script("tap " + SlideButton(2, "Download") + "\n");
    // Closes right after the press, before further frames are run for the capture.
    Panel().Close();
    Script("frames 3\nexpect-no-panel SlidePanel\nwait 1\n");
    // The mask image and its camera must be off, or they would stay over the home screen after the
    // panel is gone.
    EXPECT_FALSE(SlideData::Instance().MaskImage()->GetNode().ActiveSelf());
    EXPECT_FALSE(SlideData::Instance().MaskCamera()->GetNode().ActiveSelf());
    // A listener left behind would be called for a panel that no longer exists, so the count for
    // these events has to return to zero.
    for (auto key : {EventType::RefreshSlideItemBtnStatus, EventType::ShowSlideVericalGroup, EventType::OnClickEditPoseItem,
                     EventType::AutoShowEditPoseItem, EventType::OnClickSlideActionBtn})
        EXPECT_EQ(WQ::EventCenter::ListenerCount(key), 0) << static_cast<int>(key);
}

} // namespace
