/*
 * Exercises a store of typed values kept in a SQLite file, through its public calls only. Tests
 * that use the disk declare a TempFolder first, so it is destroyed last, after the stores in it
 * have closed. Opening the folder again shows what reached the disk rather than what was still in
 * memory. One folder takes one open store at a time, so a test must close the first store, by
 * scope, reset or the death of a child process, before it reopens. Failures show in return values,
 * in IsPersistent and in a LogCapture that has to exist before the logging call.
 */
#include "engine/store/preferences.h"

#include "engine/core/log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <limits>
#include <fstream>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using engine::Preferences;

namespace {

// Runs the body in a forked child that kills itself with SIGKILL when the body returns, so nothing
// after the setter (destructors, exit handlers, buffered output) runs. Returns whether it died so.
template <typename Body> bool RunInChildThenKill(Body body) {
    // The child gets its own copy of the test's memory, so a body that captures by reference works
    // there, but nothing it changes in memory comes back. Only the disk and the exit status do.
    pid_t child = fork();
    if (child == 0) {
        body();
        ::kill(getpid(), SIGKILL);
        // Reached only if the signal could not be sent. A plain exit makes the parent return
        // false, and the child never goes on to run the remaining tests as a second test runner.
        _exit(3);
    }
    int status = 0;
    // Waiting also orders the steps: once the child is gone the system has released its file
    // locks, so the caller can open the same folder.
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST(Preferences, ValueSurvivesKillRightAfterTheSetterReturns) {
    TempFolder folder;
    {
        // This store is closed before the fork because an SQLite connection must not be carried
        // into a child. It leaves Gold at 10, so a lost write would read as 10, not as the default
        // -1.
        Preferences prefs(folder.Path());
        ASSERT_TRUE(prefs.SetInt("Gold", 10));
    }
    ASSERT_TRUE(RunInChildThenKill([&] {
        Preferences prefs(folder.Path());
        // Results are not checked here, since an assertion failing in the child would not reach
        // the parent's test report. The reads after reopening judge the writes instead.
        prefs.SetInt("Gold", 250);
        prefs.SetString("SigninData", "2026-12-27 10:00:00");
        prefs.DeleteKey("Missing");
    }));
    Preferences reopened(folder.Path());
    EXPECT_TRUE(reopened.IsPersistent());
    EXPECT_EQ(reopened.GetInt("Gold", -1), 250);
    EXPECT_EQ(reopened.GetString("SigninData"), "2026-12-27 10:00:00");
}

TEST(Preferences, TypedReadsGiveTheDefaultOnMissAndOnAnotherType) {
    TempFolder folder;
    // Held by pointer so that reset can close the store in the middle of the test.
    auto prefs = std::make_unique<Preferences>(folder.Path());
    EXPECT_EQ(prefs->GetInt("Gold", 7), 7);
    // A different default for the same key: had the first read stored its 7, this one would return
    // 7 instead of 9.
    EXPECT_EQ(prefs->GetInt("Gold", 9), 9);
    EXPECT_FALSE(prefs->HasKey("Gold")) << "a miss writes nothing";

    prefs->SetInt("Gold", -42);
    // 0.3 has no exact binary form, so the exact comparisons here and after reopening fail if
    // storage rounds the float.
    prefs->SetFloat("Volume", 0.3f);
    // An empty string is a stored value, not a miss, so the read below must not give "fallback".
    prefs->SetString("Name", "");
    EXPECT_EQ(prefs->GetInt("Gold", 0), -42);
    EXPECT_EQ(prefs->GetFloat("Volume", 1.0f), 0.3f);
    EXPECT_TRUE(prefs->HasKey("Name"));
    EXPECT_EQ(prefs->GetString("Name", "fallback"), "");

    // Each key holds one type; reads of the other two types give their defaults.
    EXPECT_EQ(prefs->GetFloat("Gold", 2.5f), 2.5f);
    EXPECT_EQ(prefs->GetString("Gold", "none"), "none");
    EXPECT_EQ(prefs->GetInt("Volume", 5), 5);
    EXPECT_EQ(prefs->GetString("Volume", "none"), "none");
    EXPECT_EQ(prefs->GetInt("Name", 5), 5);
    EXPECT_EQ(prefs->GetFloat("Name", 2.5f), 2.5f);

    // Setting another type replaces the value, and reopening reads the same types back.
    prefs->SetString("Gold", "12");
    // SQLite turns a bound NaN into NULL, so the store needs its own way to keep one. The last
    // check would see 1.0 if it read back as a miss.
    prefs->SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(prefs->GetInt("Gold", -1), -1);
    prefs.reset();
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetString("Gold"), "12");
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.3f);
    EXPECT_EQ(reopened.GetInt("Gold", 3), 3);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("NotANumber", 1.0f)));
}

TEST(Preferences, KeysAndValuesWithQuotesOrSqlAreStoredAsText) {
    TempFolder folder;
    // The explicit length 3 keeps the zero byte inside the key; built from the bare literal it
    // would be just "a". The last key is empty, which is allowed.
    const std::string keys[] = {
        "it's", "\"quoted\"", "x'); DROP TABLE prefs; --", std::string("a\0b", 3), "名字", "%_*", "",
    };
    {
        Preferences prefs(folder.Path());
        int i = 0;
        // The counter makes each value unique, from "it's|0" to "|6" for the empty key, so two
        // keys that collided would show as a wrong number.
        for (const auto& key : keys) ASSERT_TRUE(prefs.SetString(key, key + "|" + std::to_string(i++)));
        // Differs from the earlier key only after the zero byte, so code that stops at that byte
        // would mix up the two.
        prefs.SetInt(std::string("a\0c", 3), 5);
    }
    Preferences reopened(folder.Path());
    int i = 0;
    for (const auto& key : keys) EXPECT_EQ(reopened.GetString(key), key + "|" + std::to_string(i++)) << key;
    EXPECT_EQ(reopened.GetInt(std::string("a\0c", 3)), 5);
    EXPECT_EQ(reopened.Snapshot().size(), std::size(keys) + 1);
}

