/*
 * Drives the value store through saving, reopening, damage and wiping, and checks both the values
 * it returns and the files in its folder. A second store on the same folder plays the next start
 * of the program; unlike the preferences store, several may be open at once. Each successful save
 * replaces values.json and leaves the previous version as values.json.bak, so a value restored
 * from the backup is one save old. Unusable files are set aside under a .damaged name. A
 * LogCapture is created right before the step whose messages count.
 */
#include "engine/store/value_store.h"

#include "engine/core/log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {

// Searched for in the files by one test, so it must be a text that could not occur there by
// chance.
constexpr const char* Password = "test-password-one";
// Small work factor: key derivation is slow under the sanitizers.
constexpr int Iterations = 1000;

// A missing or unreadable file gives an empty text, so a check that something is absent proves
// little unless another check finds something present.
std::string FileText(const std::filesystem::path& path) { return ReadWholeFile(path).value_or(""); }

// Writes straight to the path, without the store's atomic replacement, to plant damaged files. The
// stream closes on return, so the text is on disk before a store opens.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

ValueJson PoseDictionary() {
    ValueJson dictionary = ValueJson::object();
    // The ids are in neither numeric nor text order, so any sorting on the way shows. Even ids are
    // unlocked: 30 gives true, 17 gives false. The name is a marker that must not be found in an
    // encrypted file.
    for (int id : {30, 4, 17, 1}) dictionary[std::to_string(id)] = {{"isUnlock", id % 2 == 0}, {"name", "PoseSecretName"}};
    return dictionary;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted to compare with fixed
    // lists.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ValueStore, SavesAndLoadsPlainAndEncryptedValuesAcrossRuns) {
    TempFolder folder;
    {
        ValueStore store(folder.Path(), Password); // the real work factor, recorded in the file
        EXPECT_FALSE(store.Exists("abkey"));
        ASSERT_TRUE(store.Save("abkey", 1));
        ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
        ASSERT_TRUE(store.Save("GuideRewardNewTag", ValueJson::array({5, 9})));
        ASSERT_TRUE(store.Save("abkey", 0)) << "overwrite keeps its place";
    }
    EXPECT_EQ(ValueJson::parse(FileText(folder / "values.json"))["kdf"]["iterations"],
              ValueStoreDocument::DefaultIterations);
    // Opened with 1000 iterations although the file records the default number. The encrypted load
    // below succeeds only if the key is derived with the number from the file.
    ValueStore store(folder.Path(), Password, Iterations);
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"abkey", "PoseDataDictKey", "GuideRewardNewTag"}));
    EXPECT_EQ(store.Load("abkey").value, 0);
    auto poses = store.Load("PoseDataDictKey", store.EncryptedSettings());
    ASSERT_EQ(poses.status, ValueLoadStatus::Ok) << poses.error;
    EXPECT_EQ(poses.value, PoseDictionary());
    std::vector<std::string> order;
    for (const auto& [id, row] : poses.value.items()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"30", "4", "17", "1"})) << "dictionaries keep their order";

    // The third argument is what a load returns when it finds nothing; the status tells that apart
    // from a stored 0.
    auto missing = store.Load("getGoldTimes", {}, 0);
    EXPECT_EQ(missing.status, ValueLoadStatus::Missing);
    EXPECT_EQ(missing.value, 0);

    // The entry records how it was saved: an encrypted key read with the default settings still opens
    // with the store's password, and a plain key reads under AES settings.
    EXPECT_EQ(store.Load("PoseDataDictKey").value, PoseDictionary());
    EXPECT_EQ(store.Load("abkey", store.EncryptedSettings()).value, 0);
}

