// Start of `dressup --headless` to its first scripted frame, as a whole process: exec, options,
// data folder, settings, preferences, offscreen renderer, fonts, the start-up frame, then a script
// that quits at once, and the exit. Each iteration starts a fresh process on an existing data
// folder (the common case); StartupFreshDataFolder also creates the folder and the preferences.
// Title600Frames runs 600 frames of the title screen without a shot (ten seconds of game time),
// Title600FramesAndAShot the same with a shot at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("dressup-startup-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        std::ofstream(path / "quit.txt") << "quit\n";
        std::ofstream(path / "frames.txt") << "frames 600\n";
        std::ofstream(path / "frames_shot.txt") << "frames 600\nshot last.png\n";
        return path;
    }();
    return folder;
}

int RunOnce(const std::filesystem::path& dataDir, const char* script = "quit.txt") {
    std::vector<std::string> args{DRESSUP_PROGRAM, "--headless", "--data-dir", dataDir.string(), "--seed", "1",
                                  "--script", (Folder() / script).string()};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Startup(benchmark::State& state) {
    const auto dataDir = Folder() / "data";
    if (RunOnce(dataDir) != 0) state.SkipWithError("dressup did not exit 0");
    for (auto _ : state) {
        if (RunOnce(dataDir) != 0) state.SkipWithError("dressup did not exit 0");
    }
}
BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void StartupFreshDataFolder(benchmark::State& state) {
    int run = 0;
    for (auto _ : state) {
        const auto dataDir = Folder() / ("fresh-" + std::to_string(run++));
        if (RunOnce(dataDir) != 0) state.SkipWithError("dressup did not exit 0");
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
    }
}
BENCHMARK(StartupFreshDataFolder)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void RunScript(benchmark::State& state, const char* script) {
    const auto dataDir = Folder() / "data";
    if (RunOnce(dataDir) != 0) state.SkipWithError("dressup did not exit 0");
    for (auto _ : state) {
        if (RunOnce(dataDir, script) != 0) state.SkipWithError("dressup did not exit 0");
    }
}

void Title600Frames(benchmark::State& state) { RunScript(state, "frames.txt"); }
BENCHMARK(Title600Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void Title600FramesAndAShot(benchmark::State& state) { RunScript(state, "frames_shot.txt"); }
BENCHMARK(Title600FramesAndAShot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
