// The home scene's save in a whole headless game: 20 placed characters and a selected 30-object
// scene written to "MakerSave0.data" and the scene's file, and the same without the disk writes
// (records and encoding only).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/store/nrbf_writer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_card_host.h"
#include "home/maker_card_support.h"
#include "home/maker_scene.h"
#include "stage/room_move_item.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

// Builds a populated home scene once and times saving it, with and without the disk. BenchHost
// stands in for the home screen: it supplies the nodes, the selected card and the role ids, and
// answers panel, toast and preview requests without doing anything. Home starts the game, places
// the characters, then selects a scene card so that its objects join them. Both benchmarks share
// that one Home and skip with an error unless it reached its full object count.
class BenchHost final : public MakerCardHost {
public:
    engine::Node* RoleContent() override { return content; }
    engine::Image* Background() override { return background; }
    int ScreenPixelWidth() const override { return 1920; }
    MakerBGGridItem* CurrentSelectBGGrid() override { return selected.Get(); }
    void SetCurrentSelectBGGrid(MakerBGGridItem* card) override { selected = MakerBGGridItemRef(card); }
    // Hands out 0, 1, 2 and so on, so no two callers get the same id.
    int TakeSceneRoleID() override { return sceneRoleId++; }
    void RegisterCardPreview(int, engine::Node&) override {}
    // Needs the scene pointer, which Home sets right after constructing the scene.
    void Save() override { scene->Save(); }
    void CloseHome() override {}
    // Reports success although nothing opens, so a caller carries on as if the panel were there.
    bool OpenPanel(std::string_view, WQ::PanelPara) override { return true; }
    void ClosePanel(std::string_view) override {}
    void ShowToast(int) override {}
    engine::Routines* LauncherRoutines() override { return nullptr; }
    engine::TweenManager* Tweens() override { return nullptr; }

    engine::Node* content = nullptr;
    engine::Image* background = nullptr;
    MakerBGGridItemRef selected;
    int sceneRoleId = 0;
    MakerScene* scene = nullptr;
};

// An early return from the constructor leaves ready false, which is how the benchmarks learn that
// a step failed.
struct Home {
    Home() {
        data = std::filesystem::temp_directory_path() / ("dressup-home-bench-" + std::to_string(getpid()));
        ProgramOptions options = BenchOptions(data);
        GameHostError error;
        game = GameHost::Create(options, error);
        if (!game) return;
        game->RunScriptText("frames 3");
        engine::Node& canvas = WQ::PanelController::Engine().ui->GetCanvas(engine::CanvasLayer::Canvas);
        host.background = canvas.CreateChild("BG")->AddComponent<engine::Image>();
        host.content = canvas.CreateChild("Role");
        host.content->SetSizeDelta({1920, 1080});
        scene = std::make_unique<MakerScene>(host);
        // The scene is constructed with the host and the host points back to the scene, so this
        // link can only be made afterwards.
        host.scene = scene.get();

        // The folders are made before the two records are saved into them.
        std::filesystem::create_directories(data / "BodySave");
        std::filesystem::create_directories(data / "RoomSave");
        LocalRoleData role;
        role.SaveID = 1;
        role.RoleDataIDList() = {20001, 130001};
        WQ::LocalDataManager::SaveData(role, "BodySave/BodySave");
        for (int i = 0; i < 20; ++i) {
            RoomMoveItem* item = MakerScene::PlaceCharacter(host, role);
            if (!item) return;
            // Spreads the characters from x = -900 to 810 in steps of 90, at five heights from
            // -100 to -60.
            item->GetNode().SetAnchoredPosition({-900.f + 90 * i, -100.f + 10 * (i % 5)});
        }
        LocalRoomData room;
        room.SaveID = 1;
        room.BGID = 20016;
        for (int i = 0; i < 30; ++i) {
            LocalRoomDataItem record;
            // Kinds run from 1 to 21 and then start over, so 30 objects cover every kind and
            // repeat 1 to 9.
            const int kind = 1 + i % 21;
            record.type = static_cast<RoomMoveType>(kind);
            // Kinds up to 19 get an id from their own block of 100, with three variants in turn: i
            // = 4 gives kind 5 and 700000 + 500 + 1 + 1 = 700502. Kinds 20 and 21 use one fixed id
            // each.
            record.ID = kind <= 19 ? 700000 + kind * 100 + 1 + i % 3 : (kind == 20 ? 702001 : 702101);
            record.posX = -800.f + 55 * i;
            record.posY = -300.f + 20 * (i % 10);
            record.scale = 1;
            record.isTurn = i % 2 == 0;
            // Only i = 19 is kind 20 and only i = 20 is kind 21, so the scene holds one object
            // with text and one with a colour string.
            if (kind == 20) record.Text = "Hello!";
            if (kind == 21) record.ColorString = "FF7FAAFF";
            room.localRoomDataItems.push_back(record);
        }
        WQ::LocalDataManager::SaveData(room, "RoomSave/RoomSave");
        engine::Node* cell = maker_cards::InstantiateCard(MakerBGGridItem::kTemplate, canvas);
        if (!cell) return;
        MakerBGGridItem::Create(*cell, room, false, host)->OnSelect();
        game->RunScriptText("frames 2");
        // 20 characters plus 30 scene objects. A smaller count means something was not created,
        // and timing it would understate the save.
        ready = scene->Objects().size() == 50;
    }
    // The scene goes first because it works on nodes of the game's canvas; the folder is deleted
    // last, once the game that uses it is gone.
    ~Home() {
        scene.reset();
        game.reset();
        std::filesystem::remove_all(data);
    }
    // Declared first, so it is destroyed last and captures the log through the whole start and
    // shutdown.
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> game;
    BenchHost host;
    std::unique_ptr<MakerScene> scene;
    bool ready = false;
};

// Built on first use and kept until exit, since the benchmark runner may call each function
// several times and the set-up is costly.
Home& Shared() {
    static Home home;
    return home;
}

// Every pass saves the same unchanged scene. The objects counter should read 50.
void HomeSave(benchmark::State& state) {
    Home& home = Shared();
    if (!home.ready) return state.SkipWithError("the home scene was not built");
    for (auto _ : state) home.scene->Save();
    state.counters["objects"] = static_cast<double>(home.scene->Objects().size());
}
BENCHMARK(HomeSave)->Unit(benchmark::kMicrosecond);

// What the save does short of the disk: collect, fill both records, encode both.
void HomeSaveWithoutDisk(benchmark::State& state) {
    Home& home = Shared();
    if (!home.ready) return state.SkipWithError("the home scene was not built");
    for (auto _ : state) {
        // One collected list feeds both records. The encoded results are handed to DoNotOptimize
        // because nothing else uses them.
        const std::vector<RoomMoveItem*> objects = home.scene->Objects();
        benchmark::DoNotOptimize(engine::NrbfWrite(*MakerScene::HomeRecord(objects).ToNrbf()));
        benchmark::DoNotOptimize(engine::NrbfWrite(*home.scene->SceneRecord(objects)->ToNrbf()));
    }
}
BENCHMARK(HomeSaveWithoutDisk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
