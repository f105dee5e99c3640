// Photo mode, watch mode and the pose pickers in the real game, headless at 2400x1080: reached
// from the title's Start, with a character placed from its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/game_host.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/render/frame_capture.h"
#include "engine/ui/image.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "home/maker_panel.h"
#include "home/maker_photo_mode.h"
#include "stage/pose_item.h"
#include "stage/room_move_item.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/rig/spine_item.h"
#include "state/wq_local_data_manager.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

// Script path with the panel's name in front. Node and Shown take paths below the panel's root
// instead.
constexpr const char* kRoleGrid = "MakerPanel/UI/Vertical/RoleVerticalGroup/Viewport/Content";

// The stream buffer iterator copies every byte as it is. A formatted iterator would skip bytes
// that look like white space and damage a PNG.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test starts a game whose photo folder and gallery pick lie in its own temporary folder. The
// helpers then read the live home screen, so they need StartHome to have run.
class HomePhotoE2E : public ::testing::Test {
protected:
    // Ends the game before the log capture and the folder are destroyed; the capture is declared
    // last and would otherwise go first.
    void TearDown() override { m_host.reset(); }

    // The home screen at 2400x1080 with character 4 placed from its card (and so selected).
    void StartHome(const std::string& galleryPick = "") {
        // Created up front because PhotoFiles lists this folder, and the directory iterator throws
        // when it does not exist.
        std::filesystem::create_directories(Photos());
        HeadlessGame game;
        game.width = 2400;
        game.height = 1080;
        game.seed = 5;
        // Captures go to the test's own folder, and pickPath names the picture that the gallery
        // button will deliver. It stays empty unless the test passes one.
        game.settings = R"({"photos": {"folder": ")" + Photos().string() + R"("}, "gallery": {"pickPath": ")" + galleryPick +
                        R"("}})";
        m_host = game.Start(m_folder.Path());
        ASSERT_NE(m_host, nullptr);
        // Saved while the title is showing, since the card has to be on disk before the home
        // screen is built.
        LocalRoleData role;
        role.SaveID = 4;
        role.NickName = "Ivy";
        role.RoleDataIDList() = {20001, 130001};
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
        Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\ntap MakerPanel/UI/Vertical/Tabbar/RoleButton\n"
               "tap " + std::string(kRoleGrid) + "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n");
    }
    void Script(const std::string& text) {
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    std::filesystem::path Photos() const { return m_folder.Path() / "photos"; }
    std::vector<std::filesystem::path> PhotoFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(Photos())) files.push_back(entry.path());
        // Directory order is unspecified, so sorting gives the same list on every system.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Throws instead of returning null, which ends the whole test. An ASSERT could not do that
    // from a helper that returns a value.
    static MakerPanel& Home() {
        auto* panel = WQ::PanelController::Instance().Find<MakerPanel>();
        if (!panel) throw std::runtime_error("no home screen");
        return *panel;
    }
    static engine::Node* Node(const std::string& path) { return Home().Root()->Find(path); }
    // False for a hidden node, a hidden parent and a path that does not exist. A path expected to
    // be hidden should therefore also be expected shown somewhere.
    static bool Shown(const std::string& path) {
        const engine::Node* node = Node(path);
        return node && node->ActiveInHierarchy();
    }
    // Looks at the image component's own switch, not at whether the node is active.
    static bool ImageOn(const std::string& path) {
        const engine::Node* node = Node(path);
        const auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image && image->Enabled();
    }
    // Returns the placed characters in sibling order, without those already marked destroyed.
    static std::vector<RoomMoveItem*> Characters() {
        std::vector<RoomMoveItem*> found;
        for (const auto& child : MakerPanel::s_RoleContent.Get()->Children())
            if (auto* item = child->GetComponent<RoomMoveItem>(); item && !child->IsMarkedDestroyed() && item->moveType == RoomMoveType::Role)
                found.push_back(item);
        return found;
    }

    // The script path of a node of the home screen ("MakerPanel/...").
    static std::string PathOf(const engine::Node* node) {
        std::string path;
        // Walks up and puts each name in front, stopping before the root: Tabbar gives "/Tabbar",
        // then "/Vertical/Tabbar", then "/UI/Vertical/Tabbar", and the panel's name is added last.
        for (; node && node != Home().Root(); node = node->Parent()) path = "/" + node->Name() + path;
        return "MakerPanel" + path;
    }
    // The worn pieces the character's slots show ("<id>_<part>" attachments), in slot order.
    static std::vector<std::string> Outfit() {
        std::vector<std::string> names;
        // With no rig or skeleton the result is an empty list, so a caller has to check for that
        // before comparing two outfits.
        const std::shared_ptr<SpineItem> rig = PickerTargetRig();
        if (!rig || !rig->_Skeleton()) return names;
        // A leading digit marks a worn piece, so attachments with other names are left out. The
        // cast is needed because isdigit is undefined for negative char values.
        for (const engine::Slot& slot : rig->_Skeleton()->Slots())
            if (slot.GetAttachment() && std::isdigit(static_cast<unsigned char>(slot.GetAttachment()->Name()[0])))
                names.push_back(slot.GetAttachment()->Name());
        return names;
    }
    // The first unlocked pose cell of a list whose id is above 0.
    static PoseItem* UnlockedPose(const std::vector<std::shared_ptr<PoseItem>>& cells) {
        // Entries may be null, and locked poses are passed over so that a tap on the result really
        // applies a pose.
        for (const auto& cell : cells)
            if (cell && cell->Id() > 0 && cell->PoseData.isUnlock) return cell.get();
        return nullptr;
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture log;
};

