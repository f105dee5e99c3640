// The home screen's cards and home scene in the real game, headless, on saved files: the cards a
// data folder gives, placing characters and the home save across a restart, switching scenes,
// and deletes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/node.h"
#include "framework/panels/panel_controller.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "stage/room_data.h"
#include "stage/room_move_item.h"
#include "state/game_data.h"
#include "state/wq_local_data_manager.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

// This is a script path, so it starts with the panel's name. Lookups from the panel's root need
// that first part cut off, as Children does.
constexpr const char* kRoleGrid = "MakerPanel/UI/Vertical/RoleVerticalGroup/Viewport/Content";
constexpr const char* kSceneGrid = "MakerPanel/UI/Vertical/BgVerticalGroup/Viewport/Content";

// Each test has its own temporary folder, and Start may run more than once on it, which is how a
// restart is played. The tests write saves after Start and before OpenHome, because the cards are
// built from the files when the home screen opens.
class HomeCardsE2E : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the log capture would go before the host.
    // Resetting the host here ends the game while the capture and the folder still exist.
    void TearDown() override { m_host.reset(); }

    // The game on the title screen, with the data folder's save folders in place.
    void Start(int width = 960, int height = 540) {
        // The old game has to be gone before Create runs. Without this line the assignment below
        // would build the second host while the first was still alive on the same folder.
        m_host.reset();
        ProgramOptions options = HeadlessOptions(m_folder / "data", 5);
        options.width = width;
        options.height = height;
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Script("frames 3\n");
    }
    // The wait covers the loading screen between the title and the home screen.
    void OpenHome() { Script("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\n"); }
    void Script(const std::string& text) {
        // A failed ASSERT leaves only this helper, so the test goes on and may report further
        // failures after the first one.
        const ScriptOutcome outcome = m_host->RunScriptText(text);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // The save ID is appended to the prefix, so ID 4 ends up in BodySave/BodySave4.data.
    static void SaveRole(int id, const std::string& name, bool partner = false) {
        LocalRoleData role;
        role.SaveID = id;
        role.NickName = name;
        role.Des = "note " + name;
        role.isFirend = partner;
        role.RoleDataIDList() = {20001, 130001};
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    }
    // Only type, ID and x differ between objects made here, so a test can tell them apart by x
    // after a reload.
    static LocalRoomDataItem Object(RoomMoveType type, int id, float x) {
        LocalRoomDataItem item;
        item.type = type;
        item.ID = id;
        item.posX = x;
        item.posY = -200;
        item.scale = 1;
        return item;
    }
    static void SaveScene(int id, std::vector<LocalRoomDataItem> items) {
        LocalRoomData scene;
        scene.SaveID = id;
        scene.BGID = 20016;
        scene.localRoomDataItems = std::move(items);
        ASSERT_TRUE(WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    }
    std::filesystem::path Data(const std::string& name) const { return m_folder / "data" / name; }
    // Reads in binary so that two results can be compared byte for byte. A file that cannot be
    // opened gives an empty string.
    std::string Bytes(const std::string& name) const {
        std::ifstream file(Data(name), std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // Returns the names in sibling order. "MakerPanel/UI/Vertical" is looked up as "UI/Vertical"
    // under the panel's root. The home screen must be open, and a child already marked destroyed
    // is left out although it is still in the list.
    static std::vector<std::string> Children(const std::string& gridPath) {
        std::vector<std::string> names;
        const size_t slash = gridPath.find('/');
        engine::Node* grid = WQ::PanelController::Instance().Find("MakerPanel")->Root()->Find(gridPath.substr(slash + 1));
        for (const auto& child : grid->Children())
            if (!child->IsMarkedDestroyed()) names.push_back(child->Name());
        return names;
    }
    // The type only separates characters from everything else. Asking for classroom therefore also
    // returns roofs, words and chat bubbles, in sibling order.
    static std::vector<RoomMoveItem*> SceneObjects(RoomMoveType type) {
        std::vector<RoomMoveItem*> found;
        for (const auto& child : MakerPanel::s_RoleContent.Get()->Children())
            if (auto* item = child->GetComponent<RoomMoveItem>(); item && !child->IsMarkedDestroyed())
                if ((item->moveType == RoomMoveType::Role) == (type == RoomMoveType::Role)) found.push_back(item);
        return found;
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    engine::LogCapture log;
};

// Valid saves are mixed with a damaged one and two with odd names. Then the choice of the selected
// scene is checked with and without a usable remembered ID.
TEST_F(HomeCardsE2E, SavesGiveCardsNewestFirstSkipOddNamesAndKeepADamagedFile) {
    Start();
    // The IDs are written out of order, and 10 against 7 tells number order from text order:
    // sorted as text, newest first, the cards would run 7, 2, 10.
    for (int id : {2, 10, 7}) SaveRole(id, "Name" + std::to_string(id));
    // The name is well formed but the content is not a save, so this file has to give a log
    // message and no card.
    std::ofstream(Data("BodySave/BodySave5.data"), std::ios::binary) << "not a save";
    std::ofstream(Data("BodySave/x.data"), std::ios::binary) << "x";
    // A valid save under a name with leading zeros. Taken as ID 7 or, by its content, as ID 2, it
    // would add a second card for that character.
    std::filesystem::copy_file(Data("BodySave/BodySave2.data"), Data("BodySave/BodySave007.data"));
    // Scene 3 has two props and scene 8 has one, so the count of props shows which scene was
    // built.
    SaveScene(3, {Object(RoomMoveType::classroom, 700101, -300), Object(RoomMoveType::classroom, 700102, 200)});
    SaveScene(8, {Object(RoomMoveType::classroom, 700103, 0)});
    // Scene 3 is the older one, so finding it selected proves that the remembered ID wins over the
    // newest scene.
    GameData::Instance().CurClickBGGridItemSaveID(3);
    // Taken before the home screen reads the folder, to show later that loading did not rewrite or
    // remove the file.
    const std::string damaged = Bytes("BodySave/BodySave5.data");
    OpenHome();
    EXPECT_EQ(Children(kRoleGrid), (std::vector<std::string>{"Add", "RoleCard10", "RoleCard7", "RoleCard2"}));
    EXPECT_EQ(Children(kSceneGrid), (std::vector<std::string>{"Add", "SceneCard8", "SceneCard3"}));
    // The nickname is expected here, not the saved note, which would read "note Name7".
    Script(std::string("expect-text ") + kRoleGrid + "/RoleCard7/Note/tip Name7\n");
    EXPECT_TRUE(log.Contains("BodySave5.data"));
    EXPECT_EQ(Bytes("BodySave/BodySave5.data"), damaged);
    // The remembered scene is selected and its props are on the home scene.
    ASSERT_NE(MakerData::Instance().CurrentSelectBGGrid.Get(), nullptr);
    EXPECT_EQ(MakerData::Instance().CurrentSelectBGGrid.Get()->SaveID(), 3);
    EXPECT_EQ(SceneObjects(RoomMoveType::classroom).size(), 2u);
    // Without a remembered scene the newest is selected.
    GameData::Instance().CurClickBGGridItemSaveID(99);
    WQ::PanelController::Instance().Close("MakerPanel");
    // These frames let the closed screen go away, so that the next Open builds a new one instead
    // of showing the old one again.
    Script("frames 2\n");
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    Script("wait 1.5\nexpect-panel MakerPanel\n");
    ASSERT_NE(MakerData::Instance().CurrentSelectBGGrid.Get(), nullptr);
    EXPECT_EQ(MakerData::Instance().CurrentSelectBGGrid.Get()->SaveID(), 8);
}

// Two copies of one character are placed, one is changed, and the result is followed through the
// save file into a second run of the game.
TEST_F(HomeCardsE2E, PlacedCharactersAreSavedOnFocusLossAndComeBackAfterARestart) {
    Start();
    SaveRole(4, "Ivy");
    OpenHome();
    // The home screen opens on the scene tab, so the character tab is tapped first. Each tap on
    // the card then places one more copy.
    Script(std::string("tap MakerPanel/UI/Vertical/Tabbar/RoleButton\n") + "tap " + kRoleGrid +
           "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\ntap " + kRoleGrid + "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n");
    std::vector<RoomMoveItem*> placed = SceneObjects(RoomMoveType::Role);
    ASSERT_EQ(placed.size(), 2u);
    // Both copies come from save 4, so they need scene IDs of their own. Otherwise the two
    // dictionaries below could not hold two entries.
    EXPECT_NE(placed[0]->PoseSceneID, placed[1]->PoseSceneID);
    EXPECT_EQ(MakerSceneRoles::Instance().MakerSceneRoleItemDict.size(), 2u);
    EXPECT_EQ(MakerSceneRoles::Instance().MakerSceneRoleSpineDict.size(), 2u);
    // Only the second copy is changed, so finding the values at index 1 later also checks that the
    // order is kept.
    placed[1]->GetNode().SetAnchoredPosition({250, -120});
    placed[1]->Turn();
    placed[1]->IsTurn = true;
    // Losing focus is what writes the file here; the home screen stays open throughout.
    Script("focus-out\nframes 1\nfocus-in\nexpect-file MakerSave0.data\n");
    std::optional<LocalMakerRoleData> saved = WQ::LocalDataManager::ReadData<LocalMakerRoleData>("/MakerSave0.data");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->makerRoleItems.size(), 2u);
    EXPECT_FLOAT_EQ(saved->makerRoleItems[1].posX, 250);
    EXPECT_TRUE(saved->makerRoleItems[1].isTurn);

    // Start drops the running game and creates another on the same data folder.
    Start();
    OpenHome();
    placed = SceneObjects(RoomMoveType::Role);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[1]->GetNode().AnchoredPosition().x, 250);
    EXPECT_TRUE(placed[1]->IsTurn);

    // On a window wider than 2140 pixels a new character starts left of the middle.
    Start(2400, 1080);
    OpenHome();
    Script(std::string("tap MakerPanel/UI/Vertical/Tabbar/RoleButton\n") + "tap " + kRoleGrid +
           "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n");
    placed = SceneObjects(RoomMoveType::Role);
    // Two restored characters plus the new one, which comes last and so is the one that back()
    // returns.
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed.back()->GetNode().AnchoredPosition().x, -130);
}

// Scene 3 is changed on screen without an explicit save, then scene 8 is tapped. The file, the
// props and the character are checked after the switch.
TEST_F(HomeCardsE2E, SwitchingScenesWritesTheFirstSceneThenShowsTheSecondsPropsUnderTheCharacters) {
    Start();
    SaveRole(4, "Ivy");
    // Three kinds of prop are used because a word carries a colour and a bubble carries text, and
    // both must survive being written back.
    LocalRoomDataItem roof = Object(RoomMoveType::roof, 701801, -100);
    LocalRoomDataItem word = Object(RoomMoveType::Word, 702101, 100);
    word.ColorString = "FF8800FF";
    LocalRoomDataItem bubble = Object(RoomMoveType::Chat, 702001, 300);
    bubble.Text = "Hello!";
    SaveScene(3, {roof, word, bubble});
    SaveScene(8, {Object(RoomMoveType::classroom, 700101, 0)});
    GameData::Instance().CurClickBGGridItemSaveID(3);
    OpenHome();
    Script(std::string("tap MakerPanel/UI/Vertical/Tabbar/RoleButton\ntap ") + kRoleGrid +
           "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n");
    std::vector<RoomMoveItem*> props = SceneObjects(RoomMoveType::classroom);
    ASSERT_EQ(props.size(), 3u);
    // Moves only the node, from -100 to -444. The new x can reach the file only if the switch
    // reads positions from the screen.
    props[0]->GetNode().SetAnchoredPosition({-444, -200});

    Script(std::string("tap MakerPanel/UI/Vertical/Tabbar/BGButton\ntap ") + kSceneGrid + "/SceneCard8\nframes 2\n");
    std::optional<LocalRoomData> first = WQ::LocalDataManager::ReadData<LocalRoomData>("/RoomSave/RoomSave3.data");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->localRoomDataItems.size(), 3u);
    EXPECT_EQ(first->localRoomDataItems[0].type, RoomMoveType::roof);
    EXPECT_FLOAT_EQ(first->localRoomDataItems[0].posX, -444);
    EXPECT_EQ(first->localRoomDataItems[1].ColorString, "FF8800FF");
    EXPECT_EQ(first->localRoomDataItems[2].Text, "Hello!");
    // The three props of scene 3 are gone and the single one of scene 8 is there, while the
    // character is kept.
    EXPECT_EQ(SceneObjects(RoomMoveType::classroom).size(), 1u);
    ASSERT_EQ(SceneObjects(RoomMoveType::Role).size(), 1u);
    // Characters draw above the new props.
    EXPECT_EQ(SceneObjects(RoomMoveType::Role)[0]->GetNode().SiblingIndex(),
              MakerPanel::s_RoleContent.Get()->ChildCount() - 1);
    // Tapping the selected card again writes nothing.
    const auto written = std::filesystem::last_write_time(Data("RoomSave/RoomSave8.data"));
    const std::string before = Bytes("RoomSave/RoomSave3.data");
    Script(std::string("tap ") + kSceneGrid + "/SceneCard8\nframes 2\n");
    // The write time is compared because saving an unchanged scene again could leave the same
    // bytes.
    EXPECT_EQ(std::filesystem::last_write_time(Data("RoomSave/RoomSave8.data")), written);
    EXPECT_EQ(Bytes("RoomSave/RoomSave3.data"), before);
}

