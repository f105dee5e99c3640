// The character file the dress-up editor saves, read by mono's binary formatter: the real game,
// headless, dresses and saves a new character; mono reads BodySave/BodySave<N>.data and sees what
// our reader sees, names and lists included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_reader.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_panel_new.h"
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

TEST(EditorSavePeer, MonoReadsTheCharacterTheEditorSaved) {
    ASSERT_TRUE(std::filesystem::exists(DRESSUP_MONO))
        << "mono is not installed: the peer check needs Debian's mono-runtime and mono-mcs (tools/packages.txt)";
    test_support::TempDir folder("dressup-editor-peer");
    engine::LogCapture quiet;
    GameHostError error;
    std::unique_ptr<GameHost> host = GameHost::Create(HeadlessOptions(folder.Path() / "data", 5), error);
    ASSERT_NE(host, nullptr) << error.message;
    ASSERT_EQ(host->RunScriptText("frames 3").exitCode, 0);
    const int id = GameData::Instance().RoomSaveDataNum();
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
    const ScriptOutcome saved = host->RunScriptText(
        "wait 1.2\ntap DressPanelNew/UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_20002\n"
        "frames 2\ntap DressPanelNew/UI/Save\nwait 5.5\nexpect-no-panel DressPanelNew\n"); // after the celebration
    ASSERT_EQ(saved.exitCode, 0) << saved.message;
    const std::filesystem::path file = folder.Path() / "data" / "BodySave" / ("BodySave" + std::to_string(id) + ".data");
    ASSERT_TRUE(std::filesystem::exists(file));

    const std::filesystem::path out = folder.Path() / "read.json";
    const nrbf_test::ProgramRun run =
        nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"read", out.string(), file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(ReadText(out)).at(file.stem().string());
    const engine::NrbfReadResult ours = engine::NrbfRead(ReadText(file));
    ASSERT_TRUE(ours.Ok()) << ours.error;
    EXPECT_EQ(read, nrbf_test::ToJson(ours.root));
    EXPECT_EQ(read.at("$class"), "LocalRoleData");
    EXPECT_EQ(read.at("SaveID"), id);
    EXPECT_EQ(read.at("NickName"), "Character " + std::to_string(id));
    EXPECT_EQ(read.at("Des"), "Tell me about this character!");
    const auto& worn = read.at("roleData"); // RoleDataIDList
    EXPECT_NE(std::find(worn.begin(), worn.end(), 20002), worn.end());
}

} // namespace
