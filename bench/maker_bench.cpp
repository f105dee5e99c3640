// The home screen in a whole headless game at 1920x1080, on a data folder of 30 saved characters
// and 20 saved scenes of 30 objects each:
// - its build (creation, the template, the build step and the first show: every card, the selected
//   scene's props and the placed characters), with the assets already cached by an earlier build;
// - a frame of the open home screen with 20 placed characters and a 30-object scene, run without
//   drawing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "framework/panels/panel_controller.h"
#include "home/maker_data.h"
#include "home/maker_panel.h"
#include "stage/room_data.h"
#include "state/game_data.h"
#include "state/wq_local_data_manager.h"

namespace {

constexpr int kCharacters = 30;
constexpr int kScenes = 20;
constexpr int kObjects = 30;
constexpr int kPlaced = 20;

void WriteSaves(const std::filesystem::path& data) {
    std::filesystem::create_directories(data / "BodySave");
    std::filesystem::create_directories(data / "RoomSave");
    for (int id = 1; id <= kCharacters; ++id) {
        LocalRoleData role;
        role.SaveID = id;
        role.NickName = "Character " + std::to_string(id);
        role.Des = "A note";
        role.RoleDataIDList() = {20001, 130001};
        WQ::LocalDataManager::SaveData(role, "BodySave/BodySave");
    }
    const int props[] = {700101, 700102, 700103};
    for (int id = 1; id <= kScenes; ++id) {
        LocalRoomData scene;
        scene.SaveID = id;
        scene.BGID = 20016;
        for (int i = 0; i < kObjects; ++i) {
            LocalRoomDataItem item;
            item.type = RoomMoveType::classroom;
            item.ID = props[i % 3];
            item.posX = -800.f + 55 * i;
            item.posY = -300.f + 20 * (i % 7);
            item.scale = 1;
            scene.localRoomDataItems.push_back(item);
        }
        WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave");
    }
    LocalMakerRoleData home;
    for (int i = 0; i < kPlaced; ++i) {
        LocalRoomDataItem placed;
        placed.type = RoomMoveType::Role;
        placed.SaveID = 1 + i % kCharacters; // a placed character names its file by save id
        placed.posX = -900.f + 90 * i;
        placed.posY = -100.f;
        placed.scale = 1;
        home.makerRoleItems.push_back(placed);
    }
    WQ::LocalDataManager::SaveData(home, "MakerSave");
}

struct Home {
    Home() {
        data = std::filesystem::temp_directory_path() / ("dressup-maker-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(data);
        ProgramOptions options = BenchOptions(data);
        GameHostError error;
        game = GameHost::Create(options, error);
        if (!game) return;
        game->RunScriptText("frames 3");
        WriteSaves(data);
        if (game->RunScriptText("tap StartPanel/BG/StartButton\nwait 1.5\nexpect-panel MakerPanel\n").exitCode != 0)
            for (const auto& entry : quiet.Entries()) fprintf(stderr, "%s\n", entry.message.c_str());
    }
    ~Home() {
        game.reset();
        std::filesystem::remove_all(data);
    }
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> game;
};

Home& Shared() {
    static Home home;
    return home;
}

// A home screen built by hand beside the open one's controller entry, as the controller builds it
// after the loading screen; it is taken down (without its save) outside the timing.
void BuildHome(benchmark::State& state) {
    Home& home = Shared();
    if (!home.game || !WQ::PanelController::Instance().Find("MakerPanel")) return state.SkipWithError("no home screen");
    WQ::PanelController::Instance().Close("MakerPanel");
    home.game->RunScriptText("frames 2");
    size_t cards = 0;
    for (auto _ : state) {
        auto panel = std::make_unique<MakerPanel>();
        panel->OnInit();
        std::string error;
        if (!panel->Init(error)) return state.SkipWithError(error.c_str());
        panel->Inited();
        panel->OnShow(MakerPanel::Args{1, {}});
        state.PauseTiming();
        cards = panel->Root()->Find("UI/Vertical/RoleVerticalGroup/Viewport/Content")->ChildCount() +
                panel->Root()->Find("UI/Vertical/BgVerticalGroup/Viewport/Content")->ChildCount();
        panel->Root()->Destroy();
        panel.reset();
        MakerData::SetInstance(nullptr);
        MakerSceneRoles::SetInstance(nullptr);
        home.game->RunScriptText("frames 1");
        state.ResumeTiming();
    }
    state.counters["cells"] = static_cast<double>(cards);
    WQ::PanelController::Instance().Open("MakerPanel", {1});
    home.game->RunScriptText("wait 1.5");
}
BENCHMARK(BuildHome)->Unit(benchmark::kMillisecond);

void HomeFrame(benchmark::State& state) {
    Home& home = Shared();
    MakerPanel* panel = WQ::PanelController::Instance().Find<MakerPanel>();
    if (!home.game || !panel) return state.SkipWithError("no home screen");
    for (auto _ : state) home.game->RunFrame();
    engine::Node* scene = MakerPanel::s_RoleContent.Get();
    state.counters["sceneObjects"] = scene ? scene->ChildCount() : 0;
}
BENCHMARK(HomeFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
