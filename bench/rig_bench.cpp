// Building a saved character that wears one item of every dress category (goal: under 1 ms), with
// the skeleton data already cached as it is after the first character of a run. Reads the tables
// from the resources and the art from the packaged data folder (RIG_BENCH_PACKAGED_DIR overrides it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/main_loop.h"
#include "engine/ui/node.h"
#include "framework/platform/services.h"
#include "state/equip_types.h"
#include "state/maker_common_data.h"
#include "state/rig/bundle_skeleton_lookup.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

struct World {
    engine::MainLoop loop;
    std::unique_ptr<engine::Node> root = std::make_unique<engine::Node>("Root");
    LocalRoleData record;
    std::string error;
    int worn = 0;
};

// Loads the catalogue and picks the first listed item of each category (Body as the skin colour).
World& Setup() {
    static World s_world;
    static bool s_ready = false;
    if (s_ready) return s_world;
    s_ready = true;
    const char* overrideDir = std::getenv("RIG_BENCH_PACKAGED_DIR");
    const std::string packaged = overrideDir ? overrideDir : DRESSUP_PACKAGED_DIR;
    WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
    StateServices::SetStreamingAssetsPath(packaged);
    RigServices::SetSkeletonDataLookup(BundleSkeletonLookup(packaged, nullptr));
    RigServices::SetRoutines(&s_world.loop.GetRoutines());
    MakerCommonData& catalogue = MakerCommonData::Instance();
    try {
        catalogue.Init();
    } catch (const std::exception& e) {
        s_world.error = std::string("catalogue: ") + e.what();
        return s_world;
    }
    std::vector<int>& ids = s_world.record.RoleDataIDList();
    for (int category = static_cast<int>(BigEquipType::Body); category <= static_cast<int>(BigEquipType::Neck);
         ++category) {
        for (const auto& [id, row] : catalogue.DressTableData) {
            if (static_cast<int>(row.BigEquipTypeID) != category) continue;
            if (row.BigEquipTypeID == BigEquipType::Body) {
                ids.push_back(id);
                const auto colour = catalogue.BodyColor.find(row.colorId);
                if (colour != catalogue.BodyColor.end()) s_world.record.BodyColor = colour->second.colorLabel;
                break;
            }
            if (!catalogue.SpineJsonDataDict.count(std::to_string(id))) continue;
            ids.push_back(id);
            ++s_world.worn;
            break;
        }
    }
    s_world.record.HairColor = "8A5A44";
    // The first character loads and caches every skeleton.
    std::shared_ptr<SpineItem> first = LocalDataManager::Instance().CreateRoleInstance(s_world.record, s_world.root.get());
    if (!first->_Skeleton()) s_world.error = "no base skeleton \"10001\" in " + packaged;
    else if (static_cast<int>(first->SaveData.Count()) != s_world.worn) s_world.error = "not every item was worn";
    first->SceneObject()->Destroy();
    s_world.root->FlushDestroyed();
    return s_world;
}

void BuildRoleFromRecord(benchmark::State& state) {
    World& world = Setup();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<SpineItem> role = LocalDataManager::Instance().CreateRoleInstance(world.record, world.root.get());
        benchmark::DoNotOptimize(role.get());
        state.PauseTiming();
        role->SceneObject()->Destroy();
        role.reset();
        world.loop.GetRoutines().CancelAll();
        world.root->FlushDestroyed();
        state.ResumeTiming();
    }
    state.counters["items"] = world.worn;
}
BENCHMARK(BuildRoleFromRecord)->Unit(benchmark::kMicrosecond);

// The same, with the frame that runs its clash checks and the scene object's destruction.
void BuildRoleWithClashFrame(benchmark::State& state) {
    World& world = Setup();
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<SpineItem> role = LocalDataManager::Instance().CreateRoleInstance(world.record, world.root.get());
        world.loop.RunFrame();
        role->SceneObject()->Destroy();
        world.root->FlushDestroyed();
    }
    state.counters["items"] = world.worn;
}
BENCHMARK(BuildRoleWithClashFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
