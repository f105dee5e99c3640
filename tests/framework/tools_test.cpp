/*
 * Exercises the Tools helpers: text lookup, unique ids, toasts, file reading, joining, repeating
 * timers and device calls. The fixture supplies what they depend on, such as a settable clock, a
 * tween manager or a device, and the tests observe the effect on that object. Where a test
 * installs a pointer to a local object it clears the pointer again before the object goes out of
 * scope, which also lets it check the call with nothing installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "framework/platform/panel_gateway.h"
#include "framework/base/log_color.h"
#include "engine/device/device.h"
#include "engine/tween/tween_manager.h"
#include "framework_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using framework_test::FrameworkTest;
using WQ::Tools;

TEST_F(FrameworkTest, TextLookupById) {
    WQ::CommonData::Instance().LanguageData[10100].text = "{0} days";
    WQ::CommonData::Instance().LanguageData[10101].text = "Hello";
    // Id 0 means "no text" and gives an empty string although the table has no row 0; other
    // missing ids throw.
    EXPECT_EQ(Tools::GetLanguage(0), "");
    EXPECT_EQ(Tools::GetLanguage(10101), "Hello");
    EXPECT_EQ(Tools::FormatGetLanguage(10100, 3), "3 days");
    // A text without a placeholder ignores the argument.
    EXPECT_EQ(Tools::FormatGetLanguage(10101, 3), "Hello");
    try {
        // Caught by hand rather than with EXPECT_THROW, because the id and the message are checked
        // as well.
        Tools::GetLanguage(10999);
        ADD_FAILURE() << "a missing id must be an error";
    } catch (const WQ::LanguageTextError& error) {
        EXPECT_EQ(error.Id(), 10999);
        EXPECT_STREQ(error.what(), "text id 10999 is missing from the language table");
    }
}

TEST_F(FrameworkTest, OnlyIdsAreWholeSecondsAndNeverRepeat) {
    dates.utcSeconds = 59.9;
    // An id is the larger of the whole UTC second and the last id + 1. So 59.9 gives 59, then 60
    // and 61 while the clock stands still.
    EXPECT_EQ(Tools::GetOnlyID(), 59);
    EXPECT_EQ(Tools::GetOnlyID(), 60); // same second: the last id + 1
    EXPECT_EQ(Tools::GetOnlyID(), 61);
    dates.utcSeconds = 100.2;
    // The clock has overtaken the last id of 61, so ids follow the time again.
    EXPECT_EQ(Tools::GetOnlyID(), 100);
    dates.utcSeconds = 50; // the clock went back
    EXPECT_EQ(Tools::GetOnlyID(), 101);
}

TEST_F(FrameworkTest, ToastsGoToThePanelControllerUnlessEmpty) {
    struct Panels final : WQ::PanelGateway {
        std::vector<std::string> toasts;
        void CloseMainPanel() override {}
        void ShowTextToast(std::string_view content) override { toasts.emplace_back(content); }
    } panels;
    WQ::PanelGateway::Set(&panels);
    Tools::ShowToast("");
    Tools::ShowToast("Saved");
    // Cleared before the checks, as panels is a local object.
    WQ::PanelGateway::Set(nullptr);
    EXPECT_EQ(panels.toasts, (std::vector<std::string>{"Saved"}));
    EXPECT_NO_THROW(Tools::ShowToast("nobody listens"));
}

TEST(LogColor, TextFormsOfTheSevenColours) {
    EXPECT_EQ(WQ::LogColor::HotPink.ToString(), "#FF69B4");
    EXPECT_EQ(WQ::LogColor::Yellow.ToString(), "#FFFF00");
    // The seven colours are numbered 0 to 6; a number past them has no text form.
    EXPECT_EQ(WQ::LogColor(7).ToString(), "");
    Tools::Log("silent", WQ::LogColor::Cyan);
}

TEST_F(FrameworkTest, PackagedTextsAndJoins) {
    const auto path = std::filesystem::temp_directory_path() / "framework_tools_text.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(path) << "line one\nline two";
    EXPECT_EQ(Tools::GetTextForStreamingAssets(path.string()), "line one\nline two");
    std::filesystem::remove(path);
    // Capturing starts after the good read, so the message found below belongs to the failed one.
    engine::LogCapture log;
    EXPECT_EQ(Tools::GetTextForStreamingAssets(path.string()), "");
    EXPECT_TRUE(log.Contains("error : " + path.string()));

    EXPECT_EQ(Tools::ListToString(std::vector<int>{1, 2, 3}), "1,2,3");
    // An empty element still gets its comma.
    EXPECT_EQ(Tools::ListToString(std::vector<std::string>{"a", "", "b"}), "a,,b");
    EXPECT_EQ(Tools::ListToString(std::vector<int>{}), "");
}

} // namespace

namespace {

class RepeatIntervalTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        WQ::Services::SetTweens(&tweens);
    }
    // Runs the tweens for whole seconds in 1/60 s frames and returns the trace afterwards.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            tweens.Update(1.0 / 60, 1.0 / 60);
            ++frames;
            // The mark is written after the update, so an action due at second n stands before
            // "tn" in the trace. The frame count runs on across calls: a second Run continues the
            // numbering.
            if (frames % 60 == 0) trace.push_back("t" + std::to_string(frames / 60));
        }
    }
    engine::TweenManager tweens;
    std::vector<std::string> trace;
    int frames = 0;
};

TEST_F(RepeatIntervalTest, RunsTheActionEachIntervalThenTheEndActionOnce) {
    // Three runs one second apart: the first comes after a full interval, not at once, and the end
    // action follows the third run in the same frame.
    Tools::Instance().RepeatInterval(3, 1, [this] { trace.push_back("a"); }, [this] { trace.push_back("e"); });
    Run(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "t1", "a", "t2", "a", "e", "t3", "t4", "t5"}));
}

TEST_F(RepeatIntervalTest, AOneShotTimerAndAnEndlessOneUntilKilled) {
    Tools::Instance().RepeatInterval(1, 5, [this] { trace.push_back("once"); });
    // A count of -1 repeats without end. It ticks at seconds 2, 4 and 6, and after Kill the next
    // four seconds bring only time marks.
    engine::Tween endless = Tools::Instance().RepeatInterval(-1, 2, [this] { trace.push_back("tick"); });
    Run(7);
    endless.Kill();
    Run(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"t1", "tick", "t2", "t3", "tick", "t4", "once", "t5", "tick",
                                               "t6", "t7", "t8", "t9", "t10", "t11"}));
}

TEST_F(FrameworkTest, DeviceToolsReachTheDeviceServices) {
    test_support::TempDir dir;
    engine::DeviceOptions options;
    options.dataFolder = dir.Path();
    options.storePage = "https://store.example.com/apps/dressup";
    // Runs each posted task at once on the calling thread, so results can be checked without
    // pumping a queue.
    engine::Device device(options, [](std::function<void()> task) { task(); });
    WQ::Services::SetDevice(&device);

    Tools::CopyString("name 你好");
    EXPECT_EQ(device.GetClipboard().GetText(), "name 你好");
    Tools::Instance().OpenURL("https://example.org/page?a=1;b");
    // The file address is refused: it is absent from the list of opened links below.
    Tools::Instance().OpenURL("file:///etc/passwd");
    // The argument plays no part; the store page from the device options is opened.
    Tools::Instance().OpenAppStore("ignored");
    EXPECT_EQ(device.Links().Links(),
              (std::vector<std::string>{"https://example.org/page?a=1;b", "https://store.example.com/apps/dressup"}));

    std::ofstream(dir / "photo.png") << "png";
    Tools::Instance().ShareSprite((dir / "photo.png").string(), "My room", "https://example.org/game");
    EXPECT_TRUE(std::filesystem::exists(device.Share().Folder()));
    Tools::ScanFile({(dir / "photo.png").string()});
    EXPECT_EQ(device.NativeCalls().Calls("scanFile").size(), 1u);
    WQ::Services::SetDevice(nullptr);
    EXPECT_NO_THROW(Tools::CopyString("nobody"));
}

} // namespace
