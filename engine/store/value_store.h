#pragma once
// The value store: a key-value save store in one file of the data folder ("values.json"), values
// kept as JSON, chosen keys encrypted with AES-256-GCM by a password.
//
// - Every change rewrites the whole file atomically (AtomicWriteFile); the previous good file is
//   kept as "values.json.bak".
// - Opening reads the file. A damaged file (read, but not a valid store file) with a good backup is
//   healed at once: the damaged bytes are kept as "values.json.damaged" and the backup is written
//   back as the file (one log line). Without a good backup the store starts empty and the damaged
//   files are moved aside by the first save. A missing file with a good backup is restored the same way.
// - A file that exists but cannot be read (a folder in its place, no permission, an I/O error) is
//   not damaged: it is left where it is, reported once, and the store keeps its values in memory
//   only for the run (starting from the backup when that one is good), so nothing is written over
//   it; the next start tries again. Saves then fail with that reason, unlogged.
// - An encrypted entry that cannot be opened (wrong password, damaged bytes) loads as a failure,
//   never as missing or empty, and stays in the file as it is through saves of other keys.
// - The password comes from the settings ("valueStore.password"): the store is given it as its
//   default password, which EncryptedSettings() asks for.
// - The key derived from a password is cached for the run (one derivation per password and file).
// - When the file and its backup were removed from outside (a wipe of the data folder), the store
//   notices on its next call and forgets what it held, so wiped values never come back.
//
// Main thread only, like the rest of the game state.
#include "engine/store/atomic_file.h"
#include "engine/store/value_crypto.h"
#include "engine/store/value_store_file.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class ValueEncryption { None, Aes };

// How a key is saved and loaded: in plain JSON, or encrypted with AES by a password.
struct ValueStoreSettings {
    ValueEncryption encryption = ValueEncryption::None;
    std::string password; // used with Aes; empty means the store's default password

    static ValueStoreSettings Plain() { return {}; }
    static ValueStoreSettings Aes(std::string password = {}) { return {ValueEncryption::Aes, std::move(password)}; }
};

enum class ValueLoadStatus {
    Missing,      // no such key; the result holds the default
    Ok,           // the stored value
    DecryptFailed // the entry exists but cannot be read (wrong password, damaged); the result holds the default
};

struct ValueLoadResult {
    ValueLoadStatus status = ValueLoadStatus::Missing;
    ValueJson value;
    std::string error; // why it failed, for the log; never holds a password or a value

    bool Ok() const { return status == ValueLoadStatus::Ok; }
};

class ValueStore {
public:
    static constexpr std::string_view FileName = "values.json";
    static constexpr std::string_view BackupSuffix = ".bak";
    static constexpr std::string_view DamagedSuffix = ".damaged";

    // Opens the store file in the data folder (created on the first save). The default password is
    // the one settings "valueStore.password" holds. `iterations` is the key derivation's work factor
    // for a new file (a file keeps the count it was made with); tests pass a small one.
    ValueStore(const std::filesystem::path& dataFolder, std::string defaultPassword,
               int iterations = ValueStoreDocument::DefaultIterations);

    // AES with the default password.
    ValueStoreSettings EncryptedSettings() const { return ValueStoreSettings::Aes(m_defaultPassword); }

    bool Exists(std::string_view key);

    // Stores the value under the key and rewrites the file. On failure nothing changes, in memory or
    // on disk, and the reason is logged and returned.
    FileResult Save(std::string_view key, const ValueJson& value, const ValueStoreSettings& settings = {});

    // Reads the key. An encrypted entry is opened with the password of the settings, or the default
    // password when the settings ask for none, since the entry records how it was saved; a plain
    // entry reads as it is whatever the settings.
    ValueLoadResult Load(std::string_view key, const ValueStoreSettings& settings = {},
                         ValueJson defaultValue = nullptr);

    // Removes the key and rewrites the file; a missing key is not an error.
    FileResult Delete(std::string_view key);

    // Removes the file, its backup, damaged copies and temp files, and everything held in memory
    // (entries, derived keys). Nothing comes back afterwards, not even from a backup.
    FileResult DeleteAll();

    // Keys in the order they were first saved.
    std::vector<std::string> Keys();

    // False when a file of the store could not be read at the start: values stay in memory this run.
    bool IsPersistent() const { return !m_memoryOnly; }
    const std::filesystem::path& FilePath() const { return m_path; }
    std::filesystem::path BackupPath() const { return m_path.string() + std::string(BackupSuffix); }
    std::filesystem::path DamagedPath() const { return m_path.string() + std::string(DamagedSuffix); }

private:
    // Unreadable: the file exists but could not be read (a folder in its place, no permission, an
    // I/O error); Damaged: its bytes were read and are not a valid store file.
    enum class DiskState { Missing, Good, Damaged, Unreadable };
    struct StoreFileRead {
        DiskState state = DiskState::Missing;
        ValueStoreDocument document; // when Good
        std::string bytes;           // when Good
        std::string error;           // when Damaged or Unreadable, naming the file
    };

    static StoreFileRead ReadStoreFile(const std::filesystem::path& path);
    void Open();
    void RestoreFromBackup(const StoreFileRead& main, const std::string& backupBytes);
    void ForgetIfRemovedOutside();
    FileResult Commit(const ValueStoreDocument& next);
    const value_crypto::Key* KeyFor(std::string_view password, std::string* error);

    std::filesystem::path m_path;
    std::string m_defaultPassword;
    int m_newFileIterations;
    ValueStoreDocument m_document;
    DiskState m_mainState = DiskState::Missing;
    DiskState m_backupState = DiskState::Missing;
    // A file of the store could not be read at the start: nothing is written this run.
    bool m_memoryOnly = false;
    bool m_backupWarned = false;
    // Derived keys by hash of (password, salt, iterations).
    std::map<std::string, value_crypto::Key> m_keys;
};

} // namespace engine
