// Loading outside pictures: a 4000x3000 photo as PNG and as JPEG, and the refusal of a file whose
// header claims 100000x100000 pixels (which must cost nothing like a decode). Outside the sanitizer
// builds every malloc of the process is counted, so the results also show the peak heap use of one
// iteration (max_bytes_used) and its allocations, the decoders' own included.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <filesystem>
#include <unistd.h>

#include "engine/render/picture_loader.h"
#include "tests/support/test_pictures.h"

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* pointer, size_t size);
extern "C" void __libc_free(void* pointer);

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_live{0}, g_peak{0}, g_allocs{0};

void Allocated(void* pointer) {
    if (!pointer || !g_counting.load(std::memory_order_relaxed)) return;
    const int64_t live = g_live += static_cast<int64_t>(malloc_usable_size(pointer));
    ++g_allocs;
    int64_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {}
}

void Freed(void* pointer) {
    if (pointer && g_counting.load(std::memory_order_relaxed)) g_live -= static_cast<int64_t>(malloc_usable_size(pointer));
}

// Peak heap bytes between Start and Stop, counted from zero at Start.
class HeapCounter : public benchmark::MemoryManager {
public:
    void Start() override {
        g_live = 0;
        g_peak = 0;
        g_allocs = 0;
        g_counting = true;
    }
    void Stop(Result& result) override {
        g_counting = false;
        result.num_allocs = g_allocs;
        result.max_bytes_used = g_peak;
    }
    void Stop(Result* result) override { Stop(*result); } // what this library version calls abstract
};

} // namespace

extern "C" void* malloc(size_t size) {
    void* pointer = __libc_malloc(size);
    Allocated(pointer);
    return pointer;
}
extern "C" void* calloc(size_t count, size_t size) {
    void* pointer = __libc_calloc(count, size);
    Allocated(pointer);
    return pointer;
}
extern "C" void* realloc(void* pointer, size_t size) {
    Freed(pointer);
    void* moved = __libc_realloc(pointer, size);
    Allocated(moved ? moved : (size ? pointer : nullptr));
    return moved;
}
extern "C" void free(void* pointer) {
    Freed(pointer);
    __libc_free(pointer);
}
#endif

namespace {

std::filesystem::path Fixture(const std::string& name, const std::vector<uint8_t>& bytes) {
    const auto folder = std::filesystem::temp_directory_path() / ("dressup-picture-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return test_support::WriteBytes(folder / name, bytes);
}

void Load(benchmark::State& state, const std::filesystem::path& file, bool expectLoaded) {
    for (auto _ : state) {
        engine::PictureLoad load = engine::LoadPicture(file);
        if (static_cast<bool>(load) != expectLoaded) state.SkipWithError(load.reason.c_str());
        benchmark::DoNotOptimize(load.image.pixels.data());
    }
}

void BM_LoadPng4000x3000(benchmark::State& state) {
    static const auto file = Fixture("photo.png", test_support::PngBytes(4000, 3000));
    Load(state, file, true);
}
BENCHMARK(BM_LoadPng4000x3000)->Unit(benchmark::kMillisecond);

void BM_LoadJpeg4000x3000(benchmark::State& state) {
    static const auto file = Fixture("photo.jpg", test_support::JpegBytes(4000, 3000));
    Load(state, file, true);
}
BENCHMARK(BM_LoadJpeg4000x3000)->Unit(benchmark::kMillisecond);

void BM_RefuseHugeHeader(benchmark::State& state) {
    static const auto file = Fixture("huge.png", test_support::PngHeader(100000, 100000));
    Load(state, file, false);
}
BENCHMARK(BM_RefuseHugeHeader)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
#if !defined(__SANITIZE_ADDRESS__)
    static HeapCounter heap;
    benchmark::RegisterMemoryManager(&heap);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
