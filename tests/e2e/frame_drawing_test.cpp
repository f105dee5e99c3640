// Headless runs draw a frame only when something reads its pixels: a script without shots never
// draws, yet ends in the same state, with the same files and the same last picture, as one that
// takes a shot every ten frames.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/game_host.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

// A player's first minute, in steps of ten frames: the title screen, the repair question asked
// and declined, the game started.
std::vector<std::string> Steps() {
    std::vector<std::string> steps = {"frames 10", "frames 10", "tap StartPanel/BG/ClearAllDataBtn\nframes 8",
                                      "tap RepairAskPanel/BG/NoButton\nframes 8", "tap StartPanel/BG/StartButton\nframes 8"};
    for (int i = 0; i < 6; ++i) steps.push_back("frames 10");
    return steps;
}

// The SDK stand-ins' records carry a fresh device id and real time on every run, and some of their
// answers (attribution data, ad callbacks) arrive after real delays, so a slower run sees more of
// them: they are only checked to be there in both runs.
bool IsSdkRecord(const std::string& name) {
    return name.ends_with(".jsonl") || name == "analytics_distinct_id";
}

std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (name.starts_with("shots/")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// One run of the steps, with or without a shot after each; the game is gone when this returns
// (the game's singletons allow one running game at a time).
struct ScriptedRun {
    int64_t drawnBeforeLastShot = -1;
    int64_t drawnInAll = -1;
    int64_t frames = -1;
    std::map<std::string, std::string> files;
};

void Play(bool shotEveryStep, ScriptedRun& run) {
    {
        TempFolder folder;
        ProgramOptions options = HeadlessOptions(folder / "data", 11);
        options.clock = engine::DateTime{2026, 5, 2, 9, 30, 0};
        // The simulated ad network answers in real time, so a run that draws (slower) would see more
        // of its answers; the debug ad provider keeps both runs on game time alone.
        options.debug = true;
        GameHostError error;
        std::unique_ptr<GameHost> host = GameHost::Create(options, error);
        ASSERT_NE(host, nullptr) << error.message;
        std::string script;
        int step = 0;
        for (const std::string& line : Steps()) {
            script += line + "\n";
            if (shotEveryStep) script += "shot shots/" + std::to_string(step++) + ".png\n";
        }
        script += "dump end.json\n";
        const ScriptOutcome outcome = host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
        run.drawnBeforeLastShot = host->RenderedFrames();
        ASSERT_EQ(host->RunScriptText("shot last.png\n").exitCode, 0);
        run.drawnInAll = host->RenderedFrames();
        run.frames = host->GetClock().FrameCount();
        host.reset();
        run.files = FilesUnder(folder / "data");
    }
}

TEST(FrameDrawingE2E, AScriptWithoutShotsDrawsNothingAndEndsAsOneWithShots) {
    ScriptedRun plain;
    ScriptedRun shooting;
    ASSERT_NO_FATAL_FAILURE(Play(false, plain));
    ASSERT_NO_FATAL_FAILURE(Play(true, shooting));

    EXPECT_EQ(plain.drawnBeforeLastShot, 0) << "no frame was looked at, none was drawn";
    EXPECT_EQ(plain.drawnInAll, 1);
    EXPECT_EQ(shooting.drawnBeforeLastShot, static_cast<int64_t>(Steps().size())) << "one drawing per shot";
    EXPECT_EQ(plain.frames, shooting.frames);

    // The same panels, nodes, texts, rectangles and preferences (the dump), the same files, the
    // same last picture.
    ASSERT_TRUE(plain.files.contains("end.json"));
    ASSERT_TRUE(plain.files.contains("last.png"));
    for (const auto& [name, bytes] : plain.files) {
        ASSERT_TRUE(shooting.files.contains(name)) << name;
        const std::string& other = shooting.files.at(name);
        if (IsSdkRecord(name))
            EXPECT_EQ(other.empty(), bytes.empty()) << name;
        else
            EXPECT_TRUE(other == bytes) << name << " differs";
    }
    EXPECT_EQ(plain.files.size(), shooting.files.size());
}

} // namespace