TEST(ValueStore, EncryptedValuesAndThePasswordNeverAppearInTheFile) {
    TempFolder folder;
    ValueStore store(folder.Path(), Password, Iterations);
    ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
    ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
    // This third save turns the state after the second into the backup, so both files searched
    // below hold the encrypted entry.
    ASSERT_TRUE(store.Save("plainKey", "VisibleText"));
    const std::string text = FileText(store.FilePath()) + FileText(store.BackupPath());
    EXPECT_EQ(text.find("PoseSecretName"), std::string::npos);
    // Member names inside an encrypted value are hidden as well, not only its texts.
    EXPECT_EQ(text.find("isUnlock"), std::string::npos);
    EXPECT_EQ(text.find(Password), std::string::npos);
    // The key itself stays readable. Finding it also proves that the files were really read.
    EXPECT_NE(text.find("PoseDataDictKey"), std::string::npos);
    EXPECT_NE(text.find("VisibleText"), std::string::npos);
}

TEST(ValueStore, WrongPasswordFailsAndLeavesTheEntryAsItIs) {
    TempFolder folder;
    {
        ValueStore store(folder.Path(), Password, Iterations);
        ASSERT_TRUE(store.Save("FaceDataDictKey", PoseDictionary(), store.EncryptedSettings()));
    }
    // Reads the file anew on each call and returns one entry as text. Equal results mean the entry
    // was never sealed again, because a new seal would have a fresh IV and so a different text.
    const auto entryText = [&] {
        return ValueJson::parse(FileText(folder / "values.json"))["entries"]["FaceDataDictKey"].dump();
    };
    const std::string before = entryText();
    {
        ValueStore store(folder.Path(), "another-password", Iterations);
        LogCapture capture;
        auto result = store.Load("FaceDataDictKey", store.EncryptedSettings(), "fallback");
        // A failed decryption is not a miss: the caller gets its fallback, but the key still
        // exists, so it can tell the two apart by the status.
        EXPECT_EQ(result.status, ValueLoadStatus::DecryptFailed);
        EXPECT_EQ(result.value, "fallback");
        EXPECT_TRUE(store.Exists("FaceDataDictKey"));
        EXPECT_TRUE(capture.Contains("FaceDataDictKey"));
        EXPECT_EQ(result.error.find("another-password"), std::string::npos);
        // Saving other keys rewrites the file but carries the unreadable entry over untouched.
        ASSERT_TRUE(store.Save("other", 1, store.EncryptedSettings()));
        // Overwrites the value just sealed with the other password by a plain one. That is why the
        // store with the first password can read 2 at the end.
        ASSERT_TRUE(store.Save("other", 2));
        // The password in the settings takes precedence over the one this store was opened with.
        EXPECT_EQ(store.Load("FaceDataDictKey", ValueStoreSettings::Aes(Password)).value, PoseDictionary())
            << "settings may carry their own password";
    }
    EXPECT_EQ(entryText(), before);
    ValueStore store(folder.Path(), Password, Iterations);
    EXPECT_EQ(store.Load("FaceDataDictKey", store.EncryptedSettings()).value, PoseDictionary());
    EXPECT_EQ(store.Load("other", store.EncryptedSettings()).value, 2);
}

