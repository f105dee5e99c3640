// The dress-up editor opened in a whole headless game (as the home screen opens it), then its hot
// paths: building and showing it to create a character, a tab switch rebinding the grid, 100 cells
// rebound, a wear tap, and a save with and without its disk write; the custom colour editor's
// opening and a track change (which tints the preview).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game_host.h"
#include "bench/bench_options.h"
#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "engine/store/nrbf_writer.h"
#include "framework/panels/panel_controller.h"
#include "home/custom_color_panel.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/ui_root.h"
#include "home/dress_circle_panel.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/dress_panel_new.h"
#include "home/dress_save.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

struct Editor {
    Editor() {
        data = std::filesystem::temp_directory_path() / ("dressup-editor-bench-" + std::to_string(getpid()));
        ProgramOptions options = BenchOptions(data);
        GameHostError error;
        host = GameHost::Create(options, error);
        if (!host) return;
        host->RunScriptText("frames 3");
        WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
        host->RunScriptText("wait 1.2");
        panel = WQ::PanelController::Instance().Find<DressPanelNew>();
        if (!panel)
            for (const auto& entry : quiet.Entries()) fprintf(stderr, "%s\n", entry.message.c_str());
    }
    ~Editor() {
        host.reset();
        std::filesystem::remove_all(data);
    }
    engine::LogCapture quiet;
    std::filesystem::path data;
    std::unique_ptr<GameHost> host;
    DressPanelNew* panel = nullptr;
};

Editor& Shared() {
    static Editor editor;
    return editor;
}

// Builds the screen and shows it to create a character, without the loading screen's wait (the
// panel controller has no routines for the call, so it opens at once) and without drawing; the
// close and the deferred destroys are not timed.
void BuildAndShowCreate(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    WQ::PanelController& panels = WQ::PanelController::Instance();
    StateServices::ValueStore("the bench")->Save("IsPlayedRoleTagAnim", 1); // the hint's routine stays off
    panels.Close(DressPanelNew::kTypeName);
    editor.host->RunFrame();
    const WQ::PanelEngine withRoutines = WQ::PanelController::Engine();
    WQ::PanelEngine immediate = withRoutines;
    immediate.routines = nullptr;
    for (auto _ : state) {
        WQ::PanelController::SetEngine(immediate);
        DressPanelNew* opened = panels.Open<DressPanelNew>({PanelOpenType::Create, {}});
        WQ::PanelController::SetEngine(withRoutines);
        state.PauseTiming();
        if (!opened || !SpineManager::Instance().DressRole) {
            state.SkipWithError("the editor did not open at once");
            break;
        }
        panels.Close(DressPanelNew::kTypeName);
        editor.host->RunFrame();
        state.ResumeTiming();
    }
    panels.Open<DressPanelNew>({PanelOpenType::Create, {}});
    editor.host->RunScriptText("wait 1.2");
    editor.panel = panels.Find<DressPanelNew>();
}
BENCHMARK(BuildAndShowCreate)->Unit(benchmark::kMillisecond);

void TabSwitch(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    bool hair = false;
    for (auto _ : state) {
        editor.panel->UpdateDressVertical(hair ? BigEquipType::FrontHair : BigEquipType::Shoes);
        hair = !hair;
    }
    state.counters["cells"] = static_cast<double>(DressDataNew::Instance().TargetDressItemList.size());
}
BENCHMARK(TabSwitch)->Unit(benchmark::kMicrosecond);

// Two categories given the same 100 entries in opposite orders: each switch rebinds 100 cells in
// place.
void Rebind100Cells(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    DressDataNew& data = DressDataNew::Instance();
    std::vector<DressItemData*> entries;
    for (auto& [category, group] : data.DressVerticalGroup)
        if (category != BigEquipType::Anim) entries.insert(entries.end(), group.begin(), group.end());
    if (entries.empty()) return state.SkipWithError("no entries in the catalogue");
    while (entries.size() < 100) entries.insert(entries.end(), entries.begin(), entries.end());
    entries.resize(100);
    const auto kept = data.DressVerticalGroup;
    data.DressVerticalGroup[BigEquipType::Neck] = entries;
    data.DressVerticalGroup[BigEquipType::Wing].assign(entries.rbegin(), entries.rend());
    editor.panel->UpdateDressVertical(BigEquipType::Neck);
    bool neck = false;
    for (auto _ : state) {
        editor.panel->UpdateDressVertical(neck ? BigEquipType::Neck : BigEquipType::Wing);
        neck = !neck;
    }
    state.counters["cells"] = static_cast<double>(data.TargetDressItemList.size());
    data.DressVerticalGroup = kept;
    editor.panel->UpdateDressVertical(BigEquipType::FrontHair);
}
BENCHMARK(Rebind100Cells)->Unit(benchmark::kMicrosecond);
void ColourEditorOpen(benchmark::State& state) {
    Editor& editor = Shared();
    CustomColorPanel* colours = CustomColorPanel::Instance();
    if (!editor.panel || !colours) return state.SkipWithError("the editor did not open");
    for (auto _ : state) {
        editor.panel->HairID();
        colours->Hide();
    }
}
BENCHMARK(ColourEditorOpen)->Unit(benchmark::kMicrosecond);

