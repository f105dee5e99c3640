/*
 * Builds a Device without a display from fixed options and checks what its parts answer and
 * record. Calls to the native classes go through a shared recorder that appends one JSON line per
 * recorded call to native.jsonl, in call order, so the tests compare lines by index. Further tests
 * cover a malformed event payload, links and clipboard on a headless device, and the conversion of
 * the default settings into device options.
 */
#include "engine/device/device.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/settings/settings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

using engine::JsonLinesFile;
using nlohmann::json;

namespace {

// The clock is fixed at 42 so that a recorded line can be compared whole. The other values differ
// from the default settings checked at the end of this file where both appear, for example 420 dpi
// against 160.
engine::DeviceOptions HeadlessOptions(const std::filesystem::path& data) {
    engine::DeviceOptions options;
    options.dataFolder = data;
    options.time = [] { return std::int64_t{42}; };
    options.reachability.mode = "local";
    options.headlessDpi = 420;
    options.storePage = "https://store.example.com/apps/dressup";
    options.storageGranted = false;
    // These come back through GetAndroidVersion, GetVersionCode and CheckSplashShowed, in this
    // order.
    options.app = {30, "207", true};
    options.partner.onlineParameters = {{"ad_switch", "1"}};
    options.languageOverride = "fr_FR.UTF-8";
    return options;
}

} // namespace

TEST(NativeClasses, AppAndPartnerClassesAnswerFromTheSettingsAndRecordEveryCall) {
    test_support::TempDir dir;
    engine::MainThreadQueue queue;
    engine::Device device(HeadlessOptions(dir.Path()), [&](std::function<void()> t) { queue.Post(std::move(t)); });
    auto& app = device.AppNative();
    auto& partner = device.PartnerNative();

    EXPECT_EQ(app.GetAndroidVersion(), 30);
    EXPECT_EQ(app.GetVersionCode(), "207");
    EXPECT_TRUE(app.CheckSplashShowed());
    app.PlayintAds(true);
    EXPECT_TRUE(app.IsPlayingAds());
    app.PlayintAds(false);
    app.ThinkInitCom("distinct-1");
    EXPECT_EQ(partner.GetOnlineParamByKey("ad_switch"), "1");
    EXPECT_EQ(partner.GetOnlineParamByKey("missing"), "");
    partner.OnNewEvent("app_open");
    partner.OnNewEvent("video_play", R"({"game_name":"dressplay","_day":1,"user_day":1})");
    partner.SetUserProperty("abkey", "1");
    partner.SetAfSource("organic");
    EXPECT_EQ(partner.AttributionSource(), "organic");
    EXPECT_FALSE(device.Permission().IsGranted());
    device.Permission().Request();
    device.Media().ScanFile({"/pictures/a.jpg"});

    auto lines = JsonLinesFile::ReadAll(dir / "native.jsonl");
    // Not each call above leaves a line: IsPlayingAds and AttributionSource are plain queries and
    // add none. The indexes are therefore 0 to 2 for the first three calls, 3 and 4 for
    // PlayintAds, 5 for ThinkInitCom, 6 and 7 for the online parameters, 8 and 9 for the events,
    // 10 and 11 for the two setters, and 12 to 14 for permission and media.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_GT(lines[1].value("seq", 0), lines[0].value("seq", 0));
    // Only the rising order of seq is checked, so it is removed before the rest of the line is
    // compared exactly.
    lines[0].erase("seq");
    EXPECT_EQ(lines[0], json::parse(R"({"time":42,"class":"AppNative","method":"GetAndroidVersion","args":[],"result":30})"));
    // The recorded class belongs to the single method: this call was made on the same object as
    // the first one, whose line says AppNative.
    EXPECT_EQ(lines[1]["class"], "GameApplication");
    EXPECT_EQ(lines[1]["result"], "207");
    EXPECT_EQ(lines[3]["method"], "PlayintAds");
    EXPECT_EQ(lines[3]["args"], json::array({true}));
    // A call that returns nothing has no result key at all, unlike the empty string at index 7,
    // which is a real answer.
    EXPECT_FALSE(lines[3].contains("result"));
    EXPECT_EQ(lines[5]["args"], json::array({"distinct-1"}));
    EXPECT_EQ(lines[7]["result"], "");
    // The payload stays the text that was passed in; it is not turned into a nested JSON object.
    EXPECT_EQ(lines[9]["args"][1], R"({"game_name":"dressplay","_day":1,"user_day":1})");
    EXPECT_EQ(lines[11]["method"], "setAfSource");
    EXPECT_EQ(lines[12]["method"], "checkSelfPermission");
    EXPECT_EQ(lines[12]["result"], false);
    EXPECT_EQ(lines[13]["method"], "requestPermissions");
    EXPECT_EQ(lines[14]["method"], "scanFile");
    // The outer array is the argument list and the inner one its single argument, a list of paths.
    EXPECT_EQ(lines[14]["args"], json::parse(R"([["/pictures/a.jpg"]])"));
    EXPECT_EQ(device.NativeCalls().Calls("onNewEvent").size(), 2u);
}

