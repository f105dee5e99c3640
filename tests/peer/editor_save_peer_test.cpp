// The files the editors save, read by mono's binary formatter: the real game, headless, dresses and
// saves a new character, or builds and saves a scene; mono reads the file and sees what our reader
// sees, names and lists included. A scene mono wrote is edited in place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/ads_controller.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_reader.h"
#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_panel_new.h"
#include "scenes/room_palette_data.h"
#include "scenes/room_panel.h"
#include "stage/room_move_item.h"
#include "state/game_data.h"
#include "tests/e2e/headless_options.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"
#include "tests/support/fake_ads.h"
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
    void TearDown() override {
        if (m_realAds) WQ::AdsController::Instance().AdsInstance = std::move(m_realAds);
    }
    // A recording ad provider in place of the simulated network, which answers in real time.
    FakeAds& RecordAds() {
        std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        m_realAds = std::move(ads);
        auto fake = std::make_unique<FakeAds>();
        FakeAds& recording = *fake;
        ads = std::move(fake);
        return recording;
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
    std::unique_ptr<WQ::IAds> m_realAds;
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

// Scene 7 as mono wrote it: a dormitory prop, a mirrored roof prop at 30 degrees, a bubble and a
// word (kinds 11, 18, 20, 21). Edited, it is rewritten in place with every object kept; closed
// after a change without saving, the file stays byte for byte as it was.
TEST_F(EditorSavePeer, ASceneMonoWroteIsEditedInPlaceAndKeptWhole) {
    FakeAds& ads = RecordAds();
    const std::filesystem::path file = folder.Path() / "data" / "RoomSave" / "RoomSave7.data";
    std::filesystem::create_directories(file.parent_path());
    const nrbf_test::ProgramRun wrote = nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"scene", file.string()});
    ASSERT_EQ(wrote.exitCode, 0) << wrote.error;
    const std::string written = ReadText(file);
    PeerReads("RoomSave/RoomSave7.data");
    const nlohmann::ordered_json original = read.at("localRoomDataItems");
    ASSERT_EQ(original.size(), 4u);
    const int counter = GameData::Instance().RoomSaveDataNum();
    const auto object = [](int n) -> RoomMoveItem* {
        RoomPanel* panel = WQ::PanelController::Instance().Find<RoomPanel>();
        engine::Node* node = panel ? panel->Root()->TryFind("Content/Obj" + std::to_string(n)) : nullptr;
        return node ? node->GetComponent<RoomMoveItem>() : nullptr;
    };
    const std::string open = "open-panel RoomPanel Edit 7\nwait 1.2\nexpect-panel RoomPanel\n";
    const std::string move = "drag RoomPanel/Content/Obj1/Item 40 0\nframes 2\n";

    // Rebuilt with every frame hidden; moved and closed, the question is asked and No keeps the file.
    Run(open);
    ASSERT_EQ(WQ::PanelController::Instance().Find<RoomPanel>()->BGID(), 729011);
    const RoomMoveType kinds[] = {RoomMoveType::dormitory, RoomMoveType::roof, RoomMoveType::Chat, RoomMoveType::Word};
    for (int n = 1; n <= 4; ++n) {
        ASSERT_NE(object(n), nullptr) << n;
        EXPECT_EQ(object(n)->moveType, kinds[n - 1]) << n;
        EXPECT_FALSE(object(n)->AssistShown()) << n;
    }
    EXPECT_FLOAT_EQ(object(2)->RotateValue(), 30);
    Run(move + "tap RoomPanel/UI/Close\nframes 2\nexpect-panel AskPanel\n"
        "expect-text AskPanel/BG/toast Save your changes before leaving?\ntap AskPanel/BG/NoButton\nframes 2\n"
        "expect-no-panel RoomPanel\n");
    EXPECT_EQ(ReadText(file), written);
    EXPECT_EQ(ads.inserts, std::vector<std::string>{"roomplay"});

    // Moved and saved: the same file, the counter unchanged, the other objects as mono wrote them.
    const auto keptButTheFirst = [&] {
        PeerReads("RoomSave/RoomSave7.data");
        EXPECT_EQ(read.at("SaveID"), 7);
        EXPECT_EQ(read.at("BGID"), 729011);
        const nlohmann::ordered_json& items = read.at("localRoomDataItems");
        ASSERT_EQ(items.size(), 4u);
        EXPECT_GT(items[0].at("posX").get<float>(), 300);
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(items[k], original[k]) << k;
        EXPECT_EQ(GameData::Instance().RoomSaveDataNum(), counter);
        EXPECT_FALSE(std::filesystem::exists(file.parent_path() / ("RoomSave" + std::to_string(counter + 1) + ".data")));
    };
    Run(open + move + "tap RoomPanel/UI/Save\nframes 2\nexpect-no-panel RoomPanel\n");
    keptButTheFirst();
    const float saved = read.at("localRoomDataItems")[0].at("posX").get<float>();
    // Yes in the close question saves as Save does.
    Run(open + move + "tap RoomPanel/UI/Close\nframes 2\ntap AskPanel/BG/YesButton\nframes 2\nexpect-no-panel RoomPanel\n");
    keptButTheFirst();
    EXPECT_GT(read.at("localRoomDataItems")[0].at("posX").get<float>(), saved);
}

} // namespace
