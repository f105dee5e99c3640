/*
 * Exercises Settings from loading the defaults file to applying overrides and reading typed values
 * by dotted path. The defaults come first and fix which keys exist and what type each has; an
 * override is then checked against them and applied as a whole or not at all. Override files pass
 * size, file type and nesting checks before they are parsed. Getters do not fail on a wrong key or
 * type: they log and return the caller's fallback.
 */
#include "engine/settings/settings.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::Settings;

namespace {

// Uses EXPECT because a fatal ASSERT can only stand in a function returning void. After a failed
// load the test goes on with whatever settings there are.
Settings Defaults() {
    Settings settings;
    auto result = settings.LoadDefaultsFile(std::filesystem::path(DRESSUP_RESOURCE_DIR) / Settings::DefaultFileName);
    EXPECT_TRUE(result) << result.error;
    return settings;
}

} // namespace

TEST(Settings, DefaultsFileHasEverySection) {
    Settings settings = Defaults();
    EXPECT_FALSE(settings.GetString("valueStore.password").empty());
    EXPECT_EQ(settings.GetString("remoteConfig.baseAddress", "x"), "");
    EXPECT_EQ(settings.GetDouble("ads.rewarded.fillRate"), 1.0);
    EXPECT_EQ(settings.GetString("attribution.conversionData.af_status"), "Organic");
    EXPECT_TRUE(settings.GetBool("permissions.storageGranted"));
    EXPECT_EQ(settings.GetString("network.reachability"), "auto");
    // The fallback is the opposite of the expected value, so false can only have come from the
    // file.
    EXPECT_FALSE(settings.GetBool("display.forceTabletLayout", true));
    EXPECT_EQ(settings.GetInt("app.versionCode"), 152);
    // Searching backwards from position 0 tries only the start of the text, so a result of 0 means
    // it is a prefix.
    EXPECT_EQ(settings.GetString("links.storePage").rfind("https://", 0), 0u);
    EXPECT_TRUE(settings.GetStringMap("partner.onlineParameters").empty());
    EXPECT_TRUE(settings.Section("ads").contains("banner"));
    EXPECT_FALSE(settings.Has("openObjects")) << "the list of open objects is not a setting";
}

TEST(Settings, OverrideReplacesNamedKeysOnly) {
    Settings settings = Defaults();
    auto result = settings.ApplyOverrideText(R"({
        // comments are allowed
        "ads": { "rewarded": { "fillRate": 0, "loadDelaySeconds": 0.25 } },
        "remoteConfig": { "baseAddress": "https://127.0.0.1:8443" },
        "partner": { "onlineParameters": { "ad_switch": "1", "level": 3 } },
        "attribution": { "conversionData": { "af_status": "Non-organic", "media_source": "Video" } }
    })", "test.json");
    ASSERT_TRUE(result) << result.error;
    // The fallback of -1 tells a stored 0 from a key that could not be read.
    EXPECT_EQ(settings.GetDouble("ads.rewarded.fillRate", -1), 0.0) << "an integer stands for a number";
    EXPECT_EQ(settings.GetDouble("ads.rewarded.loadDelaySeconds"), 0.25);
    EXPECT_EQ(settings.GetDouble("ads.rewarded.failureRate", -1), 0.0) << "siblings keep their defaults";
    EXPECT_EQ(settings.GetDouble("ads.interstitial.fillRate"), 1.0);
    EXPECT_EQ(settings.GetString("remoteConfig.baseAddress"), "https://127.0.0.1:8443");
    // This object is empty in the defaults, yet new names are accepted in it. It is an open
    // object; in a closed one such as "ads.rewarded" an unknown name is an error.
    auto online = settings.GetStringMap("partner.onlineParameters");
    EXPECT_EQ(online["ad_switch"], "1");
    // GetStringMap turns the number 3 into text, whereas GetString on a number gives its fallback.
    EXPECT_EQ(online["level"], "3");
    auto conversion = settings.GetStringMap("attribution.conversionData");
    EXPECT_EQ(conversion.size(), 2u);

    // Set takes the integer 320 for a setting that is then read as a double.
    ASSERT_TRUE(settings.Set("display.headlessDpi", 320));
    EXPECT_EQ(settings.GetDouble("display.headlessDpi"), 320.0);
}