void ColourTrackChange(benchmark::State& state) {
    Editor& editor = Shared();
    CustomColorPanel* colours = CustomColorPanel::Instance();
    if (!editor.panel || !colours) return state.SkipWithError("the editor did not open");
    editor.panel->HairID();
    float hue = 0;
    for (auto _ : state) {
        colours->ColorRChange(hue);
        hue = hue > 0.9f ? 0 : hue + 0.01f;
    }
    colours->Hide();
}
BENCHMARK(ColourTrackChange)->Unit(benchmark::kMicrosecond);

void WearTap(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    DressItemData* first = DressDataNew::Instance().Find(130002);
    DressItemData* second = DressDataNew::Instance().Find(130001);
    if (!first || !second) return state.SkipWithError("no shoes in the catalogue");
    bool flip = false;
    for (auto _ : state) {
        DressItemMgr::Instance().OnClickDressItem(flip ? *first : *second);
        flip = !flip;
        // A frame between taps, as in play: the clash checks a wear starts run there.
        state.PauseTiming();
        editor.host->RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(WearTap)->Unit(benchmark::kMicrosecond);

void SaveWithoutDisk(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    SpineItem& role = *SpineManager::Instance().DressRole;
    LocalRoleData record;
    for (auto _ : state) {
        record.SelectData() = DressRoleSaver::SelectionIds();
        record.RoleDataIDList() = role.SaveData.Keys();
        record.HairColor = role.HairColorID();
        record.BodyColor = role.BodyColorID();
        benchmark::DoNotOptimize(engine::NrbfWrite(*record.ToNrbf()));
    }
}
BENCHMARK(SaveWithoutDisk)->Unit(benchmark::kMicrosecond);

void WholeSave(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    SpineItem& role = *SpineManager::Instance().DressRole;
    LocalRoleData record;
    DressSaveState saveState;
    for (auto _ : state)
        benchmark::DoNotOptimize(DressRoleSaver::SaveBody(record, PanelOpenType::Create, 0, saveState, role));
}
BENCHMARK(WholeSave)->Unit(benchmark::kMicrosecond);

// One frame of the celebration's screen at its ring (thumbnails bobbing, the star burst kept alive):
// the UI update (particles, clips, the character's skeleton) and the layout. Runs last: it saves.
void CelebrationFrame(benchmark::State& state) {
    Editor& editor = Shared();
    if (!editor.panel) return state.SkipWithError("the editor did not open");
    static bool celebrating = false; // the runner calls this more than once: save once
    if (!celebrating) {
        for (int id : {70002, 150002}) DressItemMgr::Instance().OnClickDressItem(*DressDataNew::Instance().Find(id));
        editor.panel->Save();
        editor.host->RunScriptText("wait 1.2");
        celebrating = true;
    }
    DressCirclePanel* circle = DressCirclePanel::Instance();
    if (!circle || circle->list_CircleItem.empty()) return state.SkipWithError("no ring");
    auto* stars = circle->GetParts().fx_star->GetComponent<engine::ParticleSystem>();
    engine::UiRoot& ui = editor.host->Ui();
    size_t particles = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!stars->IsAlive()) stars->Restart();
        ui.Update(1.0f / 60);
        ui.Layout();
        particles += stars->Particles().size();
        ++frames;
    }
    state.counters["items"] = static_cast<double>(circle->list_CircleItem.size());
    state.counters["particles"] = frames ? static_cast<double>(particles) / static_cast<double>(frames) : 0;
}
BENCHMARK(CelebrationFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