TEST(ValueStore, DamagedEntriesFailToLoadAndAreKept) {
    TempFolder folder;
    {
        ValueStore store(folder.Path(), Password, Iterations);
        ASSERT_TRUE(store.Save("sealed", 123, store.EncryptedSettings()));
    }
    ValueJson file = ValueJson::parse(FileText(folder / "values.json"));
    std::string sealed = file["entries"]["sealed"]["aes256gcm"];
    // Picks a letter that differs from the present one, so the text does change while it stays
    // valid base64. The failure must then come from decryption and not from decoding.
    sealed[20] = sealed[20] == 'A' ? 'B' : 'A';
    file["entries"]["flipped"] = {{"aes256gcm", sealed}};
    file["entries"]["notBase64"] = {{"aes256gcm", "***"}};
    // Has neither of the forms the store writes, "plain" or "aes256gcm".
    file["entries"]["odd"] = {{"something", 1}};
    file["entries"]["moved"] = file["entries"]["sealed"]; // sealed under another key
    WriteText(folder / "values.json", file.dump());

    LogCapture capture;
    ValueStore store(folder.Path(), Password, Iterations);
    // Four different faults, one status; with no fallback given, the value is null.
    for (const char* key : {"flipped", "notBase64", "odd", "moved"}) {
        auto result = store.Load(key, store.EncryptedSettings());
        EXPECT_EQ(result.status, ValueLoadStatus::DecryptFailed) << key;
        EXPECT_TRUE(result.value.is_null()) << key;
    }
    // One bad entry must not make its neighbours unreadable.
    EXPECT_EQ(store.Load("sealed", store.EncryptedSettings()).value, 123);
    // Saving rewrites the whole file, so this is the moment when entries the store cannot read
    // could be lost.
    ASSERT_TRUE(store.Save("new", true));
    ValueJson after = ValueJson::parse(FileText(folder / "values.json"));
    EXPECT_EQ(after["entries"]["odd"], file["entries"]["odd"]);
    EXPECT_EQ(after["entries"]["flipped"], file["entries"]["flipped"]);
}

TEST(ValueStore, FailedRewriteLeavesThePreviousFileReadable) {
    const AtomicWriteFault faults[] = {AtomicWriteFault::FailMidWrite, AtomicWriteFault::CrashMidWrite};
    for (auto fault : faults) {
        TempFolder folder;
        ValueStore store(folder.Path(), Password, Iterations);
        ASSERT_TRUE(store.Save("getGoldTimes", 3));
        ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
        const std::string before = FileText(store.FilePath());

        // Armed again before each save that has to fail. The next round's first saves must succeed
        // without a reset, so a fault may not outlast the save it broke.
        SetAtomicWriteFaultForTests({fault, 40});
        LogCapture capture;
        // The new value may replace the old one in memory only after the write has succeeded, or
        // the program would go on with a 4 that is gone at the next start.
        EXPECT_FALSE(store.Save("getGoldTimes", 4));
        EXPECT_TRUE(capture.Contains("cannot save \"getGoldTimes\""));
        EXPECT_EQ(store.Load("getGoldTimes").value, 3) << "memory keeps what the disk has";
        EXPECT_FALSE(store.Exists("never"));
        SetAtomicWriteFaultForTests({fault, 10});
        EXPECT_FALSE(store.Save("never", 1));
        EXPECT_FALSE(store.Exists("never"));
        // Compared byte by byte after both failures: the target is not touched until a complete
        // new file can take its place.
        EXPECT_EQ(FileText(store.FilePath()), before);

        ValueStore reopened(folder.Path(), Password, Iterations); // as after a crash: stale temp files are removed
        EXPECT_EQ(reopened.Load("getGoldTimes").value, 3);
        EXPECT_EQ(reopened.Load("PoseDataDictKey", reopened.EncryptedSettings()).value, PoseDictionary());
        for (const auto& name : FolderNames(folder.Path())) EXPECT_FALSE(IsTempFileName(name)) << name;
    }
}

