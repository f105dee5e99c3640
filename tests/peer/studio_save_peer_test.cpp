// The studio's placement file read by mono's binary formatter: the real game, headless, stages a
// mirrored, scaled, turned character with an action, pose and face and closes the studio; mono
// reads the file and sees every field our reader sees, by name and type.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_reader.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "state/wq_local_data_manager.h"
#include "tests/e2e/headless_options.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Binary mode matters because this reads the save file itself as well as the JSON.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void RunScript(GameHost& host, const std::string& script) {
    const ScriptOutcome outcome = host.RunScriptText(script);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
}

// The order carries the test: a saved character must exist before the studio opens, its card must
// be tapped before there is a staged object to change, and the studio must be closed before the
// file is read.
TEST(StudioSavePeer, MonoReadsEveryFieldOfAPlacementFile) {
    ASSERT_TRUE(std::filesystem::exists(DRESSUP_MONO))
        << "mono is not installed: the peer check needs Debian's mono-runtime and mono-mcs (tools/packages.txt)";
    // Declared before the host, so it is destroyed after it and the data folder outlasts the game.
    test_support::TempDir folder{"dressup-studio-peer"};
    engine::LogCapture quiet;
    GameHostError error;
    std::unique_ptr<GameHost> host = GameHost::Create(HeadlessOptions(folder.Path() / "data", 5), error);
    ASSERT_NE(host, nullptr) << error.message;
    RunScript(*host, "frames 3\n");
    LocalRoleData role;
    // This number returns in the name of the placement file, StudioSave6.data.
    role.SaveID = 6;
    role.RoleDataIDList() = {20001};
    // Saved directly instead of through the editor, as only the placement file is under test.
    ASSERT_TRUE(WQ::LocalDataManager::SaveData(role, "BodySave/BodySave"));
    RunScript(*host, "tap StartPanel/BG/StartButton\nwait 1.5\ntap MakerPanel/UI/MainBtn/StudioButton\nwait 1.5\n"
               "expect-panel StudioPanel\ntap StudioPanel/Preview/RightRoleScrollView/Viewport/Content/Card0/BG\nframes 2\n");
    // Null unless the tap on Card0 above has staged the character.
    StudioMoveRoleItem* staged = StudioPanel::Current()->Card(0)->GetInstantiateObjData();
    ASSERT_NE(staged, nullptr);
    // Both numbers are exact in binary (210.25 is 210 + 1/4), so they can be compared with
    // EXPECT_EQ below; 0.7 is not and needs EXPECT_FLOAT_EQ.
    staged->GetNode().SetAnchoredPosition({640.5f, 210.25f});
    staged->GetNode().SetLocalScale(engine::Vec2{0.7f, 0.7f});
    // The mirroring sits on a separate node as a negative x scale. It is expected as RoleReverseX
    // -1, while RoleScaleX stays 0.7.
    staged->RotateTrans()->SetLocalScale(engine::Vec2{-1, 1});
    staged->IsReverseRight = false;
    staged->SetSceneRotation(45);
    staged->ActionName = "Idle";
    // Empty on purpose: it must come back as an empty text, not as null like HairColor below.
    staged->PoseName = "";
    staged->FaceName = "190002";
    // Waiting for MakerPanel shows that the studio has closed before its file is looked for.
    RunScript(*host, "tap StudioPanel/Close\nwait 1.5\nexpect-panel MakerPanel\n");

    const std::filesystem::path path = folder.Path() / "data" / "StudioSave" / "StudioSave6.data";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::filesystem::path out = folder.Path() / "read.json";
    const nrbf_test::ProgramRun run =
        nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"read", out.string(), path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(ReadText(out)).at("StudioSave6");
    const engine::NrbfReadResult ours = engine::NrbfRead(ReadText(path));
    ASSERT_TRUE(ours.Ok()) << ours.error;
    // Covers the whole record, including fields not named below. The fixed values that follow
    // catch a wrong value on which both readers agree.
    EXPECT_EQ(read, nrbf_test::ToJson(ours.root));
    EXPECT_EQ(read.at("$class"), "StudioSaveData");
    EXPECT_EQ(read.at("SaveID"), 6);
    EXPECT_EQ(read.at("IsInstantiateRole"), true);
    EXPECT_EQ(read.at("IsReverseRight"), false);
    // The test does not set this or IsInstantiateRole itself.
    EXPECT_EQ(read.at("IsSelected"), true);
    EXPECT_EQ(read.at("ActionName"), "Idle");
    EXPECT_EQ(read.at("PoseName"), "");
    EXPECT_EQ(read.at("FaceName"), "190002");
    EXPECT_EQ(read.at("RolePosX"), 640.5);
    EXPECT_EQ(read.at("RolePosY"), 210.25);
    // The test gives only x and y, so the z position is expected as 0 and the z scale as 1.
    EXPECT_EQ(read.at("RolePosZ"), 0);
    EXPECT_FLOAT_EQ(read.at("RoleScaleX").get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(read.at("RoleScaleY").get<float>(), 0.7f);
    EXPECT_EQ(read.at("RoleScaleZ"), 1);
    EXPECT_EQ(read.at("RoleRotationX"), 0);
    EXPECT_EQ(read.at("RoleRotationY"), 0);
    // The angle passed to SetSceneRotation is expected about z alone; x and y stay 0.
    EXPECT_EQ(read.at("RoleRotationZ"), 45);
    EXPECT_EQ(read.at("RoleReverseX"), -1);
    // Colours and the dress list are expected as null, not as an empty text or list.
    EXPECT_EQ(read.at("HairColor"), nullptr);
    EXPECT_EQ(read.at("BodyColor"), nullptr);
    EXPECT_EQ(read.at("DressIDList"), nullptr);
    // Only one character is staged, so its index is 0.
    EXPECT_EQ(read.at("RoleSiblingIndex"), 0);
}

} // namespace
