// Save and read of a character and a scene record with ~30 nested objects: our MS-NRBF codec, then
// mono's binary formatter on the same bytes in the same run (through the C# peer program), and the
// ratio of the two. Goal: ours at least 50 times faster each way. Reads are the game's load path,
// bytes -> record class (the direct decoder), which is what mono's formatter does into its objects;
// the generic rows time the strict generic reader (bytes -> value graph, and on to the record), the
// path of streams the direct decoder does not know. The record save row times record -> graph ->
// bytes, the game's save path.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_record_reader.h"
#include "engine/store/nrbf_writer.h"
#include "state/save_records.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"

namespace {

using namespace engine;

// A character wearing 30 items, with every text set and the selection list filled.
std::shared_ptr<NrbfObject> BenchRole() {
    auto role = nrbf_test::SampleRole();
    std::vector<std::int32_t> dress;
    for (int i = 0; i < 30; ++i) dress.push_back(100000 + i * 7);
    role->Set("roleData", NrbfMakeList(dress));
    role->Set("selectData", NrbfMakeList(dress));
    role->Set("PoseName", "Idle");
    return role;
}

// A scene of 30 placed objects (characters, props, chat bubbles with texts and colours).
std::shared_ptr<NrbfObject> BenchRoom() {
    const auto& c = nrbf_test::Records();
    auto room = std::make_shared<NrbfObject>(c.room);
    room->Set("BGID", 30001);
    std::vector<NrbfValue> items;
    for (int i = 0; i < 30; ++i) {
        auto item = nrbf_test::SampleItem(i % 3, 30000 + i, i);
        if (i % 3 == 2) {
            item->Set("Text", "今天天气很好，我们去公园玩吧！" + std::to_string(i));
            item->Set("ColorString", "FF8800FF");
        }
        items.emplace_back(item);
    }
    room->Set("localRoomDataItems", NrbfMakeList(c.roomItems, std::move(items)));
    room->Set("SaveID", 3);
    return room;
}

void Write(benchmark::State& state, const std::shared_ptr<NrbfObject>& record) {
    for (auto _ : state) benchmark::DoNotOptimize(NrbfWrite(*record));
}
void ReadGraph(benchmark::State& state, const std::shared_ptr<NrbfObject>& record) {
    const std::string bytes = NrbfWrite(*record);
    for (auto _ : state) benchmark::DoNotOptimize(NrbfRead(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// Per-op nanoseconds of our codec for the comparison table: the best of five batches, as the C#
// program measures mono's.
template <class F>
double NanosPerOp(int count, F&& f) {
    for (int i = 0; i < count / 10; ++i) f();
    const int batch = std::max(1, count / 5);
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i) f();
        best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / batch);
    }
    return best;
}

template <class R>
R AsRecord(const std::shared_ptr<NrbfObject>& graph) {
    std::string error;
    auto record = R::FromNrbf(*graph, &error);
    if (!record) std::abort();
    return *record;
}

template <class R>
void SaveRecord(benchmark::State& state, const std::shared_ptr<NrbfObject>& graph) {
    const R record = AsRecord<R>(graph);
    for (auto _ : state) benchmark::DoNotOptimize(NrbfWrite(*record.ToNrbf()));
}
// The game's load path: bytes -> record.
template <class R>
void LoadRecord(benchmark::State& state, const std::shared_ptr<NrbfObject>& graph) {
    const std::string bytes = NrbfWrite(*graph);
    if (!NrbfDecodeRecord<R>(bytes)) std::abort(); // the direct decoder must take the bench's streams
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(NrbfReadRecordAs<R>(bytes, &error));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
// The generic path: bytes -> graph -> record.
template <class R>
void LoadRecordGeneric(benchmark::State& state, const std::shared_ptr<NrbfObject>& graph) {
    const std::string bytes = NrbfWrite(*graph);
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(R::FromNrbf(*NrbfRead(bytes).root, &error));
}

template <class R>
void CompareWithMono(const char* name, const std::shared_ptr<NrbfObject>& record) {
    const std::string bytes = NrbfWrite(*record);
    const auto path = std::filesystem::temp_directory_path() / (std::string("dressup-nrbf-bench-") + name + ".data");
    std::ofstream(path, std::ios::binary) << bytes;
    const int count = 20000;
    const double ourWrite = NanosPerOp(count, [&] { benchmark::DoNotOptimize(NrbfWrite(*record)); });
    std::string error;
    if (!NrbfDecodeRecord<R>(bytes)) std::abort();
    const double ourRead = NanosPerOp(count, [&] { benchmark::DoNotOptimize(NrbfReadRecordAs<R>(bytes, &error)); });
    const double graphRead = NanosPerOp(count, [&] { benchmark::DoNotOptimize(NrbfRead(bytes)); });
    const R asRecord = AsRecord<R>(record);
    const double recordWrite = NanosPerOp(count, [&] { benchmark::DoNotOptimize(NrbfWrite(*asRecord.ToNrbf())); });
    const double genericRead = NanosPerOp(count, [&] { benchmark::DoNotOptimize(R::FromNrbf(*NrbfRead(bytes).root, &error)); });
    const auto run = nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, {"bench", std::to_string(count), path.string()}, 240);
    std::filesystem::remove(path);
    if (run.exitCode != 0) {
        std::printf("%s: mono's formatter could not run (%s)\n", name, run.error.c_str());
        return;
    }
    const auto mono = nlohmann::json::parse(run.output);
    const double monoWrite = mono.at("write_ns").get<double>();
    const double monoRead = mono.at("read_ns").get<double>();
    std::printf("%-14s %5zu bytes | write: ours %8.0f ns, mono %8.0f ns, %5.1fx | read:  ours %8.0f ns, mono %8.0f ns, %5.1fx\n",
                name, bytes.size(), ourWrite, monoWrite, monoWrite / ourWrite, ourRead, monoRead, monoRead / ourRead);
    std::printf("%-14s  as a record | save:  ours %8.0f ns, %28.1fx | generic graph read %8.0f ns, %5.1fx; and to the record %8.0f ns, %5.1fx\n",
                name, recordWrite, monoWrite / recordWrite, graphRead, monoRead / graphRead, genericRead, monoRead / genericRead);
}

} // namespace

