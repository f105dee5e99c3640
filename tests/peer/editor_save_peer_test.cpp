// The files the editors save, read by mono's binary formatter: the real game, headless, dresses and
// saves a new character, or builds and saves a scene; mono reads the file and sees what our reader
// sees, names and lists included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_reader.h"
#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_panel_new.h"
#include "scenes/room_palette_data.h"
#include "state/game_data.h"
#include "tests/e2e/headless_options.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class EditorSavePeer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(DRESSUP_MONO))
            << "mono is not installed: the peer check needs Debian's mono-runtime and mono-mcs (tools/packages.txt)";
        GameHostError error;
        host = GameHost::Create(HeadlessOptions(folder.Path() / "data", 5), error);
        ASSERT_NE(host, nullptr) << error.message;
        Run("frames 3");
    }
    void Run(const std::string& script) {
        const ScriptOutcome outcome = host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // Has mono read the saved file under data/ into `read`, which must equal what our reader sees.
    void PeerReads(const std::string& file) {
        const std::filesystem::path path = folder.Path() / "data" / file;
        ASSERT_TRUE(std::filesystem::exists(path)) << file;
        const std::filesystem::path out = folder.Path() / "read.json";
        const nrbf_test::ProgramRun run =
            nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"read", out.string(), path.string()});
        ASSERT_EQ(run.exitCode, 0) << run.error;
        read = nlohmann::ordered_json::parse(ReadText(out)).at(path.stem().string());
        const engine::NrbfReadResult ours = engine::NrbfRead(ReadText(path));
        ASSERT_TRUE(ours.Ok()) << ours.error;
        EXPECT_EQ(read, nrbf_test::ToJson(ours.root));
    }

    test_support::TempDir folder{"dressup-editor-peer"};
    engine::LogCapture quiet;
    std::unique_ptr<GameHost> host;
    nlohmann::ordered_json read;
};

TEST_F(EditorSavePeer, MonoReadsTheCharacterTheEditorSaved) {
    const int id = GameData::Instance().RoomSaveDataNum();
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
    Run("wait 1.2\ntap DressPanelNew/UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_20002\n"
        "frames 2\ntap DressPanelNew/UI/Save\nwait 5.5\nexpect-no-panel DressPanelNew\n"); // after the celebration
    PeerReads("BodySave/BodySave" + std::to_string(id) + ".data");
    EXPECT_EQ(read.at("$class"), "LocalRoleData");
    EXPECT_EQ(read.at("SaveID"), id);
    EXPECT_EQ(read.at("NickName"), "Character " + std::to_string(id));
    EXPECT_EQ(read.at("Des"), "Tell me about this character!");
    const auto& worn = read.at("roleData"); // RoleDataIDList
    EXPECT_NE(std::find(worn.begin(), worn.end(), 20002), worn.end());
}

TEST_F(EditorSavePeer, MonoReadsTheSceneTheEditorSaved) {
    const int id = GameData::Instance().RoomSaveDataNum() + 1;
    const std::string cells = "RoomPanel/UI/List/ItemGroup/RoomVerticalGroupItem(Clone)/Viewport/Content/RoomItem_";
    Run("open-panel RoomPanel\nwait 1.2\ntap " + cells + "700101\nframes 2\n");
    RoomPaletteData::Instance().RoomHorizontal.at(RoomMoveType::Chat).Get()->GetComponent<engine::Button>()->InvokeClick();
    Run("frames 1\ntap " + cells + "702001\nframes 2\ntap RoomPanel/UI/Save\nframes 2\nexpect-no-panel RoomPanel\n");
    PeerReads("RoomSave/RoomSave" + std::to_string(id) + ".data");
    EXPECT_EQ(read.at("$class"), "LocalRoomData");
    EXPECT_EQ(read.at("SaveID"), id);
    const auto& items = read.at("localRoomDataItems");
    ASSERT_EQ(items.size(), 2u);
    // Child order: the prop placed first, then the bubble.
    EXPECT_EQ(items[0].at("$class"), "LocalRoomDataItem");
    EXPECT_EQ(items[0].at("ID"), 700101);
    EXPECT_EQ(items[0].at("Text"), nullptr);
    EXPECT_EQ(items[1].at("ID"), 702001);
    EXPECT_EQ(items[1].at("Text"), "Hello!");
}

} // namespace