// Covers a card that offers no delete, a refused delete, a confirmed one, and what then happens to
// a copy already placed.
TEST_F(HomeCardsE2E, DeletesAskFirstAndAPlacedCopyLeavesTheHomeSaveAtTheNextBuild) {
    Start();
    SaveRole(4, "Ivy");
    SaveRole(6, "Mia", true);
    OpenHome();
    Script(std::string("tap MakerPanel/UI/Vertical/Tabbar/RoleButton\ntap ") + kRoleGrid +
           "/RoleCard4/RoleBG/mask/RoleButton\nframes 2\n");
    // A partner's card cannot be edited or deleted.
    const std::string partner = std::string(kRoleGrid).substr(11) + "/RoleCard6/RoleBG/mask/";
    // The partner path above drops 11 characters, the length of "MakerPanel/", because Find starts
    // below the panel's root.
    engine::Node* root = WQ::PanelController::Instance().Find("MakerPanel")->Root();
    // The character tab is open from the tap above, so a false result comes from the card and not
    // from a hidden tab.
    EXPECT_FALSE(root->Find(partner + "Edit")->ActiveInHierarchy());
    EXPECT_FALSE(root->Find(partner + "Delete")->ActiveInHierarchy());

    Script(std::string("tap ") + kRoleGrid + "/RoleCard4/RoleBG/mask/Delete\nframes 2\nexpect-panel AskPanel\n"
           "tap AskPanel/BG/NoButton\nframes 2\nexpect-file BodySave/BodySave4.data\n");
    // The add cell and both character cards are still there after No.
    EXPECT_EQ(Children(kRoleGrid).size(), 3u);
    Script(std::string("tap ") + kRoleGrid + "/RoleCard4/RoleBG/mask/Delete\nframes 2\n"
           "tap AskPanel/BG/YesButton\nframes 2\n");
    EXPECT_FALSE(std::filesystem::exists(Data("BodySave/BodySave4.data")));
    EXPECT_EQ(Children(kRoleGrid), (std::vector<std::string>{"Add", "RoleCard6"}));
    // The placed copy stays until the home screen is built again, then leaves the home save.
    EXPECT_EQ(SceneObjects(RoomMoveType::Role).size(), 1u);
    // Closing and opening again forces a new build, which drops a placed copy whose character file
    // no longer exists.
    WQ::PanelController::Instance().Close("MakerPanel");
    Script("frames 2\n");
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    Script("wait 1.5\nexpect-panel MakerPanel\n");
    EXPECT_TRUE(SceneObjects(RoomMoveType::Role).empty());
    WQ::PanelController::Instance().Close("MakerPanel");
    Script("frames 2\n");
    std::optional<LocalMakerRoleData> saved = WQ::LocalDataManager::ReadData<LocalMakerRoleData>("/MakerSave0.data");
    // Tells a home save with an empty list, which is wanted here, from a file that is missing or
    // cannot be read.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->makerRoleItems.empty());
}

} // namespace
