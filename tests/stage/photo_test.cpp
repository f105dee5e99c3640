// The capture path: frame patterns and maths, frame pixels, PNG bytes, photo names and folder, and
// a capture exported as a file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/device/photo_folder.h"
#include "engine/render/frame_capture.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas_group.h"
#include "stage/photo_screenshot_tool.h"
#include "tests/stage/stage_fixture.h"

namespace stage_test {
namespace {

// Takes a drawn frame along the capture path and also checks each stage alone: the pattern frame's
// size, its place in screen pixels, the PNG bytes, the file name and the folder. SetUp points the
// shared PhotoServices at a 2400x1080 offscreen renderer, the loop's clock and a temporary folder.
// A capture finishes while the loop runs its routines, so the tests draw a frame, call Screenshot,
// run a few loop frames and only then read the results. ReadBytes loads a written photo back for
// decoding and gives an empty vector for a file it cannot open.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PhotoTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        renderer = engine::OffscreenRenderer::Create(2400, 1080);
        // A fatal failure here ends SetUp and gtest skips the test body, so the pointer stored in
        // PhotoServices below is not null when a test runs.
        ASSERT_NE(renderer, nullptr);
        PhotoServices& services = PhotoServices::Current();
        // PhotoServices gets plain pointers to the renderer and clock, which the fixture goes on
        // owning. They hold only as long as the fixture does, hence the reset in TearDown.
        services.renderer = renderer.get();
        services.clock = &loop.GetClock();
        services.folder = dir.Path() / "photos";
        services.androidSdkVersion = 33;
        ui->SetScreenSize(2400, 1080);
        auto& texts = WQ::CommonData::Instance().LanguageData;
        texts[10053].text = "Photo saved";
        texts[10902].text = "The photo could not be saved.";
        panel = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Panel");
        // Anchors at opposite corners with no size delta make the panel fill its canvas. The
        // pattern sizes in the tests are worked out from this 2400x1080 panel, so the screen size
        // is set first and a frame is run after.
        panel->SetAnchors({0, 0}, {1, 1});
        panel->SetSizeDelta({0, 0});
        Frame();
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the shared services never keep
        // pointers to a dead renderer or clock into the next test.
        PhotoServices::Current() = {};
        StageTest::TearDown();
    }
    // Draws a frame: left half red, right half blue.
    void DrawFrame() {
        // Clears the whole target to opaque blue and draws nothing over it, so any pixel read from
        // this frame has red 0, green 0 and blue 255.
        renderer->BeginFrame(engine::Color{0, 0, 1, 1});
        renderer->EndFrame();
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
    engine::MainLoop loop;
    engine::Node* panel = nullptr;
};

TEST_F(PhotoTest, PatternsCycleThroughSquareNarrowAndFull) {
    PhotoScreenshotTool tool(panel, 4, loop.GetRoutines());
    ASSERT_NE(tool.Overlay(), nullptr);
    struct Step {
        int pattern;
        float w, h;
        bool overlay;
    };
    // Each call moves one pattern on: the first lands on 2, the next wraps to 0. Every pattern
    // here keeps the panel's full height; the narrow one is 1080 * 9 / 20 = 486 wide. Pattern 1
    // covers the whole panel, so it has nothing to shade and its overlay is off.
    const Step steps[] = {{2, 1080, 1080, true}, {0, 486, 1080, true}, {1, 2400, 1080, false}, {2, 1080, 1080, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(tool.AutoSetRectType(), step.pattern);
        EXPECT_FLOAT_EQ(tool.Frame()->Size().x, step.w);
        EXPECT_FLOAT_EQ(tool.Frame()->Size().y, step.h);
        // The overlay is switched by its alpha, so the check asks only whether it is visible, not
        // how dark it is.
        EXPECT_EQ(tool.Overlay()->GetComponent<engine::CanvasGroup>()->Alpha() > 0, step.overlay);
        EXPECT_EQ(tool.IsFullScreen(), step.pattern == 1);
    }
}

TEST_F(PhotoTest, FrameMathsAndPixelsAreClippedToTheScreen) {
    struct Case {
        engine::Vec2 size, position, parent;
        engine::CaptureRect expected;
    };
    // A frame is centred and then shifted: (2400 - 1080) / 2 = 660, and a position of 100 makes it
    // 760. In the last row one unit is 2400 / 1920 = 1.25 pixels across and 1080 / 1080 = 1 pixel
    // up, so 960x540 becomes 1200x540 at x (2400 - 1200) / 2 = 600, y (1080 - 540) / 2 = 270.
    const Case cases[] = {
        {{1080, 1080}, {0, 0}, {2400, 1080}, {660, 0, 1080, 1080}},
        {{486, 1080}, {0, 0}, {2400, 1080}, {957, 0, 486, 1080}},
        {{1080, 1080}, {100, -50}, {2400, 1080}, {760, -50, 1080, 1080}},
        // A parent of reference units (1920 wide) on a 2400-pixel screen.
        {{960, 540}, {0, 0}, {1920, 1080}, {600, 270, 1200, 540}},
    };
    for (const Case& c : cases) {
        const engine::CaptureRect r = FramePixels(c.size, c.position, c.parent, 2400, 1080);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
    DrawFrame();
    // FramePixels leaves y at -50, and the clipping happens in this read. y counts from the
    // bottom, so 50 of the 1080 rows fall off and 1030 remain; 760 + 1080 = 1840 is still within
    // 2400, so the width is kept.
    const engine::PixelImage inside = engine::ReadFrameRect(*renderer, {760, -50, 1080, 1080});
    EXPECT_EQ(inside.width, 1080);
    EXPECT_EQ(inside.height, 1030); // the part below the screen is not read
    EXPECT_EQ(inside.channels, 3);
    EXPECT_EQ(inside.pixels[2], 255); // blue
    // Columns run from 0 to 2399, so a rectangle starting at 2400 has no pixel on the screen and
    // gives an empty picture.
    EXPECT_TRUE(engine::ReadFrameRect(*renderer, {2400, 0, 10, 10}).Empty());
}

TEST_F(PhotoTest, PngBytesRoundTripAndOutsidePicturesAreBounded) {
    engine::PixelImage image{3, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
    const std::vector<uint8_t> png = engine::EncodePng(image);
    ASSERT_FALSE(png.empty());
    const engine::PngDecode decoded = engine::DecodePng(png);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(decoded.image.width, 3);
    EXPECT_EQ(decoded.image.height, 2);
    // Decoding gives four bytes a pixel, although the source has three. Index 4 is row 1, column 1
    // in a picture three wide, whose source colour is 40, 50, 60; its missing alpha comes back as
    // 255.
    EXPECT_EQ(decoded.image.pixels[4 * 4 + 0], 40);
    EXPECT_EQ(decoded.image.pixels[4 * 4 + 3], 255);

    // The limits are bytes first, then the longest side. One byte less than the file's size is
    // just too little; in the next check the bytes fit, but the width of 3 exceeds 2.
    EXPECT_FALSE(engine::DecodePng(png, {png.size() - 1, 16384})); // over the byte limit
    EXPECT_FALSE(engine::DecodePng(png, {1u << 20, 2}));            // a side over the limit
    const std::vector<uint8_t> junk(100, 7);
    EXPECT_FALSE(engine::DecodePng(junk));
    // A PNG's signature takes 8 bytes and its header chunk 25, so 40 bytes keep a readable header
    // and break off 7 bytes into the next chunk. The decoder must notice the loss after it has
    // learned the size.
    std::vector<uint8_t> cut(png.begin(), png.begin() + 40);
    EXPECT_FALSE(engine::DecodePng(cut));

    // A large picture is scaled down with one factor for both sides.
    engine::PixelImage wide{5000, 1000, 3, std::vector<uint8_t>(5000u * 1000 * 3, 128)};
    // The long side sets the factor: 4096 / 5000 = 0.8192, and 1000 * 0.8192 = 819.2 becomes 819.
    // The source is one flat value, so blending pixels while shrinking still gives 128.
    const engine::PixelImage fitted = engine::FitWithin(wide, 4096);
    EXPECT_EQ(fitted.width, 4096);
    EXPECT_EQ(fitted.height, 819);
    EXPECT_EQ(fitted.pixels[0], 128);
}

TEST_F(PhotoTest, PhotoNamesUseTheTwentyFourHourClockAndNeverReplaceAFile) {
    // The two times differ only in the hour, 15 and 3. A twelve-hour clock would write 03 for both
    // and give them one name.
    const engine::DateTime afternoon{2026, 12, 27, 15, 4, 5};
    const engine::DateTime morning{2026, 12, 27, 3, 4, 5};
    EXPECT_EQ(engine::PhotoFileName(afternoon), "20261227150405.png");
    EXPECT_EQ(engine::PhotoFileName(morning), "20261227030405.png");
    const std::filesystem::path folder = dir.Path() / "names";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(engine::FreePhotoPath(folder, afternoon).filename(), "20261227150405.png");
    std::ofstream(folder / "20261227150405.png") << "x";
    EXPECT_EQ(engine::FreePhotoPath(folder, afternoon).filename(), "20261227150405-2.png");
    std::ofstream(folder / "20261227150405-2.png") << "x";
    // The suffix starts at 2 and counts up past names already on disk: the plain name and -2 are
    // taken, so -3 comes next.
    EXPECT_EQ(engine::FreePhotoPath(folder, afternoon).filename(), "20261227150405-3.png");
}

TEST_F(PhotoTest, ThePhotoFolderFollowsTheSettingThenTheDesktopsPicturesFolder) {
    const std::filesystem::path config = dir.Path() / "config";
    std::filesystem::create_directories(config);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // PhotoFolder reads it.
    std::ofstream(config / "user-dirs.dirs") << "# comment\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    struct Case {
        const char* setting;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    const std::string cfg = config.string();
    // The rows go down the order of precedence: the setting, the environment variable, the
    // user-dirs file with $HOME filled in, then Pictures under the home directory. A setting is
    // used as it is, while the other three get a "dressup" folder added.
    const Case cases[] = {
        {"/data/shots", {{"XDG_PICTURES_DIR", "/p"}}, "/data/shots"},
        {"", {{"XDG_PICTURES_DIR", "/p"}, {"HOME", "/home/a"}}, "/p/dressup"},
        {"", {{"XDG_CONFIG_HOME", cfg}, {"HOME", "/home/a"}}, "/home/a/Bilder/dressup"},
        {"", {{"XDG_CONFIG_HOME", "/nowhere"}, {"HOME", "/home/a"}}, "/home/a/Pictures/dressup"},
    };
    for (const Case& c : cases) {
        // Works like getenv, with null for a missing name, so the result does not depend on the
        // environment of the machine running the test. The returned pointer points into the case's
        // own map, which outlives the call.
        const auto env = [&c](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(engine::PhotoFolder(c.setting, env), std::filesystem::path(c.expected)) << c.setting;
    }
}

TEST_F(PhotoTest, AFramedCaptureWritesAPngOfTheFramesSize) {
    PhotoScreenshotTool tool(panel, 4, loop.GetRoutines());
    tool.SetRectType(PatternRect::RECT_11);
    int pictures = 0, ends = 0, exported = 0;
    tool.onScreenshotSpriteCompletedCallBack = [&](engine::SpritePtr sprite) {
        ++pictures;
        EXPECT_EQ(sprite->Width(), 1080);
    };
    tool.onScreenshotEndCallBack = [&] { ++ends; };
    tool.onSuccessExpotrGalleryCallBack = [&] { ++exported; };
    DrawFrame();
    tool.Screenshot(true);
    // The overlay is hidden for the frame that is read, and stays hidden.
    EXPECT_EQ(tool.Overlay()->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    loop.RunFrames(3);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(ends, 1);
    // Fatal, because the path and the decoded photo below mean nothing if no export took place.
    ASSERT_EQ(exported, 1);
    ASSERT_TRUE(tool.LastExportWritten());
    const engine::PngDecode photo = engine::DecodePng(ReadBytes(tool.ExportedPath()));
    ASSERT_TRUE(photo) << photo.error;
    EXPECT_EQ(photo.image.width, 1080);
    EXPECT_EQ(photo.image.height, 1080);
    // Two in the same second: two files.
    const std::string first = tool.ExportedPath();
    tool.Screenshot(true);
    loop.RunFrames(3);
    // first is a copy made before the second capture replaced ExportedPath. The next check shows
    // that the earlier file was left in place.
    EXPECT_NE(tool.ExportedPath(), first);
    EXPECT_TRUE(std::filesystem::exists(first));
}

TEST_F(PhotoTest, AFailedWriteIsReportedAndADroppedToolCapturesNothing) {
    PhotoServices::Current().folder = dir.Path() / "file-in-the-way";
    // An ordinary file sits where the folder should be, so no directory can be made there. The
    // write fails whatever rights the user running the test has.
    std::ofstream(dir.Path() / "file-in-the-way") << "x";
    int exported = 0;
    {
        PhotoScreenshotTool tool(panel, 0, loop.GetRoutines());
        tool.SetRectType(PatternRect::RECT_FULL);
        tool.onSuccessExpotrGalleryCallBack = [&] { ++exported; };
        DrawFrame();
        // Created before the capture starts, so that the message logged during the loop frames is
        // caught.
        engine::LogCapture log;
        tool.Screenshot(true);
        loop.RunFrames(3);
        EXPECT_FALSE(tool.LastExportWritten());
        EXPECT_TRUE(tool.ExportedPath().empty());
        // The failed write costs only the file: the picture that was read stays in the tool at
        // full width.
        EXPECT_EQ(tool.Picture().width, 2400);
        EXPECT_TRUE(log.Contains("photo: cannot"));
    }
    int pictures = 0;
    {
        auto tool = std::make_unique<PhotoScreenshotTool>(panel, 0, loop.GetRoutines());
        tool->onScreenshotSpriteCompletedCallBack = [&](engine::SpritePtr) { ++pictures; };
        tool->Screenshot(false);
        // Destroys the tool while its capture is still waiting for the loop. The frames that
        // follow must neither use the dead tool nor call its callback.
        tool.reset();
        loop.RunFrames(3);
    }
    // The first tool's write failed, so its success callback must not have run.
    EXPECT_EQ(exported, 0);
    EXPECT_EQ(pictures, 0);
}

} // namespace
} // namespace stage_test