TEST(Settings, BadOverridesAreErrorsNamingTheKeyAndChangeNothing) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Names are case sensitive, so "fillrate" is unknown. The message gives the path down to the
    // first bad key, and 1.5 is refused for an integer rather than cut to 1.
    const Case cases[] = {
        {R"({"ads": {"rewarded": {"fillrate": 0.5}}})", "unknown setting \"ads.rewarded.fillrate\""},
        {R"({"valueStor": {"password": "x"}})", "unknown setting \"valueStor\""},
        {R"({"app": {"versionCode": "152"}})", "\"app.versionCode\" must be an integer"},
        {R"({"app": {"versionCode": 1.5}})", "\"app.versionCode\" must be an integer"},
        {R"({"ads": 3})", "\"ads\" must be an object"},
        {R"({"openObjects": []})", "unknown setting \"openObjects\""},
        {R"({"links": {"storePage": null}})", "\"links.storePage\" must be a text"},
        {R"({"ads": {)", "not valid JSON"},
        {R"([1, 2])", "must be a JSON object"},
    };
    for (const auto& c : cases) {
        Settings settings = Defaults();
        // The default is 1.0, so 0.5 reveals both kinds of damage: a partly applied override and a
        // fall back to the defaults.
        settings.Set("ads.rewarded.fillRate", 0.5);
        auto result = settings.ApplyOverrideText(c.text, "over.json");
        EXPECT_FALSE(result) << c.text;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("over.json"), std::string::npos) << result.error;
        EXPECT_EQ(settings.GetDouble("ads.rewarded.fillRate"), 0.5) << c.text;
        EXPECT_EQ(settings.GetInt("app.versionCode"), 152) << c.text;
    }
}

TEST(Settings, LoadReadsDefaultsThenTheOverrideFile) {
    Settings settings;
    // An override file that was asked for but does not exist is an error. Leaving the argument
    // out, as below, loads the defaults alone.
    auto missing = Settings::Load(settings, DRESSUP_RESOURCE_DIR, "/nonexistent/settings.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("/nonexistent/settings.json"), std::string::npos);

    Settings plain;
    EXPECT_TRUE(Settings::Load(plain, DRESSUP_RESOURCE_DIR));
    EXPECT_EQ(plain.GetInt("app.androidApiLevel"), 33);
}

// Each refusal has a counterpart just inside the rule. The commented file holds runs of 100
// brackets in a line comment, a text and a block comment, any of which would exceed 64 levels if
// it were counted.
TEST(Settings, OversizedDeepOrUnreadableOverrideFilesAreRefusedBeforeParsing) {
    test_support::TempDir folder;
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the path is returned.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    };
    // Brackets in comments and texts are not nesting.
    const std::string deepButCommented = "// " + std::string(100, '[') + "\n{\"links\": {\"storePage\": \"" +
                                         std::string(100, '{') + "\"}} /* " + std::string(100, '[') + " */";
    // With the object around them, the 65 arrays make 66 levels, over the limit of 64. They are
    // balanced, so depth is the only reason to refuse them.
    std::string nested = std::string(65, '[') + std::string(65, ']');
    struct Case {
        std::filesystem::path file;
        const char* mentions; // empty: accepted
    };
    std::filesystem::create_directory(folder / "a-folder");
    // The object text is 13 bytes long. Followed by 2^20 spaces it exceeds 1 MB (1048576 bytes);
    // with 14 spaces fewer it comes to 1048575 and fits.
    const Case cases[] = {
        {write("big.json", "{\"links\": {}}" + std::string((1u << 20), ' ')), "larger than 1 MB"},
        {write("deep.json", "{\"links\": " + nested + "}"), "nested deeper than 64 levels"},
        {folder / "a-folder", "it is a folder"},
        {write("commented.json", deepButCommented), ""},
        {write("just-fits.json", "{\"links\": {}}" + std::string((1u << 20) - 14, ' ')), ""},
    };
    for (const Case& c : cases) {
        Settings settings;
        engine::SettingsResult result = Settings::Load(settings, DRESSUP_RESOURCE_DIR, c.file);
        if (*c.mentions == '\0') {
            EXPECT_TRUE(result) << c.file << ": " << result.error;
        } else {
            EXPECT_FALSE(result) << c.file;
            EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        }
    }
}

TEST(Settings, MisusedGettersLogOnceAndReturnTheFallback) {
    Settings settings = Defaults();
    // Created after the defaults are loaded, so it counts only what the getters log.
    engine::LogCapture capture;
    EXPECT_EQ(settings.GetInt("no.such.key", 7), 7);
    // Repeated to show that the fallback is returned again while the message is logged just once,
    // as the count below confirms.
    EXPECT_EQ(settings.GetInt("no.such.key", 7), 7);
    EXPECT_EQ(settings.GetString("app.versionCode", "fallback"), "fallback");
    // Asking for a section where a text is stored gives an empty object.
    EXPECT_TRUE(settings.Section("links.storePage").empty());
    EXPECT_EQ(capture.Count("no setting \"no.such.key\""), 1);
    EXPECT_TRUE(capture.Contains("\"app.versionCode\" is not a text"));
}
