// The dressup program as a newcomer starts it: a child process, no display.
#include <gtest/gtest.h>

#include <fstream>

#include "png_info.h"
#include "program_runner.h"
#include "temp_folder.h"

// RunDressup strips DISPLAY and WAYLAND_DISPLAY, so an empty argument list takes the headless path
// even on a desktop machine. The comparison of stdout is exact: the screenshot's path and a
// newline are all it may hold.
TEST(Program, WithoutADisplayRunsHeadlessWritesTheScreenshotAndExitsZero) {
    TempFolder folder;
    // No --data-dir: the default data folder under XDG_DATA_HOME.
    ProgramRun run = RunDressup({}, folder.Path(), {{"XDG_DATA_HOME", (folder / "xdg").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::filesystem::path shot = folder / "xdg/dressup/screenshot.png";
    EXPECT_EQ(run.out, shot.string() + "\n");
    EXPECT_EQ(PngSize(shot), (std::pair{1920, 1080}));
}

// Both spellings of an option are used: --size=640x360 as one word, the others with the value as
// the next argument.
TEST(Program, SizeAndDataDirOptionsShapeTheHeadlessRun) {
    TempFolder folder;
    ProgramRun run = RunDressup({"--headless", "--size=640x360", "--data-dir", (folder / "data").string(), "--seed",
                                 "7", "--clock", "2025-12-24 20:00:00"},
                                folder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PngSize(folder / "data/screenshot.png"), (std::pair{640, 360}));
}

// Exit code 2 is expected for input that is refused (an option, a script, a settings file) and 1
// for a data folder that cannot be used. The runs share one work folder, which works because
// RunDressup has read the output into the result before the next run overwrites it.
TEST(Program, BadOptionsScriptsAndFoldersGiveAClearMessage) {
    TempFolder folder;
    ProgramRun bad = RunDressup({"--size", "big"}, folder.Path());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--size wants WIDTHxHEIGHT"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("usage: dressup"), std::string::npos);

    // The misspelt command is on the second line, so the message has to say script:2.
    std::ofstream(folder / "typo.txt") << "frames 1\nfrmaes 2\n";
    ProgramRun typo = RunDressup({"--data-dir", folder.Path().string(), "--script", (folder / "typo.txt").string()},
                                 folder.Path());
    EXPECT_EQ(typo.exitCode, 2);
    EXPECT_NE(typo.err.find("script:2: unknown command \"frmaes\""), std::string::npos) << typo.err;

    ProgramRun missing = RunDressup(
        {"--data-dir", folder.Path().string(), "--script", (folder / "none.txt").string()}, folder.Path());
    EXPECT_EQ(missing.exitCode, 2);

    // A data folder that cannot be made (below a plain file) is reported, not crashed on.
    std::ofstream(folder / "plain-file") << "x";
    ProgramRun noFolder = RunDressup({"--data-dir", (folder / "plain-file/data").string()}, folder.Path());
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.err.find("cannot use the data folder"), std::string::npos) << noFolder.err;

    // This is well-formed JSON, so it is the content that has to be refused, not the syntax.
    std::ofstream(folder / "bad-settings.json") << "{\"no\": {\"such\": 1}}";
    ProgramRun settings = RunDressup(
        {"--data-dir", folder.Path().string(), "--settings", (folder / "bad-settings.json").string()}, folder.Path());
    EXPECT_EQ(settings.exitCode, 2);
    EXPECT_NE(settings.err.find("settings"), std::string::npos) << settings.err;
}

TEST(Program, AFailingCheckPrintsItsLineAndExitsOne) {
    TempFolder folder;
    std::ofstream(folder / "check.txt") << "# checks\nframes 2\nexpect-file prefs.sqlite\nexpect-file nothing.here\n"
                                           "quit\n";
    ProgramRun run = RunDressup({"--data-dir", folder.Path().string(), "--script", (folder / "check.txt").string()},
                                folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("script:4: expect-file nothing.here: no such file"), std::string::npos) << run.err;

    // The passing counterpart: the same kind of check succeeds, and shot writes into the data
    // folder at the headless default of 1920x1080.
    std::ofstream(folder / "ok.txt") << "frames 2\nexpect-file prefs.sqlite\nshot ok.png\n";
    ProgramRun ok = RunDressup({"--data-dir", folder.Path().string(), "--script", (folder / "ok.txt").string()},
                               folder.Path());
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    EXPECT_EQ(PngSize(folder / "ok.png"), (std::pair{1920, 1080}));
}

// Passing DISPLAY puts back what RunDressup strips, so the program tries to open a window. The
// screenshot must have the size asked for that window.
TEST(Program, InAWindowTheScriptRunsOnRealTime) {
    TempFolder folder;
    std::ofstream(folder / "window.txt") << "frames 3\nwait 0.05\nshot window.png\n";
    // SDL's dummy video driver gives a window without a display server.
    ProgramRun run = RunDressup({"--data-dir", folder.Path().string(), "--size", "640x360", "--script",
                                 (folder / "window.txt").string()},
                                folder.Path(), {{"DISPLAY", ":0"}, {"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(PngSize(folder / "window.png"), (std::pair{640, 360}));
}

// Naming the x11 driver keeps SDL from choosing another one that might open. The size tells the
// two paths apart: a run that starts headless draws 1920x1080, so 1280x720 shows that a window was
// tried first.
TEST(Program, AWindowThatCannotOpenFallsBackToHeadless) {
    TempFolder folder;
    // A display that is named but does not exist (a stale DISPLAY on a server).
    ProgramRun run = RunDressup({"--data-dir", folder.Path().string()}, folder.Path(),
                                {{"DISPLAY", ":97531"}, {"SDL_VIDEODRIVER", "x11"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("running headless"), std::string::npos) << run.err;
    // The size meant for the window, now drawn offscreen.
    EXPECT_EQ(PngSize(folder / "screenshot.png"), (std::pair{1280, 720}));
}

TEST(Program, ScriptsAndSettingsThatAreNotPlainSmallFilesAreRefusedWithTheReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a-folder");
    // Two braces and 1,048,577 spaces make 1,048,579 bytes, just over 1 MB. Trailing spaces are
    // legal JSON, so size is the only reason to refuse the file.
    std::ofstream(folder / "big.json") << "{}" << std::string((1u << 20) + 1, ' ');
    // The brackets balance and the file is tiny, so only the depth is wrong: 100 arrays inside one
    // object make 101 levels against a limit of 64.
    std::ofstream(folder / "deep.json") << "{\"links\": " << std::string(100, '[') << std::string(100, ']') << "}";
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--script", (folder / "a-folder").string()}, "it is a folder"},
        {{"--script", "/dev/null"}, "not a regular file"},
        {{"--settings", (folder / "a-folder").string()}, "it is a folder"},
        {{"--settings", (folder / "big.json").string()}, "larger than 1 MB"},
        {{"--settings", (folder / "deep.json").string()}, "nested deeper than 64 levels"},
        {{"--size", "16384x16384"}, "(1 to 8192)"},
    };
    for (const Case& c : cases) {
        // The case's own option goes last, and its value, c.args.back(), labels a wrong exit code.
        std::vector<std::string> args{"--data-dir", (folder / "data").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ProgramRun run = RunDressup(args, folder.Path());
        EXPECT_EQ(run.exitCode, 2) << c.args.back();
        EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
    }
}

// The example script in README.md, taken from the file itself so the two cannot drift apart, runs as
// printed there.
TEST(Program, TheReadmeExampleScriptRunsAsPrinted) {
    std::ifstream readme(std::filesystem::path(DRESSUP_TEST_DIR) / ".." / "README.md");
    std::string line, script;
    bool inScripts = false, inBlock = false;
    while (std::getline(readme, line)) {
        // A second-level heading switches the section on or off; rfind with position 0 is a
        // starts-with test. Deeper headings such as "### " do not match and leave the section as
        // it is.
        if (line.rfind("## ", 0) == 0) inScripts = line == "## Scripts";
        if (!inScripts) continue;
        // The first bare fence opens the block and the next one ends the reading, so just the
        // first such block of the section is taken. A fence with a language tag is not equal to
        // this text and would not open a block.
        if (line == "```") {
            if (inBlock) break;
            inBlock = true;
            continue;
        }
        if (inBlock) script += line + "\n";
    }
    // A renamed heading or a changed fence leaves the script empty, and the test stops here
    // instead of running nothing and passing.
    ASSERT_NE(script.find("expect-panel"), std::string::npos) << "no example found under \"## Scripts\"";
    TempFolder folder;
    std::ofstream(folder / "example.txt") << script;
    ProgramRun run = RunDressup({"--script", (folder / "example.txt").string(), "--data-dir", (folder / "data").string()},
                                folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.err << "\n" << script;
    // Cuts out the file name after the first "shot ". If "shot home.png" begins at offset 20, the
    // name starts at 25 and ".png" at 29, so the length is 29 + 4 - 20 - 5 = 8, "home.png". This
    // needs the first ".png" of the script to belong to that command.
    const std::string shot = script.substr(script.find("shot ") + 5, script.find(".png") + 4 - script.find("shot ") - 5);
    EXPECT_EQ(PngSize(folder / "data" / shot), (std::pair{1920, 1080})) << shot;
}