TEST(Preferences, DeleteKeyAndDeleteAllReachTheDisk) {
    TempFolder folder;
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.SetInt("c", 3);
        EXPECT_TRUE(prefs.DeleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(prefs.DeleteKey("never-there"));
        EXPECT_FALSE(prefs.HasKey("a"));
    }
    {
        Preferences prefs(folder.Path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        EXPECT_TRUE(prefs.DeleteAll());
        EXPECT_TRUE(prefs.Snapshot().empty());
        EXPECT_TRUE(std::filesystem::exists(prefs.FilePath())) << "the open database stays";
        // The same store must stay usable after DeleteAll, and this must be the one value found on
        // reopening.
        prefs.SetInt("after", 1);
    }
    Preferences prefs(folder.Path());
    EXPECT_EQ(prefs.Snapshot().size(), 1u);
    EXPECT_EQ(prefs.GetInt("after"), 1);
}

// On POSIX an open file can be unlinked while its connection keeps writing to the nameless file,
// so later values would vanish at close. DeleteAll has to notice this and create a new file.
TEST(Preferences, DeleteAllAfterTheFilesWereWipedStartsANewFile) {
    TempFolder folder;
    {
        Preferences prefs(folder.Path());
        prefs.SetInt("Gold", 500);
        // The data-repair wipe removes every file of the folder, then clears the preferences.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove(entry.path());
        engine::LogCapture capture;
        EXPECT_TRUE(prefs.DeleteAll());
        EXPECT_TRUE(capture.Contains("was removed while open"));
        EXPECT_TRUE(prefs.SetInt("Gold", 20)) << "play goes on after the wipe";
    }
    Preferences reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("Gold"), 20);
    EXPECT_EQ(reopened.Snapshot().size(), 1u);
}

TEST(Preferences, DamagedDatabaseIsMovedAsideAndTheGameGoesOn) {
    // An empty file is damaged too: SQLite alone would take it as a new database.
    for (const std::string bytes : {"this is not a database, just some bytes that are long enough to look like a header....", ""}) {
        // A new folder for each case, so the file moved aside in the first round cannot satisfy
        // the checks of the second.
        TempFolder folder;
        {
            std::ofstream out(folder / "prefs.sqlite", std::ios::binary);
            out << bytes;
        }
        engine::LogCapture capture;
        Preferences prefs(folder.Path());
        EXPECT_EQ(capture.Count("prefs.sqlite.damaged"), 1) << bytes.size();
        EXPECT_TRUE(prefs.IsPersistent());
        // An equal size shows that the old bytes were moved, not overwritten by the new database.
        EXPECT_EQ(std::filesystem::file_size(folder / "prefs.sqlite.damaged"), bytes.size());
        EXPECT_TRUE(prefs.SetInt("Gold", 1));
        EXPECT_EQ(prefs.GetInt("Gold"), 1);
    }
}

TEST(Preferences, AFolderInPlaceOfTheFileIsLeftAndValuesStayInMemory) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "prefs.sqlite");
    engine::LogCapture capture;
    Preferences prefs(folder.Path());
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("it is a folder"));
    EXPECT_FALSE(prefs.IsPersistent());
    // False means the value did not reach the disk; it is still kept and readable for this run.
    EXPECT_FALSE(prefs.SetInt("Gold", 4));
    EXPECT_EQ(prefs.GetInt("Gold"), 4);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "prefs.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.damaged"));
}

TEST(Preferences, UnwritableFolderKeepsValuesInMemory) {
    TempFolder folder;
    std::ofstream(folder / "file") << "x";
    engine::LogCapture capture;
    Preferences prefs(folder / "file"); // a file where the folder should be
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(capture.Contains("memory only"));
    EXPECT_FALSE(prefs.SetInt("Gold", 4));
    EXPECT_EQ(prefs.GetInt("Gold"), 4);
}

TEST(Preferences, ASecondStoreOnTheSameFolderIsRefusedWithAClearError) {
    TempFolder folder;
    Preferences first(folder.Path());
    first.SetInt("Gold", 1);
    engine::LogCapture capture;
    Preferences second(folder.Path());
    EXPECT_FALSE(second.IsPersistent());
    EXPECT_TRUE(capture.Contains("in use by another"));
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite.damaged")) << "a busy file is not damaged";
    // The refused second store must not disturb the first, which still holds the file and can
    // write.
    EXPECT_TRUE(first.SetInt("Gold", 2));
}

TEST(Preferences, StoreFileNamesAreRecognised) {
    EXPECT_TRUE(Preferences::IsStoreFileName("prefs.sqlite"));
    // SQLite keeps its write-ahead log and shared memory index in these side files, so they belong
    // to the store as much as the main file does.
    EXPECT_TRUE(Preferences::IsStoreFileName("prefs.sqlite-wal"));
    EXPECT_TRUE(Preferences::IsStoreFileName("prefs.sqlite-shm"));
    EXPECT_FALSE(Preferences::IsStoreFileName("prefs.sqlite.damaged"));
    EXPECT_FALSE(Preferences::IsStoreFileName("values.json"));
}