// Steps through the frame shapes, stops on the square one and captures twice with it.
TEST_F(HomePhotoE2E, PhotoModeCyclesFramesAndSavesOnePictureOfTheFramePerCapture) {
    StartHome();
    Script("tap MakerPanel/UI/MainBtn/CameraButton\nframes 2\n");
    // Photo mode swaps the normal interface for its own panel, and starts without a mask until a
    // frame shape is chosen.
    EXPECT_TRUE(Shown("ScreenPanel"));
    EXPECT_FALSE(Shown("UI"));
    EXPECT_TRUE(WQ::CommonData::Instance().IsInStudio);
    EXPECT_FALSE(Shown("ScreenPanel/MaskPanel"));

    struct Step {
        float w, h;
        bool mask;
    };
    // The window is 2400x1080. The frame goes square, then upright with the window's ratio
    // reversed (1080 * 1080 / 2400 = 486), then full window without a mask. The fourth tap shows
    // that the cycle wraps, and leaves the square for the captures.
    for (const Step& step : {Step{1080, 1080, true}, Step{486, 1080, true}, Step{2400, 1080, false}, Step{1080, 1080, true}}) {
        Script("tap MakerPanel/ScreenPanel/RectPattern\n");
        const engine::Vec2 frame = Node("ScreenPanel/MaskPanel/rectT")->Size();
        EXPECT_FLOAT_EQ(frame.x, step.w);
        EXPECT_FLOAT_EQ(frame.y, step.h);
        EXPECT_EQ(Shown("ScreenPanel/MaskPanel"), step.mask) << step.w;
    }
    Script("shot photo_square.png\n");

    // Two captures in the same second: two files, each a PNG of the frame's size.
    Script("tap MakerPanel/ScreenPanel/ScreenShoot\nframes 3\ntap MakerPanel/ScreenPanel/ScreenShoot\nframes 3\n");
    const std::vector<std::filesystem::path> files = PhotoFiles();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& file : files) {
        EXPECT_EQ(file.extension(), ".png");
        const engine::PngDecode png = engine::DecodePng(ReadBytes(file));
        ASSERT_TRUE(png) << png.error;
        // The window is 2400 wide, so a width of 1080 proves that the picture is cut to the frame.
        EXPECT_EQ(png.image.width, 1080) << file;
        EXPECT_EQ(png.image.height, 1080) << file;
    }
    Script("expect-panel WQ.ToastTip\nexpect-text ToastTip/Text \"Photo saved\"\n");
    EXPECT_TRUE(Shown("ScreenPanel")) << "the interface is back after a capture";
}

