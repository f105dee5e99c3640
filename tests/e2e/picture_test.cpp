// The game's screens drawn headless at the desktop size equal the reference pictures kept in
// fixtures/pictures within a small per-channel tolerance: drawing may get faster, never different.
#include <gtest/gtest.h>

#include <fstream>

#include "app/game_host.h"
#include "engine/render/renderer.h"
#include "temp_folder.h"
#include "tests/support/reference_picture.h"

namespace {

constexpr int kTolerance = 3;

struct Screen {
    const char* reference;
    const char* script;
};

TEST(PictureE2E, ScreensMatchTheirReferencePictures) {
    const Screen screens[] = {
        {"title_1920x1080.png", "frames 3\n"},
        {"repair_ask_1920x1080.png", "frames 2\ntap StartPanel/BG/ClearAllDataBtn\nframes 30\n"},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.reference);
        TempFolder folder;
        ProgramOptions options;
        options.dataDir = folder / "data";
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        options.seed = 5;
        options.clock = engine::DateTime{2026, 3, 14, 10, 0, 0};
        // The ad stand-in's banner arrives in real time, so whether it is in a shot depends on the
        // machine's speed: the references are drawn without one.
        std::ofstream(folder / "settings.json") << R"({"ads": {"banner": {"fillRate": 0.0}}})";
        options.settingsPath = folder / "settings.json";
        GameHostError error;
        std::unique_ptr<GameHost> host = GameHost::Create(options, error);
        ASSERT_NE(host, nullptr) << error.message;
        ScriptOutcome outcome = host->RunScriptText(std::string(screen.script) + "shot last.png\n");
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
        const std::vector<uint8_t> pixels = host->GetRenderer().ReadPixels();
        const test::PictureDifference difference = test::CompareWithReference(
            pixels, 1920, 1080, std::filesystem::path(DRESSUP_TEST_DIR) / "e2e/fixtures/pictures" / screen.reference,
            kTolerance);
        ASSERT_TRUE(difference.loaded) << difference.problem;
        EXPECT_EQ(difference.differingPixels, 0) << difference.Describe();
    }
}

} // namespace
