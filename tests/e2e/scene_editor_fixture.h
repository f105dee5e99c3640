#pragma once
// The real game, headless on a fresh data folder (fixed seed), with a recording ad provider that
// answers when a test says, for the scene editor's end-to-end tests: opening the editor by name or
// from the home screen, finding its nodes and palette cells, reading what it wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "scenes/room_palette_data.h"
#include "scenes/room_panel.h"
#include "stage/room_move_item.h"
#include "state/save_records.h"
#include "state/wq_local_data_manager.h"
#include "tests/support/fake_ads.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace scene_e2e {

using nlohmann::json;

constexpr const char* kCells = "UI/List/ItemGroup/RoomVerticalGroupItem(Clone)/Viewport/Content/"; // in the panel

class SceneEditorE2E : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
    void Start() {
        // The simulated network's banner would load in real time and cover the top left of the
        // screen (the settings button) whenever a slow run reaches it first.
        ProgramOptions options = HeadlessOptions(m_folder / "data", 11);
        options.settingsPath = m_folder / "settings.json";
        std::ofstream(*options.settingsPath) << R"({"ads": {"banner": {"fillRate": 0.0}}})";
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        // The recording provider stands in for the simulated network, which answers in real time.
        std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        m_realAds = std::move(ads);
        auto fake = std::make_unique<FakeAds>();
        m_ads = fake.get();
        ads = std::move(fake);
        Run("frames 3");
    }
    void Stop() {
        if (!m_host) return;
        WQ::AdsController::Instance().AdsInstance = std::move(m_realAds);
        m_host.reset();
    }
    void Run(std::string_view script) {
        const ScriptOutcome outcome = m_host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    RoomPanel* Open(const std::string& words = "") {
        Run("open-panel RoomPanel " + words + "\nwait 1.2\nexpect-panel RoomPanel\n");
        return Panel();
    }
    static RoomPanel* Panel() { return WQ::PanelController::Instance().Find<RoomPanel>(); }
    static engine::Node* Node(std::string_view path) {
        RoomPanel* panel = Panel();
        return panel && panel->Root() ? panel->Root()->TryFind(path) : nullptr;
    }
    // A palette cell's script path, and its node.
    static std::string Cell(int id) { return std::string("RoomPanel/") + kCells + "RoomItem_" + std::to_string(id); }
    static engine::Node* CellNode(int id) { return Node(std::string(kCells) + "RoomItem_" + std::to_string(id)); }
    // Clicks a tab wherever the tab list is scrolled (a tap needs the tab in view).
    static void TapTab(RoomMoveType category) {
        engine::Node* tab = RoomPaletteData::Instance().RoomHorizontal.at(category).Get();
        ASSERT_NE(tab, nullptr);
        tab->GetComponent<engine::Button>()->InvokeClick();
    }
    void Place(int id) { Run("tap " + Cell(id) + "\nframes 2\n"); }
    static RoomMoveItem* Object(int n) {
        engine::Node* node = Node("Content/Obj" + std::to_string(n));
        return node ? node->GetComponent<RoomMoveItem>() : nullptr;
    }
    engine::Rect Screen(const std::string& path) {
        std::optional<ScriptNode> node = m_host->FindNode(path);
        EXPECT_TRUE(node) << path;
        return node ? node->screenRect : engine::Rect{};
    }
    std::filesystem::path Data(const std::string& name = "") const { return m_folder / "data" / name; }
    std::vector<json> Records(const char* file) const {
        std::vector<json> lines;
        std::ifstream in(Data(file));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        return lines;
    }
    std::vector<json> Analytics(const std::string& name) const {
        std::vector<json> found;
        for (const json& line : Records("analytics.jsonl"))
            if (line.value("name", "") == name) found.push_back(line["properties"]);
        return found;
    }
    std::optional<LocalRoomData> Saved(int id) const {
        return WQ::LocalDataManager::ReadData<LocalRoomData>("/RoomSave/RoomSave" + std::to_string(id) + ".data");
    }
    // From the title to the home screen, as the player starts.
    void StartHome() { Run("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\n"); }
    // The home screen shows its scene tab (not its character tab).
    bool HomeOnSceneTab() {
        std::optional<ScriptNode> scenes = m_host->FindNode("MakerPanel/UI/Vertical/BgVerticalGroup");
        std::optional<ScriptNode> roles = m_host->FindNode("MakerPanel/UI/Vertical/RoleVerticalGroup");
        return scenes && roles && scenes->active && !roles->active;
    }
    bool NoSceneFiles() const {
        return !std::filesystem::exists(Data("RoomSave")) || std::filesystem::is_empty(Data("RoomSave"));
    }
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("DRESSUP_SHOTS")) Run("shot " + (std::filesystem::path(folder) / name).string());
    }

    TempFolder m_folder;
    std::unique_ptr<GameHost> m_host;
    std::unique_ptr<WQ::IAds> m_realAds;
    FakeAds* m_ads = nullptr;
    engine::LogCapture quiet; // screens not built yet (settings, snowman) are reported as they open
};

} // namespace scene_e2e
