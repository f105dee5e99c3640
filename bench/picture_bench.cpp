// Loading outside pictures: a 4000x3000 photo as PNG and as JPEG, and the refusal of a file whose
// header claims 100000x100000 pixels (which must cost nothing like a decode).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/render/picture_loader.h"
#include "tests/support/test_pictures.h"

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
BENCHMARK_MAIN();
