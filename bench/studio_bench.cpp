// The studio opened in a whole headless game at 1920x1080, then its hot paths: the opening work on
// 20 cards, 30 props and 5 placement files (what OnShow does: background, props, cards with their
// live previews, placements restored; no loading screen, no drawing), the template's instantiation
// on its own, and one frame (update and layout, no drawing) with 6 looping characters and 30 props.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_role_item.h"
#include "state/wq_local_data_manager.h"

namespace {

std::vector<LocalRoomDataItem> Props(int count) {
    std::vector<LocalRoomDataItem> props;
    for (int k = 0; k < count; ++k) {
        LocalRoomDataItem item;
        item.type = RoomMoveType::classroom;
        item.ID = 700101 + k % 3;
        item.posX = static_cast<float>(-600 + 40 * k);
        item.posY = static_cast<float>(-200 + 7 * k);
        item.scale = 1;
        props.push_back(item);
    }
    return props;
}

std::vector<LocalRoleData> Roles(int count) {
    std::vector<LocalRoleData> roles;
    for (int k = count; k > 0; --k) {
        LocalRoleData role;
        role.SaveID = k;
        role.RoleDataIDList() = {20001 + k % 3, 130001};
        roles.push_back(role);
    }
    return roles;
}

struct Game {
    Game() {
        data = std::filesystem::temp_directory_path() / ("dressup-studio-bench-" + std::to_string(getpid()));
        GameHostError error;
        host = GameHost::Create(BenchOptions(data), error);
        if (host) host->RunScriptText("frames 3");
        else fprintf(stderr, "%s\n", error.message.c_str());
        std::filesystem::create_directories(data / "StudioSave");
        for (int id = 1; id <= 5; ++id) {
            StudioSaveData placement;
            placement.SaveID = id;
            placement.IsInstantiateRole = true;
            placement.ActionName = "wave";
            placement.RolePosX = 300.f * id;
            placement.RolePosY = 200;
            placement.RoleScaleX = placement.RoleScaleY = 1;
            placement.RoleReverseX = id % 2 ? 1.f : -1.f;
            placement.RoleSiblingIndex = 5 - id;
            WQ::LocalDataManager::SaveData(placement, "StudioSave/StudioSave");
        }
    }
    ~Game() {
        host.reset();
        std::filesystem::remove_all(data);
    }
    StudioPanel* Open(StudioPanel::Args args) {
        WQ::PanelController::Instance().Open<StudioPanel>(std::move(args));
        for (int frame = 0; frame < 600; ++frame) {
            if (StudioPanel* panel = StudioPanel::Current(); panel && !panel->Cards().empty()) return panel;
            host->RunFrame();
        }
        return nullptr;
    }
    void Close() {
        WQ::PanelController::Instance().Close(StudioPanel::kTypeName);
        host->RunFrame();
        host->RunFrame();
    }
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;
};

Game& Shared() {
    static Game game;
    return game;
}

StudioPanel::Args Opening(int cards, int props) { return {20016, Props(props), Roles(cards), false}; }

// OnShow's work on an open studio whose stage was emptied first (as a slot's edit empties it).
void StudioOpenWork(benchmark::State& state) {
    Game& game = Shared();
    StudioPanel* panel = game.host ? game.Open(Opening(20, 30)) : nullptr;
    if (!panel) return state.SkipWithError("the studio did not open");
    const StudioPanel::Args args = Opening(20, 30);
    for (auto _ : state) {
        state.PauseTiming();
        panel->clearAllRolesAndRoomItems();
        panel->hideAllStuidoRoleItems();
        panel->hideAllStudioMoveRoles();
        game.host->RunFrame(); // frees what was destroyed
        state.ResumeTiming();
        panel->OnShow(args);
    }
    state.counters["cards"] = static_cast<double>(panel->Cards().size());
    state.counters["staged"] = static_cast<double>(panel->MoveRoles().Count());
    game.Close();
}
BENCHMARK(StudioOpenWork)->Unit(benchmark::kMillisecond)->Iterations(30);

// The studio template made into nodes (what Init does before Inited binds it).
void StudioTemplate(benchmark::State& state) {
    Game& game = Shared();
    engine::TemplateLibrary* templates = game.host ? WQ::PanelController::Instance().Templates() : nullptr;
    if (!templates) return state.SkipWithError("no templates");
    for (auto _ : state) benchmark::DoNotOptimize(templates->Instantiate("Panel/StudioPanel"));
}
BENCHMARK(StudioTemplate)->Unit(benchmark::kMillisecond);

// One frame, update and layout, with 6 characters looping an action and 30 props on the stage.
void StudioFrame(benchmark::State& state) {
    Game& game = Shared();
    StudioPanel* panel = game.host ? game.Open(Opening(6, 30)) : nullptr;
    if (!panel) return state.SkipWithError("the studio did not open");
    for (int i = 0; i < 6; ++i) {
        panel->onRoleCardBGBtnClick(i);
        if (StudioMoveRoleItem* character = panel->Card(i)->GetInstantiateObjData()) {
            character->ActionName = "wave";
            character->PlayActionAnimationLoop();
        }
    }
    engine::UiRoot& ui = game.host->Ui();
    for (auto _ : state) {
        ui.Update(1.f / 60);
        ui.Layout();
    }
    state.counters["staged"] = static_cast<double>(panel->MoveRoles().Count());
    game.Close();
}
BENCHMARK(StudioFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