// A picture made by the test is picked as the backdrop, then Return has to undo everything that
// photo mode changed.
TEST_F(HomePhotoE2E, AGalleryBackdropShowsAndReturnRestoresTheHome) {
    const std::filesystem::path picture = m_folder.Path() / "tall.png";
    {
        // 100 by 300 pixels with 3 bytes each makes 90000 bytes, all of the same value.
        engine::PixelImage image{100, 300, 3, std::vector<uint8_t>(100 * 300 * 3, 200)};
        const std::vector<uint8_t> png = engine::EncodePng(image);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game can read it.
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    StartHome(picture.string());
    ASSERT_EQ(Characters().size(), 1u);
    Script("tap MakerPanel/UI/MainBtn/CameraButton\nframes 2\ntap MakerPanel/ScreenPanel/PickUp\nframes 3\n");
    ASSERT_TRUE(ImageOn("BG/PickUpPhoto"));
    EXPECT_TRUE(Shown("ScreenPanel/PhotoSetPanel"));
    // The backdrop has the picture's own height, 300, although the window is 1080 high.
    EXPECT_FLOAT_EQ(Node("BG/PickUpPhoto")->Size().y, 300);

    Script("tap MakerPanel/ScreenPanel/Return\nframes 2\n");
    EXPECT_FALSE(Shown("ScreenPanel"));
    EXPECT_TRUE(Shown("UI"));
    EXPECT_FALSE(WQ::CommonData::Instance().IsInStudio);
    EXPECT_FALSE(ImageOn("BG/PickUpPhoto"));
    // StartHome left the character selected, so null here shows that Return also clears the
    // selection.
    EXPECT_EQ(SlideData::Instance().CurrentSelectRole.Get(), nullptr);
    Script("expect-panel MakerPanel\n");
}

// Watch mode is entered, its photo button is used once, and it is left again.
TEST_F(HomePhotoE2E, WatchModeLeavesTheSceneAndItsButtonsWhichComeBackAfterTwoSeconds) {
    StartHome();
    // Two of these lie under UI/Vertical, where the two watch buttons stay visible, so the parts
    // are hidden one by one and not through their parent.
    const char* hidden[] = {"UI/Vertical/RoleVerticalGroup", "UI/Vertical/Tabbar", "UI/FuncBtns", "UI/MainBtn"};
    Script("tap MakerPanel/UI/Vertical/WatchBtnOn\nframes 1\n");
    for (const char* path : hidden) EXPECT_FALSE(Shown(path)) << path;
    EXPECT_TRUE(Shown("UI/Vertical/PhotoBtn"));
    EXPECT_TRUE(Shown("UI/Vertical/WatchBtnOff"));
    Script("shot watch.png\n");

    // Taking a picture hides the buttons for a while, so that they are not in it.
    Script("tap MakerPanel/UI/Vertical/PhotoBtn\nframes 3\n");
    EXPECT_FALSE(Shown("UI/Vertical/PhotoBtn"));
    // Just over the two seconds after which the buttons return.
    Script("wait 2.1\n");
    EXPECT_TRUE(Shown("UI/Vertical/PhotoBtn"));
    EXPECT_TRUE(Shown("UI/Vertical/WatchBtnOff"));

    Script("tap MakerPanel/UI/Vertical/WatchBtnOff\nframes 1\n");
    for (const char* path : hidden) EXPECT_TRUE(Shown(path)) << path;
    EXPECT_FALSE(Shown("UI/Vertical/PhotoBtn"));
}

// One pose is chosen from the drawer, then the same one in photo mode, before and after an action.
// The worn pieces must match in both photo mode cases.
TEST_F(HomePhotoE2E, APoseFromTheDrawerOrThePickerIsFramedAndAPoseAfterAnActionRestoresTheOutfit) {
    StartHome();
    ASSERT_EQ(Characters().size(), 1u);
    // The pointer stays valid for the whole test because the home screen is not built again.
    RoomMoveItem* character = Characters()[0];
    Script("tap " + PathOf(&character->GetNode()) + "\nframes 1\n");
    ASSERT_EQ(SlideData::Instance().CurrentSelectRole.Get(), character);
    Script("tap " + PathOf(&character->GetNode()) + "/Btn/Pose\nframes 2\n");
    EXPECT_TRUE(Shown("UI/Vertical/PoseVerticalGroup"));
    StageCells& cells = StageCells::Instance();
    ASSERT_NE(cells.DressAllPoseItemList.size(), 0u);
    PoseItem* pose = UnlockedPose(cells.DressAllPoseItemList);
    ASSERT_NE(pose, nullptr);
    Script("tap " + PathOf(pose->Node()) + "\nframes 2\n");
    EXPECT_EQ(character->PoseID, pose->Id());
    // Only the tapped cell may show the selection frame; the previous one has to lose it.
    for (const auto& cell : cells.DressAllPoseItemList) EXPECT_EQ(cell->SelectShown(), cell.get() == pose) << cell->Id();

    // In photo mode: an action, then a pose, which puts the worn outfit back first.
    Script("tap MakerPanel/UI/MainBtn/CameraButton\nframes 2\ntap " + PathOf(&character->GetNode()) + "\nframes 2\n");
    EXPECT_TRUE(Shown("ScreenPanel/PoseVerticalGroup"));
    // Photo mode keeps its own list of cells. The first unlocked pose is the same in both lists,
    // which the check of the IDs below confirms.
    PoseItem* photoPose = UnlockedPose(cells.ScreenPoseItemList);
    ASSERT_NE(photoPose, nullptr);
    ASSERT_EQ(photoPose->Id(), pose->Id());
    const std::string posePath = PathOf(photoPose->Node());
    // The pose tab is tapped first so that the cell is showing when its own tap arrives.
    Script("tap MakerPanel/ScreenPanel/PoseVerticalGroup/Mask/Pose\nframes 1\ntap " + posePath + "\nframes 2\n");
    const std::vector<std::string> posed = Outfit();
    // Two empty lists would compare equal at the end and prove nothing.
    ASSERT_FALSE(posed.empty());
    EXPECT_TRUE(photoPose->SelectShown());
    engine::Node* actions = Node("ScreenPanel/PoseVerticalGroup/Viewport/ActionContent");
    ASSERT_NE(actions, nullptr);
    // Makes sure there is a first action before Child(0) is used.
    ASSERT_GT(actions->ChildCount(), 0);
    // The wait lets the action play, so that it has time to change what the slots show.
    Script("tap MakerPanel/ScreenPanel/PoseVerticalGroup/Mask/Action\nframes 1\ntap " + PathOf(actions->Child(0)) + "\nwait 0.5\n");
    Script("tap MakerPanel/ScreenPanel/PoseVerticalGroup/Mask/Pose\nframes 1\ntap " + posePath + "\nframes 2\n");
    EXPECT_EQ(character->PoseID, photoPose->Id());
    // Compares names and slot order with the list taken before the action, so a piece that is
    // missing, added or moved fails.
    EXPECT_EQ(Outfit(), posed);
}

} // namespace
