// The staging slot file the studio writes, read by mono's binary formatter: the real game,
// headless, stages a character, mirrors and turns it, moves and turns a prop and saves the stage
// into slot 6; mono reads the file and sees what our reader sees, the placement included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_reader.h"
#include "framework/panels/panel_controller.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "stage/room_move_item.h"
#include "tests/e2e/headless_options.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Binary mode keeps the bytes unchanged, which the slot file needs because our reader parses the
// returned string; the peer's JSON is read the same way. A file that cannot be opened is not
// reported here, it gives an empty string.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(StudioSlotPeer, MonoReadsTheStageSavedIntoASlot) {
    ASSERT_TRUE(std::filesystem::exists(DRESSUP_MONO))
        << "mono is not installed: the peer check needs Debian's mono-runtime and mono-mcs (tools/packages.txt)";
    test_support::TempDir folder{"dressup-slot-peer"};
    engine::LogCapture quiet;
    GameHostError error;
    std::unique_ptr<GameHost> host = GameHost::Create(HeadlessOptions(folder.Path() / "data", 5), error);
    ASSERT_NE(host, nullptr) << error.message;
    // An ASSERT inside a lambda returns from the lambda alone, so a failed script is recorded with
    // its message while the test body moves on to its next line.
    auto run = [&](const std::string& script) {
        const ScriptOutcome outcome = host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    };
    run("frames 3");

    LocalRoleData role;
    role.SaveID = 4;
    role.RoleDataIDList() = {20002, 30002, 40002, 60002, 70002, 90002, 130002};
    role.HairColor = "F7B7C8";
    LocalRoomDataItem prop;
    prop.type = RoomMoveType::classroom;
    prop.ID = 700101;
    prop.scale = 1;
    StudioPanel::Args args;
    args.bgId = 729001;
    args.props = std::vector<LocalRoomDataItem>{prop};
    args.roles = std::vector<LocalRoleData>{role};
    WQ::PanelController::Instance().Open<StudioPanel>(args);
    // The tap on the first card puts the character on the stage. The lookup of MoveRoles().Get(0)
    // below and the single entry in RoleDatas both depend on it, and so does the wait before it,
    // which gives the panel time to show its cards.
    run("wait 1.5\ntap StudioPanel/Preview/RightRoleScrollView/Viewport/Content/Card0/BG\nframes 2");
    StudioPanel* panel = WQ::PanelController::Instance().Find<StudioPanel>();
    ASSERT_NE(panel, nullptr);
    StudioMoveRoleItem* character = panel->MoveRoles().Get(0)->Get();
    ASSERT_NE(character, nullptr);
    // The pose is set straight on the nodes instead of by dragging. Mirroring is a scale of -1 on
    // the inner rotate node, so the file must hold it as RoleReverseX -1 while RoleScaleX stays 1.
    character->RectTrans()->SetLocalPosition({250, -430});
    character->RotateTrans()->SetLocalScale({-1, 1});
    character->SetSceneRotation(45);
    auto* item = panel->BGContent()->Child(0)->GetComponent<RoomMoveItem>();
    item->GetNode().SetLocalPosition({-640, -250});
    item->Turn();
    // Slots count from zero: Slot5 is the sixth one, and the same 5 returns in the file name
    // StudioSlide5.data and in the saved SaveID. The second path is quoted because one of its node
    // names contains a space.
    run("tap StudioPanel/Preview/LeftBtnsGroup/Slide\nframes 2\n"
        "tap \"StudioPanel/Preview/SlideGroup/SlideScrollView/Scroll View/Viewport/Content/Slot5/Btns/SaveOrReplace\"\nframes 2");

    const std::filesystem::path path = folder.Path() / "data" / "StudioSlide" / "StudioSlide5.data";
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::filesystem::path out = folder.Path() / "read.json";
    const nrbf_test::ProgramRun peer =
        nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"read", out.string(), path.string()});
    ASSERT_EQ(peer.exitCode, 0) << peer.error;
    // The peer's output is one object keyed by file stem, so the record sits under "StudioSlide5".
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(ReadText(out)).at(path.stem().string());
    const engine::NrbfReadResult ours = engine::NrbfRead(ReadText(path));
    ASSERT_TRUE(ours.Ok()) << ours.error;
    // The two readers must agree on the whole record. ordered_json compares members in sequence,
    // so a different field order fails as well as a different value.
    EXPECT_EQ(read, nrbf_test::ToJson(ours.root));

    // Two readers could agree on a wrong file, so the values are also checked against what was
    // staged above. The SaveID here belongs to the slot, not to the character, which came in with
    // 4.
    EXPECT_EQ(read.at("$class"), "SweetHeartBaby");
    EXPECT_EQ(read.at("SaveID"), 5);
    EXPECT_EQ(read.at("BGID"), 729001);
    EXPECT_EQ(read.at("IsScheme"), false);
    const auto& items = read.at("RoomDatas");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].at("ID"), 700101);
    EXPECT_EQ(items[0].at("posX"), -640);
    EXPECT_EQ(items[0].at("isTurn"), true);
    const auto& roles = read.at("RoleDatas");
    ASSERT_EQ(roles.size(), 1u);
    EXPECT_EQ(roles[0].at("$class"), "LocalRoleData");
    EXPECT_EQ(roles[0].at("posX"), 250);
    EXPECT_EQ(roles[0].at("RoleReverseX"), -1);
    EXPECT_EQ(roles[0].at("RoleRotationZ"), 45);
    EXPECT_EQ(roles[0].at("RoleScaleX"), 1);
    EXPECT_EQ(roles[0].at("HairColor"), "F7B7C8");
    const auto& worn = roles[0].at("DressIDList");
    EXPECT_NE(std::find(worn.begin(), worn.end(), 20002), worn.end());
    // The file holds the worn items under two names, and both lists must match element by element.
    EXPECT_EQ(roles[0].at("roleData"), worn);
}

} // namespace
