// Event bus broadcasts and the start-up table loads of the framework.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "framework/tables/common_data.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/tables/language_manager.h"
#include "tests/support/fake_preferences.h"
#include "framework/platform/services.h"

namespace {

// Measures event broadcasts to ten listeners, with and without an argument, and a complete reload
// of the start-up tables. The listeners are Counter objects on the benchmark's stack, while the
// event bus and the services are shared by the whole process. Each benchmark therefore registers
// what it needs, runs its loop and unregisters before its locals go out of scope.
struct Counter {
    // Wider than the int it adds up: the sum of 1, 2, 3 and so on passes the int range at the
    // 65,536th broadcast.
    long long total = 0;
    void OnGold(int value) { total += value; }
    void OnNone() { ++total; }
};

void BM_BroadcastIntToTenListeners(benchmark::State& state) {
    WQ::EventCenter::Clear();
    Counter counters[10];
    for (Counter& counter : counters) WQ::EventCenter::AddListener<EventType::OnGoldChange>(WQ::Bind(&counter, &Counter::OnGold));
    int value = 0;
    for (auto _ : state) WQ::EventCenter::Broadcast<EventType::OnGoldChange>(++value);
    benchmark::DoNotOptimize(counters[9].total);
    // The bus still holds bindings to the local counters, so it is emptied before they are
    // destroyed.
    WQ::EventCenter::Clear();
}
BENCHMARK(BM_BroadcastIntToTenListeners);

void BM_BroadcastWithoutArgumentsToTenOwnedListeners(benchmark::State& state) {
    WQ::EventCenter::Clear();
    Counter counters[10];
    // Declared after the counters and so destroyed before them; it must stay alive through the
    // loop, because the listeners are bound to its reference.
    engine::Lifetime owner;
    for (Counter& counter : counters) {
        WQ::EventCenter::AddListener<EventType::GuideOver>(WQ::Bind(&counter, &Counter::OnNone, owner.Ref()));
    }
    for (auto _ : state) WQ::EventCenter::Broadcast<EventType::GuideOver>();
    benchmark::DoNotOptimize(counters[9].total);
    WQ::EventCenter::Clear();
}
BENCHMARK(BM_BroadcastWithoutArgumentsToTenOwnedListeners);

// What start-up reads: the language list, the global parameters, the house ads and the language's
// text table, from the resource folder.
void BM_LoadFrameworkTablesAndLanguage(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    test_support::FakePreferences preferences;
    WQ::Services::SetPreferences(&preferences);
    WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
    // A fixed answer keeps the language choice independent of the machine.
    WQ::Services::SetSystemLanguage([] { return 40; });
    for (auto _ : state) {
        // Dropping both instances makes each pass load from the start instead of finding tables
        // already filled.
        WQ::CommonData::SetInstance(nullptr);
        WQ::LanguageManager::SetInstance(nullptr);
        WQ::CommonData::Instance().InitCommonTable();
        WQ::LanguageManager::Instance().Init();
        benchmark::DoNotOptimize(WQ::CommonData::Instance().LanguageData.size());
    }
    // Runs while the local preferences object, which the services point to, still exists.
    WQ::Services::Reset();
}
BENCHMARK(BM_LoadFrameworkTablesAndLanguage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
