/*
 * Checks how command-line words and a few environment values turn into ProgramOptions or an
 * OptionsError. The environment is passed in as a plain value, so no result depends on the machine
 * that runs the tests. Good input goes through Ok, which unwraps the options and reports an
 * unexpected error; bad input goes through Parse, whose error text is then searched for the words
 * a user needs.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The four values are, in order, the X display, the Wayland display, XDG_DATA_HOME and the home
// folder. Server leaves both displays unset, which is what makes the default headless.
ProgramEnvironment Desktop() { return {":0", std::nullopt, std::nullopt, "/home/ann"}; }
ProgramEnvironment Server() { return {std::nullopt, std::nullopt, std::nullopt, "/home/ann"}; }

OptionsResult Parse(std::vector<std::string_view> args, const ProgramEnvironment& env) {
    return ParseProgramOptions(args, env);
}

// ASSERT macros need a function that returns void, so a parse error is recorded with ADD_FAILURE
// and default options are returned, which lets the calling test carry on.
ProgramOptions Ok(std::vector<std::string_view> args, const ProgramEnvironment& env) {
    OptionsResult result = Parse(std::move(args), env);
    if (auto* error = std::get_if<OptionsError>(&result)) ADD_FAILURE() << error->message;
    return std::get_if<ProgramOptions>(&result) ? std::get<ProgramOptions>(result) : ProgramOptions{};
}

} // namespace

TEST(ProgramOptions, DefaultsFollowTheDisplayAndTheEnvironment) {
    ProgramOptions desktop = Ok({}, Desktop());
    EXPECT_FALSE(desktop.headless);
    EXPECT_EQ(desktop.width, 1280);
    EXPECT_EQ(desktop.height, 720);
    EXPECT_EQ(desktop.dataDir, "/home/ann/.local/share/dressup");
    // Optional values convert to true when they are set, so this one line demands that none of the
    // four was given a default.
    EXPECT_FALSE(desktop.scriptPath || desktop.clock || desktop.seed || desktop.settingsPath);
    EXPECT_FALSE(desktop.debug || desktop.realtime || desktop.help);

    ProgramOptions server = Ok({}, Server());
    EXPECT_TRUE(server.headless);
    EXPECT_EQ(server.width, 1920);
    EXPECT_EQ(server.height, 1080);

    // Either display alone is enough for a window, while a display variable that is set but empty
    // counts as missing.
    ProgramOptions wayland = Ok({}, {std::nullopt, "wayland-0", std::nullopt, "/home/ann"});
    EXPECT_FALSE(wayland.headless);
    ProgramOptions emptyDisplay = Ok({}, {"", "", std::nullopt, "/home/ann"});
    EXPECT_TRUE(emptyDisplay.headless);

    EXPECT_EQ(Ok({}, {":0", std::nullopt, "/xdg/data", "/home/ann"}).dataDir, "/xdg/data/dressup");
    // A relative XDG_DATA_HOME is ignored, as XDG asks.
    EXPECT_EQ(Ok({}, {":0", std::nullopt, "relative", "/home/ann"}).dataDir, "/home/ann/.local/share/dressup");
    // --headless on a desktop picks the headless size.
    EXPECT_EQ(Ok({"--headless"}, Desktop()).width, 1920);
}

TEST(ProgramOptions, EveryOptionIsRead) {
    // The values sit at edges: a leap day one second short of two minutes before midnight's end,
    // and the largest 64-bit seed. The explicit size also has to win over the 1920x1080 that
    // --headless would choose.
    ProgramOptions options =
        Ok({"--data-dir", "/tmp/d", "--headless", "--size", "800x600", "--script", "s.txt", "--clock",
            "2024-02-29 23:59:58", "--seed", "18446744073709551615", "--settings", "my.json", "--debug",
            "--realtime"},
           Desktop());
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.scriptPath, std::filesystem::path("s.txt"));
    EXPECT_EQ(options.clock, (engine::DateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(options.seed, UINT64_MAX);
    EXPECT_EQ(options.settingsPath, std::filesystem::path("my.json"));
    EXPECT_TRUE(options.debug);
    EXPECT_TRUE(options.realtime);

    // The '=' form and a later repeat winning.
    ProgramOptions equals = Ok({"--size=640x480", "--seed=1", "--seed=7", "--data-dir=/x"}, Desktop());
    EXPECT_EQ(equals.width, 640);
    EXPECT_EQ(equals.seed, 7u);
    EXPECT_EQ(equals.dataDir, "/x");
    // The largest side accepted, and a 4K screen.
    EXPECT_EQ(Ok({"--size", "8192x8192"}, Desktop()).height, 8192);
    EXPECT_EQ(Ok({"--size", "3840x2160"}, Desktop()).width, 3840);
    EXPECT_TRUE(Ok({"--help"}, Desktop()).help);
}

TEST(ProgramOptions, BadOptionsNameWhatIsWrong) {
    // mentions is a part of the expected message, so the wording around it may change without
    // breaking the case.
    struct Case {
        std::vector<std::string_view> args;
        std::string_view mentions;
    };
    // Several cases lie one step past a limit: 8193 for a side, 18446744073709551616 for a seed
    // (UINT64_MAX + 1), hour 24, and 29 February in 2023, which is no leap year.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--size"}, "--size needs a value"},
        {{"--size", "800"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size wants"},
        {{"--size", "800x-6"}, "--size wants"},
        {{"--size", "99999x600"}, "--size wants"},
        {{"--size", "8193x600"}, "(1 to 8192)"},
        {{"--size", "16384x16384"}, "--size wants"},
        {{"--size", "800x600x2"}, "--size wants"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "12abc"}, "--seed wants"},
        {{"--seed", "18446744073709551616"}, "--seed wants"},
        {{"--clock", "2023-02-29 10:00:00"}, "--clock wants a real local date-time"},
        {{"--clock", "2024-13-01 10:00:00"}, "--clock"},
        {{"--clock", "2024-01-01 24:00:00"}, "--clock"},
        {{"--clock", "2024-01-01T10:00:00"}, "--clock"},
        {{"--clock", "2024-1-01 10:00:00"}, "--clock"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--script"}, "--script needs a value"},
        {{"--debug=yes"}, "--debug takes no value"},
    };
    for (const Case& c : cases) {
        // Desktop supplies a display and a home folder, so an error can come only from the
        // arguments.
        OptionsResult result = Parse(c.args, Desktop());
        auto* error = std::get_if<OptionsError>(&result);
        ASSERT_NE(error, nullptr) << c.args.front();
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
    }

    // With neither XDG_DATA_HOME nor a home folder there is nothing to build a default data folder
    // from, so even an empty command line fails, and the message has to point to the option that
    // helps.
    OptionsResult homeless = Parse({}, {":0", std::nullopt, std::nullopt, std::nullopt});
    ASSERT_TRUE(std::holds_alternative<OptionsError>(homeless));
    EXPECT_NE(std::get<OptionsError>(homeless).message.find("--data-dir"), std::string::npos);
}