TEST(ValueStore, TruncatedFileIsHealedFromTheBackupAtOpenAndKeptAside) {
    TempFolder folder;
    {
        ValueStore store(folder.Path(), Password, Iterations);
        ASSERT_TRUE(store.Save("christmasDatakey", ValueJson::array({1, 2}), store.EncryptedSettings()));
        // The second save matters: it makes the backup hold {1, 2} while the main file holds {1,
        // 2, 3}. The two can then be told apart after the repair.
        ASSERT_TRUE(store.Save("christmasDatakey", ValueJson::array({1, 2, 3}), store.EncryptedSettings()));
    }
    const std::string full = FileText(folder / "values.json");
    const std::string backup = FileText(folder / "values.json.bak");
    // Half of the text leaves the JSON unclosed, so the parser must reject it.
    WriteText(folder / "values.json", full.substr(0, full.size() / 2));

    {
        LogCapture capture;
        ValueStore store(folder.Path(), Password, Iterations);
        // Damage and repair are reported together in one entry.
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains("is damaged"));
        EXPECT_TRUE(capture.Contains("restored it from the backup"));
        EXPECT_EQ(store.Load("christmasDatakey").value, ValueJson::array({1, 2}));
        EXPECT_EQ(FileText(store.DamagedPath()), full.substr(0, full.size() / 2)) << "the damaged bytes are kept aside";
        EXPECT_EQ(FileText(store.FilePath()), backup) << "the backup is written back as it was";
    }
    {
        LogCapture capture;
        ValueStore reopened(folder.Path(), Password, Iterations);
        EXPECT_TRUE(capture.Entries().empty()) << "healed: the next start is clean";
        EXPECT_EQ(reopened.Load("christmasDatakey").value, ValueJson::array({1, 2}));
    }

    // A missing file is restored the same way.
    std::filesystem::remove(folder / "values.json");
    LogCapture capture;
    // With no main file present the backup is used too, so deleting values.json alone does not
    // reset the store.
    ValueStore restored(folder.Path(), Password, Iterations);
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains("is missing; restored it from the backup"));
    EXPECT_EQ(FileText(restored.FilePath()), backup);
}

TEST(ValueStore, DamagedFileAndBackupStartEmptyAndAreKept) {
    TempFolder folder;
    // The header is right and only the end is cut off, so recognising the format is not enough to
    // accept a file.
    WriteText(folder / "values.json", "{\"format\": \"dressup-values\", \"version\": 1, \"entries\": [");
    WriteText(folder / "values.json.bak", "not json");
    LogCapture capture;
    ValueStore store(folder.Path(), Password, Iterations);
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(capture.Contains("and so is the backup"));
    ASSERT_TRUE(store.Save("abkey", 0));
    // There is no new backup: both old files were set aside at opening, so the first save had no
    // previous file to keep.
    EXPECT_EQ(FolderNames(folder.Path()),
              (std::vector<std::string>{"values.json", "values.json.bak.damaged", "values.json.damaged"}));
}

TEST(ValueStore, AFileThatCannotBeReadIsLeftInPlaceAndNothingIsWrittenThisRun) {
    TempFolder folder;
    {
        ValueStore store(folder.Path(), Password, Iterations);
        ASSERT_TRUE(store.Save("abkey", 1));
        // After this the file holds 0 and the backup 1, so the load below shows which of them was
        // used.
        ASSERT_TRUE(store.Save("abkey", 0));
    }
    const std::string backup = FileText(folder / "values.json.bak");
    std::filesystem::remove(folder / "values.json");
    // A folder under the file's name cannot be read as a file, but that is no proof of damage, so
    // it must not be moved aside.
    std::filesystem::create_directory(folder / "values.json");

    {
        LogCapture capture;
        ValueStore store(folder.Path(), Password, Iterations);
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains("it is a folder"));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.Load("abkey").value, 1) << "the backup's values, in memory";
        // Here memory takes the value although the save returns false, because the store knows
        // that nothing will be written in this run. After a failed write in a store that does
        // persist, the old value stays.
        EXPECT_FALSE(store.Save("abkey", 5));
        EXPECT_EQ(store.Load("abkey").value, 5);
        EXPECT_EQ(capture.Entries().size(), 1u) << "reported once";
    }
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"values.json", "values.json.bak"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "values.json"));
    // The untouched backup is still there for a later start, when the file may be readable again.
    EXPECT_EQ(FileText(folder / "values.json.bak"), backup);
}