TEST(NativeClasses, PartnerPayloadThatIsNotJsonIsRecordedAsGivenAndWarned) {
    // Built without a file path or clock; the calls can still be read back from memory through
    // Calls.
    engine::NativeCallRecorder recorder({}, {});
    engine::PartnerNativeClass partner({}, recorder);
    engine::LogCapture capture;
    partner.OnNewEvent("broken", "{not json");
    // A bad payload only causes a warning. The call is still recorded with its text unchanged.
    EXPECT_TRUE(capture.Contains("not a JSON object"));
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].args[1], "{not json");
}

TEST(Device, HeadlessDeviceRecordsLinksAndAnswersFromItsOptions) {
    test_support::TempDir dir;
    engine::MainThreadQueue queue;
    auto options = HeadlessOptions(dir.Path());
    engine::Device device(options, [&](std::function<void()> t) { queue.Post(std::move(t)); });
    EXPECT_FLOAT_EQ(device.DisplayDpi(), 420.0f);
    EXPECT_EQ(device.Reachability().Current(), engine::Reachability::LocalAreaNetwork);
    EXPECT_EQ(device.SystemLanguage(), 14);
    device.GetClipboard().SetText("invite code 123");
    EXPECT_EQ(device.GetClipboard().GetText(), "invite code 123");
    EXPECT_EQ(device.OpenStorePage(), engine::LinkResult::Recorded);
    EXPECT_EQ(device.Links().Links(), std::vector<std::string>{"https://store.example.com/apps/dressup"});

    options.storePage = "javascript:alert(1)";
    engine::LogCapture capture;
    // This second device shares the data folder with the first, which has already recorded a link.
    // Its own list is still empty, so the list belongs to one device and is not read back from the
    // folder.
    engine::Device unsafe(options, [&](std::function<void()> t) { queue.Post(std::move(t)); });
    EXPECT_EQ(unsafe.OpenStorePage(), engine::LinkResult::Refused);
    EXPECT_TRUE(unsafe.Links().Links().empty());
}

TEST(Device, OptionsComeFromTheDefaultSettings) {
    engine::Settings settings;
    ASSERT_TRUE(engine::Settings::Load(settings, DRESSUP_RESOURCE_DIR));
    // Both values are set before the conversion to show that settings reach the options. Most
    // other expectations below repeat the shipped defaults, so a change to those settings must be
    // made here too.
    ASSERT_TRUE(settings.Set("partner.onlineParameters", json{{"key", "value"}}));
    ASSERT_TRUE(settings.Set("language.systemOverride", "zh_CN"));
    auto options = engine::DeviceOptionsFromSettings(settings, engine::DisplayKind::Headless, "/data");
    EXPECT_EQ(options.dataFolder, "/data");
    EXPECT_EQ(options.reachability.mode, "auto");
    EXPECT_FLOAT_EQ(options.headlessDpi, 160.0f);
    // A search backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(options.storePage.rfind("https://", 0), 0u);
    EXPECT_FALSE(options.gallery.useChooser);
    EXPECT_TRUE(options.storageGranted);
    EXPECT_EQ(options.app.androidApiLevel, 33);
    EXPECT_EQ(options.app.versionCode, "152");
    EXPECT_EQ(options.partner.onlineParameters.at("key"), "value");
    EXPECT_EQ(options.languageOverride, "zh_CN");
}
