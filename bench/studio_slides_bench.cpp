// The studio's slide view in a whole headless game: opening it with twenty slot files of three
// characters and ten props each (files read, thumbnails built), one step of the slide show (the
// previous staging destroyed, the next built on the play stage), and a slot save without its disk
// write (the stage's record and its bytes).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_writer.h"
#include "engine/ui/image.h"
#include "framework/panels/panel_controller.h"
#include "scenes/studio_cg_item.h"
#include "scenes/studio_panel.h"
#include "scenes/studio_slide_view.h"
#include "state/wq_local_data_manager.h"

namespace {

// The three characters stand 400 apart: k = 0, 1, 2 gives x = -500, -100 and 300. The middle one
// is mirrored by its negative reverse factor, and three of the nine dress ids shift with k, so the
// characters don't all wear the same pieces.
LocalRoleData Character(int k) {
    LocalRoleData role;
    role.SaveID = k;
    role.posX = static_cast<float>(-500 + 400 * k);
    role.posY = -450;
    role.RoleScaleX = role.RoleScaleY = role.RoleScaleZ = 0.85f;
    role.RoleReverseX = k == 1 ? -1.f : 1.f;
    role.PoseName = "pose4";
    role.FaceName = "190002";
    role.HairColor = "F7B7C8";
    role.BodyColor = "FCE3D0";
    role.DressIDList = {20002 + k, 30002 + k, 40002, 50002, 60002, 110002 + k, 120002, 130002, 150001};
    role.RoleDataIDList() = role.DressIDList;
    return role;
}

// A slot's record depends on its number alone, so runs are repeatable. The background id wraps
// after nineteen, so slot 19 uses 729001 again like slot 0. Items 0 to 7 are classroom props
// cycling through six ids (k = 6 is back at 700101), item 8 is a Word and item 9 a Chat.
SweetHeartBaby Staging(int slot) {
    SweetHeartBaby staging;
    staging.SaveID = slot;
    staging.BGID = 729001 + slot % 19;
    for (int k = 0; k < 10; ++k) {
        LocalRoomDataItem item;
        item.type = k < 8 ? RoomMoveType::classroom : (k == 8 ? RoomMoveType::Word : RoomMoveType::Chat);
        item.ID = k < 8 ? 700101 + k % 6 : (k == 8 ? 702101 : 702001);
        // Only the Chat item has a text; the others leave the optional empty, which differs from
        // an empty string.
        item.Text = k == 9 ? std::optional<std::string>("Hello!") : std::nullopt;
        item.posX = static_cast<float>(-800 + 170 * k);
        item.posY = static_cast<float>(-250 + 40 * (k % 4));
        item.scale = 1;
        staging.RoomDatas.push_back(item);
    }
    for (int k = 0; k < 3; ++k) staging.RoleDatas.push_back(Character(k));
    return staging;
}

struct Game {
    // The host comes first, then the slot files, then the studio panel, so the files exist before
    // a benchmark opens the slide view. If the host can't be created, panel stays null and each
    // benchmark skips itself.
    Game() {
        // The process id keeps two runs at the same time out of each other's data directory.
        data = std::filesystem::temp_directory_path() / ("dressup-slides-bench-" + std::to_string(getpid()));
        GameHostError error;
        host = GameHost::Create(BenchOptions(data), error);
        if (!host) {
            fprintf(stderr, "%s\n", error.message.c_str());
            return;
        }
        host->RunScriptText("frames 3");
        std::filesystem::create_directories(data / "StudioSlide");
        // The same key is passed for each slot; only the record differs, by its SaveID and
        // background.
        for (int slot = 0; slot < StudioSlideView::kSlotCount; ++slot)
            WQ::LocalDataManager::SaveData(Staging(slot), "StudioSlide/StudioSlide");
        StudioPanel::Args args;
        args.bgId = 729001;
        args.roles = std::vector<LocalRoleData>{Character(0), Character(1), Character(2)};
        WQ::PanelController::Instance().Open<StudioPanel>(args);
        host->RunScriptText("wait 1.5");
        panel = WQ::PanelController::Instance().Find<StudioPanel>();
    }
    ~Game() {
        // The host goes before its data directory is deleted. Left to the member destructors, it
        // would outlive the files.
        host.reset();
        std::filesystem::remove_all(data);
    }
    // Declared first, so it is constructed before the host and destroyed after it.
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;
    StudioPanel* panel = nullptr;
};

// The game is built on the first call and kept until exit, since the library may run a benchmark
// function several times. Each benchmark must therefore leave the view closed for the next one.
Game& Shared() {
    static Game game;
    return game;
}

void OpenSlideViewOfTwentyFullSlots(benchmark::State& state) {
    Game& game = Shared();
    if (!game.panel) return state.SkipWithError("the studio did not open");
    StudioSlideView& view = game.panel->SlideView();
    for (auto _ : state) {
        // Only this click is timed; the check, the closing and the frame that follows run with the
        // clock paused.
        view.onMainSlideBtnClick();
        state.PauseTiming();
        if (view.Slots().size() != 20u) return state.SkipWithError("the slots were not built");
        view.onSlidePartialCloseBtnClick();
        game.host->RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenSlideViewOfTwentyFullSlots)->Unit(benchmark::kMillisecond)->Iterations(20);

void OneShowStep(benchmark::State& state) {
    Game& game = Shared();
    if (!game.panel) return state.SkipWithError("the studio did not open");
    StudioSlideView& view = game.panel->SlideView();
    // Opened once outside the timing, so that the loop finds the slots built.
    view.onMainSlideBtnClick();
    auto* background = game.panel->Child("Preview/SlideGroup/SlidePlay/BG")->GetComponent<engine::Image>();
    engine::Node* stage = game.panel->Child("Preview/SlideGroup/SlidePlay/Items");
    int slot = 0;
    for (auto _ : state) {
        view.deleteRolesAndItems();
        view.Slots()[static_cast<size_t>(slot)]->PlayOn(background, stage);
        // Wraps from the last slot to slot 0, so any number of iterations works.
        slot = (slot + 1) % StudioSlideView::kSlotCount;
        state.PauseTiming();
        game.host->RunFrame(); // the destroyed staging is freed at the end of the frame
        state.ResumeTiming();
    }
    view.onSlidePartialCloseBtnClick();
    game.host->RunFrame();
}
BENCHMARK(OneShowStep)->Unit(benchmark::kMicrosecond);

void SlotSaveWithoutWrite(benchmark::State& state) {
    Game& game = Shared();
    if (!game.panel) return state.SkipWithError("the studio did not open");
    for (int k = 0; k < 3; ++k) game.panel->onRoleCardBGBtnClick(k);
    StudioSlideView& view = game.panel->SlideView();
    for (auto _ : state) {
        const SweetHeartBaby staging = view.StageStaging(5);
        // Keeps the written bytes from being optimized away as an unused result.
        benchmark::DoNotOptimize(engine::NrbfWrite(*staging.ToNrbf()));
    }
}
BENCHMARK(SlotSaveWithoutWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