TEST(ValueStore, AfterDeleteAllNothingComesBackNotEvenFromTheBackup) {
    TempFolder folder;
    ValueStore store(folder.Path(), Password, Iterations);
    ASSERT_TRUE(store.Save("abkey", 1));
    ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
    ASSERT_TRUE(store.Save("abkey", 2));
    ASSERT_TRUE(std::filesystem::exists(store.BackupPath()));
    // Planted by hand so that the empty folder below proves that DeleteAll removes set-aside files
    // too, not only the file and its backup.
    WriteText(store.DamagedPath(), "old damage");

    ASSERT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Exists("abkey"));
    EXPECT_EQ(store.Load("PoseDataDictKey", store.EncryptedSettings()).status, ValueLoadStatus::Missing);
    EXPECT_TRUE(FolderNames(folder.Path()).empty());
    {
        ValueStore reopened(folder.Path(), Password, Iterations);
        EXPECT_TRUE(reopened.Keys().empty());
    }

    // Saving afterwards starts a new file holding only the new key.
    ASSERT_TRUE(store.Save("fresh", 1));
    ValueStore reopened(folder.Path(), Password, Iterations);
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"fresh"});
}

TEST(ValueStore, FilesRemovedFromOutsideAreForgotten) {
    TempFolder folder;
    ValueStore store(folder.Path(), Password, Iterations);
    ASSERT_TRUE(store.Save("abkey", 1));
    ASSERT_TRUE(store.Save("PoseDataDictKey", PoseDictionary(), store.EncryptedSettings()));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) std::filesystem::remove(entry.path());

    LogCapture capture;
    // The store still had this value in memory, so the answer has to take the state of the disk
    // into account.
    EXPECT_FALSE(store.Exists("abkey"));
    // Would bring both wiped values back if the store simply wrote out all it remembered.
    ASSERT_TRUE(store.Save("getGoldDay", 27));
    ValueStore reopened(folder.Path(), Password, Iterations);
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"getGoldDay"}) << "wiped values never come back";
}

TEST(ValueStore, DeleteRemovesOneKey) {
    TempFolder folder;
    ValueStore store(folder.Path(), Password, Iterations);
    ASSERT_TRUE(store.Save("a", 1));
    ASSERT_TRUE(store.Save("b", 2));
    ASSERT_TRUE(store.Delete("a"));
    // Deleting an absent key succeeds, as the caller's goal is already met.
    ASSERT_TRUE(store.Delete("never-there"));
    ValueStore reopened(folder.Path(), Password, Iterations);
    EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"b"});
}

TEST(ValueStore, EncryptionWithoutAnyPasswordIsRefused) {
    TempFolder folder;
    ValueStore store(folder.Path(), "", Iterations);
    LogCapture capture;
    // With no password in the store or the settings, the save must fail; writing the value
    // unencrypted would break what the settings ask for.
    FileResult result = store.Save("k", 1, store.EncryptedSettings());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no password"), std::string::npos);
    EXPECT_FALSE(store.Exists("k"));
}

TEST(ValueStore, TooDeepValuesAreRefusedBeforeTheyMakeTheFileUnreadable) {
    TempFolder folder;
    ValueStore store(folder.Path(), Password, Iterations);
    ValueJson deep = 1;
    // Wraps the number in as many arrays as the limit allows for a whole file. The file adds its
    // own objects around the value, so this must be refused at saving, or the reader would later
    // reject everything in the file.
    for (int i = 0; i < ValueStoreMaxDepth; ++i) deep = ValueJson::array({deep});
    LogCapture capture;
    EXPECT_FALSE(store.Save("deep", deep));
    ValueJson fits = 1;
    // Four levels fewer leave room for the root object, "entries" and the object of the entry
    // itself.
    for (int i = 0; i < ValueStoreMaxDepth - 4; ++i) fits = ValueJson::array({fits});
    ASSERT_TRUE(store.Save("fits", fits, store.EncryptedSettings()));
    ValueStore reopened(folder.Path(), Password, Iterations);
    EXPECT_EQ(reopened.Load("fits").value, fits);
}