BENCHMARK_CAPTURE(Write, LocalRoleData, BenchRole());
BENCHMARK_CAPTURE(ReadGraph, LocalRoleData, BenchRole());
BENCHMARK_CAPTURE(Write, LocalRoomData, BenchRoom());
BENCHMARK_CAPTURE(ReadGraph, LocalRoomData, BenchRoom());

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("SaveRecord/LocalRoleData", SaveRecord<LocalRoleData>, BenchRole());
    benchmark::RegisterBenchmark("LoadRecord/LocalRoleData", LoadRecord<LocalRoleData>, BenchRole());
    benchmark::RegisterBenchmark("LoadRecordGeneric/LocalRoleData", LoadRecordGeneric<LocalRoleData>, BenchRole());
    benchmark::RegisterBenchmark("SaveRecord/LocalRoomData", SaveRecord<LocalRoomData>, BenchRoom());
    benchmark::RegisterBenchmark("LoadRecord/LocalRoomData", LoadRecord<LocalRoomData>, BenchRoom());
    benchmark::RegisterBenchmark("LoadRecordGeneric/LocalRoomData", LoadRecordGeneric<LocalRoomData>, BenchRoom());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // For profiling our side alone.
    if (std::getenv("DRESSUP_BENCH_WITHOUT_MONO")) return 0;
    std::printf("\nAgainst mono's binary formatter, same records, same run (goal: 50x each way):\n");
    CompareWithMono<LocalRoleData>("LocalRoleData", BenchRole());
    CompareWithMono<LocalRoomData>("LocalRoomData", BenchRoom());
    return 0;
}
