// The scene editor opened in a whole headless game (as the home screen opens it), then its hot
// paths: opening a 30-object scene to its first frame, a 40-row <-> 6-row tab switch, one drag step
// with 60 objects on the scene, and a 60-object save with and without its disk write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_writer.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "scenes/room_palette_data.h"
#include "scenes/room_panel.h"
#include "stage/room_data.h"
#include "state/maker_common_data.h"
#include "state/wq_local_data_manager.h"

namespace {

// Measures the scene editor inside one headless game that lasts for the whole run. Scene makes a
// repeatable room with the given number of objects, Shared starts the game on first use, and Open
// puts a room in the editor and runs frames until the panel has a root. Each benchmark then times
// its own action on that panel and closes it, so the next one opens it anew. A game that failed to
// start leaves the host null, which every benchmark checks before it opens anything.
LocalRoomData Scene(int objects) {
    LocalRoomData scene;
    scene.SaveID = 900;
    scene.BGID = 729001;
    // The IDs cycle through three values while the positions step by 20 and 7, so no two objects
    // share a spot: k = 4 gives ID 700102 at (-520, -172).
    for (int k = 0; k < objects; ++k) {
        LocalRoomDataItem item;
        item.type = RoomMoveType::classroom;
        item.ID = 700101 + k % 3;
        item.posX = static_cast<float>(-600 + 20 * k);
        item.posY = static_cast<float>(-200 + 7 * k);
        item.scale = 1;
        scene.localRoomDataItems.push_back(item);
    }
    return scene;
}

struct Game {
    Game() {
        // The process ID in the name keeps two runs at the same time out of each other's folder.
        data = std::filesystem::temp_directory_path() / ("dressup-scenes-bench-" + std::to_string(getpid()));
        ProgramOptions options = BenchOptions(data);
        GameHostError error;
        host = GameHost::Create(options, error);
        if (host) host->RunScriptText("frames 3");
        else fprintf(stderr, "%s\n", error.message.c_str());
    }
    ~Game() {
        // The game is destroyed first, so nothing of it is still using the folder when that is
        // removed.
        host.reset();
        std::filesystem::remove_all(data);
    }
    // Opens the editor on the scene and runs frames until it is built; false when it is not.
    RoomPanel* Open(const LocalRoomData& scene) {
        WQ::PanelController::Instance().Open<RoomPanel>({PanelOpenType::Edit, scene});
        // The panel is looked up before each frame, so one that is ready at once costs no frame.
        // The limit of 600 turns an editor that is never built into a null result instead of an
        // endless loop.
        for (int frame = 0; frame < 600; ++frame) {
            if (RoomPanel* panel = WQ::PanelController::Instance().Find<RoomPanel>(); panel && panel->Root()) return panel;
            host->RunFrame();
        }
        return nullptr;
    }
    void Close() {
        WQ::PanelController::Instance().Close(RoomPanel::kTypeName);
        host->RunFrame();
        host->RunFrame();
    }
    // Declared before the host, so it exists while the game starts and outlives it on destruction.
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;
};

Game& Shared() {
    static Game game;
    return game;
}

void OpenEditedScene(benchmark::State& state) {
    Game& game = Shared();
    if (!game.host) return state.SkipWithError("the game did not start");
    const LocalRoomData scene = Scene(30);
    for (auto _ : state) {
        if (!game.Open(scene)) return state.SkipWithError("the editor did not open");
        // Closing and its two frames are left out of the timing; what counts is the open call and
        // the frames run until the root exists.
        state.PauseTiming();
        game.Close();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenEditedScene)->Unit(benchmark::kMillisecond)->Iterations(20);

// Forty rows in the classroom tab (the catalogue's own and made-up ones) against the six words.
void TabSwitch(benchmark::State& state) {
    Game& game = Shared();
    RoomPanel* panel = game.host ? game.Open(Scene(0)) : nullptr;
    if (!panel) return state.SkipWithError("the editor did not open");
    auto& table = MakerCommonData::Instance().RoomTableData;
    auto& rows = RoomData::Instance().RoomItemDataDic[RoomMoveType::classroom];
    // Each made-up row is a copy of 700101 under its own ID, entered in both the table and the
    // tab's rows. An ID already present adds no row, so the loop goes by the size and not by a
    // count of passes.
    for (int id = 700150; rows.size() < 40; ++id) {
        RoomJsonObject row = table.at(700101);
        row.ID = id;
        table[id] = row;
        rows[id] = row;
    }
    bool many = false;
    for (auto _ : state) {
        // The first pass shows the words and the next the classroom, so the reported time is the
        // mean of a switch to the short list and one to the long list.
        panel->UpdateRoomVerticalGroup(many ? RoomMoveType::classroom : RoomMoveType::Word);
        many = !many;
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    game.Close();
    for (int id = 700150; id < 700200; ++id) table.erase(id);
}
BENCHMARK(TabSwitch)->Unit(benchmark::kMicrosecond);

void DragStep(benchmark::State& state) {
    Game& game = Shared();
    RoomPanel* panel = game.host ? game.Open(Scene(60)) : nullptr;
    if (!panel) return state.SkipWithError("the editor did not open");
    engine::UiRoot& ui = game.host->Ui();
    // The last object drawn lies at (600, 213) from the centre: (1560, 327) on a 1920x1080 screen.
    float x = 1560, y = 327;
    ui.HandleInput(engine::PointerEvent{engine::PointerAction::Down, x, y, 0});
    // The press and these five moves, which take x from 1560 to 1510, come before the timing, so
    // the loop measures only later moves.
    for (int k = 0; k < 5; ++k) ui.HandleInput(engine::PointerEvent{engine::PointerAction::Move, x -= 10, y, 0});
    float step = 1;
    for (auto _ : state) {
        ui.HandleInput(engine::PointerEvent{engine::PointerAction::Move, x += step, y, 0});
        // The sign flips on each pass, so x goes 1511, 1510, 1511 and the pointer stays in place
        // however many iterations run.
        step = -step;
    }
    ui.HandleInput(engine::PointerEvent{engine::PointerAction::Up, x, y, 0});
    game.Close();
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

void SaveWithoutWrite(benchmark::State& state) {
    Game& game = Shared();
    RoomPanel* panel = game.host ? game.Open(Scene(60)) : nullptr;
    if (!panel) return state.SkipWithError("the editor did not open");
    for (auto _ : state) {
        LocalRoomData scene = panel->CollectScene();
        // Collecting the objects from the panel is timed together with the encoding, as it is in
        // SaveWithWrite, so the two results can be compared.
        benchmark::DoNotOptimize(engine::NrbfWrite(*scene.ToNrbf()));
    }
    game.Close();
}
BENCHMARK(SaveWithoutWrite)->Unit(benchmark::kMicrosecond);

void SaveWithWrite(benchmark::State& state) {
    Game& game = Shared();
    RoomPanel* panel = game.host ? game.Open(Scene(60)) : nullptr;
    if (!panel) return state.SkipWithError("the editor did not open");
    // Succeeds as well when the folder exists, which matters because the library may call this
    // function several times while it settles the iteration count.
    std::filesystem::create_directories(game.data / "RoomSave");
    for (auto _ : state) {
        LocalRoomData scene = panel->CollectScene();
        scene.SaveID = 900;
        benchmark::DoNotOptimize(WQ::LocalDataManager::SaveData(scene, "RoomSave/RoomSave"));
    }
    game.Close();
}
BENCHMARK(SaveWithWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
