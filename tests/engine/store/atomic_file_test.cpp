/*
 * Tests file writing that either replaces the target whole or leaves it as it was. The bytes go to
 * a temp file in the same folder first, so the tests check the folder listing as well as the
 * content. Faults are planned with SetAtomicWriteFaultForTests before a write and affect that
 * write alone. Reading is covered too, including how a missing file is told from one that exists
 * but cannot be used.
 */
#include "engine/store/atomic_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace engine;

namespace {

// A directory iterator gives no particular order, so the names are sorted to make them comparable.
// A leading dot sorts before letters, which puts a temp file ahead of the save.
std::vector<std::string> ListFolder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, WritesAndReplacesWithoutLeavingTempFiles) {
    TempFolder folder;
    const auto path = folder / "MakerSave0.data";
    ASSERT_TRUE(AtomicWriteFile(path, "first"));
    // The explicit length, 3 + 1 + 2 = 6, keeps the NUL in the string; content must be handled by
    // length and not end there.
    ASSERT_TRUE(AtomicWriteFile(path, std::string("sec\0nd", 6)));
    EXPECT_EQ(ReadWholeFile(path), std::string("sec\0nd", 6));
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MakerSave0.data"});
}

TEST(AtomicFile, SimulatedFaultsLeaveThePreviousFileWhole) {
    TempFolder folder;
    const auto path = folder / "save.data";
    ASSERT_TRUE(AtomicWriteFile(path, "old content"));

    // A write that fails but returns has to remove its own temp file, so one file remains in the
    // folder.
    SetAtomicWriteFaultForTests({AtomicWriteFault::FailMidWrite, 3});
    FileResult failed = AtomicWriteFile(path, "new content that is longer");
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("save.data"), std::string::npos) << failed.error;
    EXPECT_EQ(ReadWholeFile(path), "old content");
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);

    // A crash gets no chance to clean up, so the temp file stays behind until RemoveStaleTempFiles
    // is called for this path.
    SetAtomicWriteFaultForTests({AtomicWriteFault::CrashMidWrite, 5});
    EXPECT_FALSE(AtomicWriteFile(path, "new content that is longer"));
    EXPECT_EQ(ReadWholeFile(path), "old content");
    auto names = ListFolder(folder.Path());
    ASSERT_EQ(names.size(), 2u) << "a crash leaves its partial temp file";
    EXPECT_TRUE(IsTempFileName(names[0])) << names[0];
    EXPECT_EQ(names[0].rfind(TempFilePrefix("save.data"), 0), 0u);

    // The return value is the number of files removed; the save itself must not be among them.
    EXPECT_EQ(RemoveStaleTempFiles(path), 1);
    EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"save.data"});
    EXPECT_TRUE(AtomicWriteFile(path, "after")) << "the plan clears itself";
    EXPECT_EQ(ReadWholeFile(path), "after");
}

TEST(AtomicFile, ReportsFailuresWithTheReason) {
    TempFolder folder;
    // Parent folders are not created on the way: a missing one is an error that names the path.
    FileResult missingFolder = AtomicWriteFile(folder / "no-such-folder" / "x.data", "x");
    EXPECT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.error.find("no-such-folder"), std::string::npos);

    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder / "absent", &error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

TEST(AtomicFile, ReadingNeverThrowsAndTellsMissingFromUnreadable) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "a-folder");
    // An ordinary open for reading waits until someone opens the pipe for writing, so a wrong
    // order of checks would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "a-pipe").c_str(), 0600), 0);
    ASSERT_TRUE(AtomicWriteFile(folder / "twelve", "twelve bytes"));
    ASSERT_TRUE(AtomicWriteFile(folder / "empty", ""));
    struct Case {
        const char* name;
        std::size_t maxBytes;
        ReadStatus status;
        const char* errorPart;
    };
    // The limit is inclusive: 12 bytes pass with a limit of 12 and are too large for 11, and an
    // empty file passes with 0. A path that runs through a regular file counts as missing, not as
    // unreadable.
    for (const Case& c : {Case{"twelve", 12, ReadStatus::Ok, ""}, Case{"empty", 0, ReadStatus::Ok, ""},
                          Case{"absent", SIZE_MAX, ReadStatus::Missing, "absent"},
                          Case{"twelve/below", SIZE_MAX, ReadStatus::Missing, "below"},
                          Case{"a-folder", SIZE_MAX, ReadStatus::Unreadable, "it is a folder"},
                          // Not opened for a write end that never comes: refused at once.
                          Case{"a-pipe", SIZE_MAX, ReadStatus::Unreadable, "not a regular file"},
                          Case{"twelve", 11, ReadStatus::TooLarge, "larger than 11 bytes"}}) {
        ReadResult read = ReadFile(folder / c.name, c.maxBytes);
        EXPECT_EQ(read.status, c.status) << c.name;
        // Searching for an empty text gives position 0, so the Ok rows pass here whatever the
        // error holds.
        EXPECT_NE(read.error.find(c.errorPart), std::string::npos) << c.name << ": " << read.error;
        if (c.status == ReadStatus::Ok) {
            EXPECT_EQ(read.bytes, c.name == std::string("empty") ? "" : "twelve bytes");
        }
    }
}

TEST(AtomicFile, TempFileNamesAreRecognised) {
    // A temp name needs the leading dot, the ".tmp" ending and something in between, which is why
    // ".tmp" alone is refused below.
    EXPECT_TRUE(IsTempFileName(".values.json.123-0-abc.tmp"));
    EXPECT_TRUE(IsTempFileName(TempFilePrefix("RoomSave12.data") + "x.tmp"));
    EXPECT_FALSE(IsTempFileName("values.json"));
    EXPECT_FALSE(IsTempFileName("RoomSave12.data"));
    EXPECT_FALSE(IsTempFileName("notes.tmp")) << "a player's own name without the leading dot";
    EXPECT_FALSE(IsTempFileName(".tmp"));
}
