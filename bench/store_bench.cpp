// Preferences set and get per key (goal: a write-through set under 20 us) and a value store save of
// a 100-entry dictionary, encrypted (goal: under 2 ms). Files go to a fresh folder under $TMPDIR.
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Times the preferences and the value store on real files. Each benchmark that touches the disk
// makes its own BenchFolder first and the store on it second, so the store is destroyed before the
// folder is deleted. Filling the store and the first save happen ahead of the loop, which leaves
// only the repeated operation in the result. Key derivation has a benchmark of its own, since the
// save benchmark keeps it out of its loop.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-bench-XXXXXX").string();
        // mkdtemp writes the final name into the pattern itself, hence the mutable string; on
        // failure it returns null and the path stays empty.
        if (char* made = ::mkdtemp(pattern.data())) m_path = made;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The error code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i));
    return keys;
}

void PreferencesSetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::Preferences prefs(folder.Path());
    const auto keys = Keys(100);
    std::size_t i = 0;
    for (auto _ : state) {
        // The value grows with i, so a key never gets the number it already holds: key_5 is set to
        // 5, then 105, then 205.
        bool stored = prefs.SetInt(keys[i % keys.size()], static_cast<int>(i));
        benchmark::DoNotOptimize(stored);
        ++i;
    }
}
BENCHMARK(PreferencesSetInt);

void PreferencesSetString(benchmark::State& state) {
    BenchFolder folder;
    engine::Preferences prefs(folder.Path());
    const auto keys = Keys(100);
    std::string list = "3,17,3,25,40,41,42,43,44,45";
    std::size_t i = 0;
    for (auto _ : state) {
        // Unlike the integer case, the text is the same each time, so after the first 100 passes
        // every set repeats the stored value.
        bool stored = prefs.SetString(keys[i % keys.size()], list);
        benchmark::DoNotOptimize(stored);
        ++i;
    }
}
BENCHMARK(PreferencesSetString);

void PreferencesGetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::Preferences prefs(folder.Path());
    const auto keys = Keys(100);
    // All keys are set before the timing, so the reads look up existing entries and not the -1
    // fallback.
    for (std::size_t k = 0; k < keys.size(); ++k) prefs.SetInt(keys[k], static_cast<int>(k));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs.GetInt(keys[i % keys.size()], -1));
        ++i;
    }
}
BENCHMARK(PreferencesGetInt);

// Builds entries whose fields vary with the ID, so they are not copies of one another: ID 15 is
// unlocked and new, with unlockType 3 and price 115.
engine::ValueJson Dictionary(int entries) {
    engine::ValueJson dictionary = engine::ValueJson::object();
    for (int id = 1; id <= entries; ++id)
        dictionary[std::to_string(id)] = {
            {"ID", id}, {"name", "pose_" + std::to_string(id)}, {"isUnlock", id % 3 == 0}, {"isNew", id % 5 == 0},
            {"unlockType", id % 4}, {"price", 100 + id}};
    return dictionary;
}

void ValueStoreSaveDictionary(benchmark::State& state) {
    BenchFolder folder;
    engine::ValueStore store(folder.Path(), "bench-password");
    // The argument picks the variant: 1 encrypts the timed entry and 0 stores it plain. The other
    // key in the file is encrypted in both.
    const bool encrypted = state.range(0) != 0;
    const auto settings = encrypted ? store.EncryptedSettings() : engine::ValueStoreSettings::Plain();
    engine::ValueJson dictionary = Dictionary(100);
    store.Save("FaceDataDictKey", Dictionary(30), store.EncryptedSettings()); // another key in the file
    store.Save("PoseDataDictKey", dictionary, settings);                      // derives the key once
    int flip = 0;
    for (auto _ : state) {
        // Entry 1 starts with false and the first pass stores false again; from the second pass on
        // the value alternates, so each save differs from the one before.
        dictionary["1"]["isNew"] = (++flip % 2) == 0;
        auto result = store.Save("PoseDataDictKey", dictionary, settings);
        if (!result) state.SkipWithError(result.error.c_str());
    }
    state.SetLabel(encrypted ? "encrypted" : "plain");
}
BENCHMARK(ValueStoreSaveDictionary)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void ValueStoreLoadDictionary(benchmark::State& state) {
    BenchFolder folder;
    engine::ValueStore store(folder.Path(), "bench-password");
    store.Save("PoseDataDictKey", Dictionary(100), store.EncryptedSettings());
    for (auto _ : state) {
        auto result = store.Load("PoseDataDictKey", store.EncryptedSettings());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ValueStoreLoadDictionary)->Unit(benchmark::kMicrosecond);

void ValueStoreKeyDerivation(benchmark::State& state) {
    for (auto _ : state) {
        auto key = engine::value_crypto::DeriveKey("bench-password", std::string(16, 's'),
                                                   engine::ValueStoreDocument::DefaultIterations);
        benchmark::DoNotOptimize(key);
    }
}
// The count is fixed at five, so the library does not search for an iteration count.
BENCHMARK(ValueStoreKeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
