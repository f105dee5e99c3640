/*
 * Keeps the entries in m_document and mirrors that document to one file with a backup beside it.
 * The constructor loads the file or falls back to the backup; Save and Delete then change the
 * document first, hand it to Commit for writing, and undo the change if writing fails. m_mainState
 * and m_backupState remember what is on disk, and Commit goes by them to choose between making a
 * backup and moving damaged files aside. Exists, Keys, Save, Load and Delete first call
 * ForgetIfRemovedOutside, so that values whose files were wiped are dropped before use.
 */
#include "engine/store/value_store.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace engine {
namespace {

// The entries sit three levels deep in the file (root, "entries", the entry).
constexpr int MaxValueDepth = ValueStoreMaxDepth - 3;

// The limit is the number of levels still allowed, so the recursion itself stops there however
// deep the value goes. With limit 1, [1] passes, while [[1]] fails because its inner number is
// reached at -1.
bool DeeperThan(const ValueJson& value, int limit) {
    if (limit < 0) return true;
    if (!value.is_structured()) return false;
    for (const auto& child : value)
        if (DeeperThan(child, limit - 1)) return true;
    return false;
}

std::string Quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '"';
    text += key;
    text += '"';
    return text;
}

// Removes a file; a missing one is fine. Returns an error text or "".
std::string RemoveFile(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return "cannot remove " + path.string() + ": " + std::strerror(errno);
}

} // namespace

ValueStore::ValueStore(const std::filesystem::path& dataFolder, std::string defaultPassword, int iterations)
    : m_path(dataFolder / FileName), m_defaultPassword(std::move(defaultPassword)),
      m_newFileIterations(std::max(1, iterations)) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    m_document.iterations = m_newFileIterations;
    Open();
}

// Missing is the default state and carries no error. Unreadable and Damaged are kept apart because
// they lead to opposite treatment: the first stops writing for the run, the second lets the file
// be moved aside and replaced.
ValueStore::StoreFileRead ValueStore::ReadStoreFile(const std::filesystem::path& path) {
    StoreFileRead read;
    ReadResult file = ReadFile(path);
    if (file.status == ReadStatus::Missing) return read;
    if (!file) {
        read.state = DiskState::Unreadable;
        read.error = std::move(file.error);
        return read;
    }
    ValueStoreParse parse = ParseValueStoreFile(file.bytes);
    if (!parse.ok) {
        read.state = DiskState::Damaged;
        read.error = path.string() + " is damaged (" + parse.error + ")";
        return read;
    }
    read.state = DiskState::Good;
    read.document = std::move(parse.document);
    read.bytes = std::move(file.bytes);
    return read;
}

void ValueStore::Open() {
    RemoveStaleTempFiles(m_path);
    RemoveStaleTempFiles(BackupPath());

    StoreFileRead main = ReadStoreFile(m_path);
    m_mainState = main.state;
    // A good file ends the search, so m_backupState stays Missing even if a backup exists. Commit
    // does not look at it while the main file is Good.
    if (main.state == DiskState::Good) {
        m_document = std::move(main.document);
        return;
    }
    StoreFileRead backup = ReadStoreFile(BackupPath());
    m_backupState = backup.state;
    if (backup.state == DiskState::Good) m_document = std::move(backup.document);

    if (main.state == DiskState::Unreadable || backup.state == DiskState::Unreadable) {
        // A file that could not be read may still hold the player's values: nothing of the store is
        // written this run, so that the next start can try again.
        m_memoryOnly = true;
        const std::string& reason = main.state == DiskState::Unreadable ? main.error : backup.error;
        Log::Error("Value store: " + reason + "; the files are left as they are and values are kept in memory only for this run" +
                   (backup.state == DiskState::Good ? " (starting from the backup)" : ""));
        return;
    }
    if (backup.state == DiskState::Good) {
        RestoreFromBackup(main, backup.bytes);
        return;
    }
    if (main.state == DiskState::Missing && backup.state == DiskState::Missing) return;
    // Damaged files are kept; the first save moves them aside.
    const std::string reason = main.state == DiskState::Damaged ? main.error : backup.error;
    const std::string also = main.state == DiskState::Damaged && backup.state == DiskState::Damaged
                                 ? ", and so is the backup " + BackupPath().string()
                                 : main.state == DiskState::Damaged ? ", and there is no backup" : "";
    Log::Error("Value store: " + reason + also + "; starting empty and keeping the damaged files");
}

// Repairs only the disk, as m_document already holds the backup's content. An early return
// therefore costs no values, and m_mainState tells the next Commit what is left to do.
void ValueStore::RestoreFromBackup(const StoreFileRead& main, const std::string& backupBytes) {
    std::string kept; // where the damaged bytes went
    if (main.state == DiskState::Damaged) {
        std::error_code ec;
        std::filesystem::rename(m_path, DamagedPath(), ec);
        if (ec) {
            Log::Error("Value store: " + main.error + "; using the backup " + BackupPath().string() +
                       " (cannot move the damaged file aside: " + ec.message() + ")");
            return;
        }
        // Recorded as soon as the move is done: if the write below fails, Commit must not try to
        // move a file that is gone.
        m_mainState = DiskState::Missing;
        kept = " (the damaged file is kept as " + DamagedPath().string() + ")";
    }
    const std::string what = main.state == DiskState::Damaged ? main.error : m_path.string() + " is missing";
    if (FileResult written = AtomicWriteFile(m_path, backupBytes); !written) {
        Log::Error("Value store: " + what + "; using the backup " + BackupPath().string() +
                   " (cannot write it back: " + written.error + ")" + kept);
        return;
    }
    m_mainState = DiskState::Good;
    Log::Warning("Value store: " + what + "; restored it from the backup " + BackupPath().string() + kept);
}

void ValueStore::ForgetIfRemovedOutside() {
    // Values held only in memory, with neither file Good, must survive this check, since their
    // absence from disk is expected.
    if (m_mainState != DiskState::Good && m_backupState != DiskState::Good) return;
    std::error_code ec;
    if (std::filesystem::exists(m_path, ec) || std::filesystem::exists(BackupPath(), ec)) return;
    Log::Warning("Value store: " + m_path.string() + " was removed; forgetting its values");
    m_document = ValueStoreDocument{};
    m_document.iterations = m_newFileIterations;
    m_keys.clear();
    m_mainState = DiskState::Missing;
    m_backupState = DiskState::Missing;
}

bool ValueStore::Exists(std::string_view key) {
    ForgetIfRemovedOutside();
    return m_document.entries.contains(key);
}

std::vector<std::string> ValueStore::Keys() {
    ForgetIfRemovedOutside();
    std::vector<std::string> keys;
    for (const auto& [key, entry] : m_document.entries.items()) keys.push_back(key);
    return keys;
}

// The returned pointer leads into m_keys. Map nodes do not move, so it survives later insertions
// but not the clear in ForgetIfRemovedOutside or DeleteAll; use it before calling those. On
// nullptr, *error holds the reason.
const value_crypto::Key* ValueStore::KeyFor(std::string_view password, std::string* error) {
    if (password.empty()) {
        *error = "no password";
        return nullptr;
    }
    if (m_document.salt.empty()) {
        *error = "the file has no salt";
        return nullptr;
    }
    // Password, salt and iteration count all shape the derived key, so a change in one misses the
    // cache. Hashing the password keeps its text out of the map.
    const std::string cacheKey =
        value_crypto::Sha256(password) + m_document.salt + std::to_string(m_document.iterations);
    if (auto it = m_keys.find(cacheKey); it != m_keys.end()) return &it->second;
    auto key = value_crypto::DeriveKey(password, m_document.salt, m_document.iterations);
    if (!key) {
        *error = "key derivation failed";
        return nullptr;
    }
    return &m_keys.emplace(cacheKey, *key).first->second;
}

FileResult ValueStore::Save(std::string_view key, const ValueJson& value, const ValueStoreSettings& settings) {
    ForgetIfRemovedOutside();
    if (DeeperThan(value, MaxValueDepth)) {
        auto failure = FileResult::Failure("value of " + Quoted(key) + " nests too deep to be stored");
        Log::Error("Value store: " + failure.error);
        return failure;
    }

    ValueJson entry;
    if (settings.encryption == ValueEncryption::Aes) {
        // The first encrypted save makes the salt, and later ones must reuse it: with another
        // salt, the same password would derive a different key and existing entries would no
        // longer open.
        if (m_document.salt.empty()) {
            auto salt = value_crypto::RandomBytes(value_crypto::SaltSize);
            if (!salt) return FileResult::Failure("no random bytes for the salt");
            m_document.salt = std::move(*salt);
        }
        std::string error;
        const value_crypto::Key* cryptoKey =
            KeyFor(settings.password.empty() ? std::string_view(m_defaultPassword) : settings.password, &error);
        const std::string plaintext = value.dump(-1, ' ', false, ValueJson::error_handler_t::replace);
        // The entry's key is the context, so Load has to pass the same key. If Seal itself fails,
        // error is still empty and the message says "cipher failed".
        auto sealed = cryptoKey ? value_crypto::Seal(*cryptoKey, plaintext, key) : std::nullopt;
        if (!sealed) {
            auto failure = FileResult::Failure("cannot encrypt " + Quoted(key) + ": " + (error.empty() ? "cipher failed" : error));
            Log::Error("Value store: " + failure.error);
            return failure;
        }
        entry = {{"aes256gcm", value_crypto::Base64Encode(*sealed)}};
    } else {
        entry = {{"plain", value}};
    }

    // Change in place and undo on failure, so the order of keys stays as first saved.
    auto& entries = m_document.entries;
    auto it = entries.find(key);
    std::optional<ValueJson> previous;
    if (it != entries.end()) {
        previous = std::move(it.value());
        it.value() = std::move(entry);
    } else {
        entries[std::string(key)] = std::move(entry);
    }
    FileResult result = Commit(m_document);
    // In memory-only mode Commit fails on each call, yet the new value has to stay for the run, so
    // it is neither undone nor logged. Otherwise the old value goes back to its place, or a new
    // key is erased.
    if (!result && !m_memoryOnly) {
        if (previous)
            entries[std::string(key)] = std::move(*previous);
        else
            entries.erase(std::string(key));
        Log::Error("Value store: cannot save " + Quoted(key) + ": " + result.error);
    }
    return result;
}

ValueLoadResult ValueStore::Load(std::string_view key, const ValueStoreSettings& settings, ValueJson defaultValue) {
    ForgetIfRemovedOutside();
    ValueLoadResult result;
    auto it = m_document.entries.find(key);
    if (it == m_document.entries.end()) {
        result.value = std::move(defaultValue);
        return result;
    }
    std::string error;
    switch (ClassifyValueEntry(*it)) {
    case ValueEntryForm::Plain:
        result.status = ValueLoadStatus::Ok;
        result.value = it->at("plain");
        return result;
    case ValueEntryForm::Encrypted: {
        // The entry's form decides that a password is needed, so plain settings fall back to the
        // default one. A password given in settings counts only together with Aes.
        const std::string_view password =
            settings.encryption == ValueEncryption::Aes && !settings.password.empty() ? settings.password
                                                                                        : m_defaultPassword;
        const value_crypto::Key* cryptoKey = KeyFor(password, &error);
        if (!cryptoKey) break;
        auto sealed = value_crypto::Base64Decode(it->at("aes256gcm").get_ref<const std::string&>());
        if (!sealed) {
            error = "damaged entry (not base64)";
            break;
        }
        // GCM cannot tell a wrong key from changed bytes, so both share one message. An entry
        // copied under another name fails here too, as key is the context.
        auto plaintext = value_crypto::Open(*cryptoKey, *sealed, key);
        if (!plaintext) {
            error = "wrong password or damaged entry";
            break;
        }
        if (JsonNestsDeeperThan(*plaintext, MaxValueDepth)) {
            error = "value nests too deep";
            break;
        }
        ValueJson value = ValueJson::parse(*plaintext, nullptr, false);
        if (value.is_discarded()) {
            error = "decrypted text is not JSON";
            break;
        }
        result.status = ValueLoadStatus::Ok;
        result.value = std::move(value);
        return result;
    }
    case ValueEntryForm::Unknown:
        error = "damaged entry (unknown form)";
        break;
    }
    // The caller gets the default but can tell this from a missing key by the status. m_document
    // is not touched, so the entry goes unchanged into later saves.
    result.status = ValueLoadStatus::DecryptFailed;
    result.error = "cannot read " + Quoted(key) + ": " + error;
    result.value = std::move(defaultValue);
    Log::Error("Value store: " + result.error + "; the entry is kept as it is");
    return result;
}

FileResult ValueStore::Delete(std::string_view key) {
    ForgetIfRemovedOutside();
    if (!Exists(key)) return FileResult::Success();
    // The full copy is needed for undo: putting one key back would place it last and lose the
    // order.
    ValueJson previous = m_document.entries;
    m_document.entries.erase(std::string(key));
    FileResult result = Commit(m_document);
    if (!result && !m_memoryOnly) {
        m_document.entries = std::move(previous);
        Log::Error("Value store: cannot delete " + Quoted(key) + ": " + result.error);
    }
    return result;
}

// Works in a fixed order: serialize, secure what is on disk, then write. Each state is updated as
// soon as its step is done, so a repeated call resumes where this one stopped.
FileResult ValueStore::Commit(const ValueStoreDocument& next) {
    // Reported once when the store opened; a save then changes memory only.
    if (m_memoryOnly) return FileResult::Failure("kept in memory only: " + m_path.string() + " could not be read");
    const std::string bytes = SerializeValueStoreFile(next);
    const std::filesystem::path backup = BackupPath();
    std::error_code ec;

    if (m_mainState == DiskState::Good) {
        // The file about to be replaced is the last good one: keep it as the backup. A hard link
        // costs no copy; where links are not possible, copy it.
        const std::filesystem::path link = backup.parent_path() / (TempFilePrefix(backup.filename().string()) + "link.tmp");
        ::unlink(link.c_str());
        // After the link both names mean one file, so m_path must later be replaced, not written
        // into, or the backup would change with it. Renaming swaps the backup in one step, with no
        // moment without one. If an earlier write failed after this point, backup and m_path are
        // already the same file and the rename does nothing.
        bool kept = ::link(m_path.c_str(), link.c_str()) == 0 && ::rename(link.c_str(), backup.c_str()) == 0;
        ::unlink(link.c_str()); // rename between two links of one file leaves the source in place
        if (!kept) {
            auto old = ReadWholeFile(m_path);
            kept = old && AtomicWriteFile(backup, *old);
        }
        if (kept) {
            m_backupState = DiskState::Good;
        } else if (!m_backupWarned) {
            m_backupWarned = true;
            Log::Warning("Value store: could not keep a backup of " + m_path.string() + " (" + BackupPath().string() +
                         " cannot be replaced); saves go on without one");
        }
    } else {
        // Damaged files are kept aside, never overwritten by the new file.
        if (m_mainState == DiskState::Damaged) {
            std::filesystem::rename(m_path, DamagedPath(), ec);
            if (ec) return FileResult::Failure("cannot move the damaged " + m_path.string() + " aside: " + ec.message());
            m_mainState = DiskState::Missing;
            Log::Warning("Value store: kept the damaged file as " + DamagedPath().string());
        }
        // Moved away too, because the next Commit with a Good main file would replace the backup.
        if (m_backupState == DiskState::Damaged) {
            const std::filesystem::path aside = backup.string() + std::string(DamagedSuffix);
            std::filesystem::rename(backup, aside, ec);
            if (ec) return FileResult::Failure("cannot move the damaged " + backup.string() + " aside: " + ec.message());
            m_backupState = DiskState::Missing;
        }
    }

    FileResult written = AtomicWriteFile(m_path, bytes);
    if (written) m_mainState = DiskState::Good;
    return written;
}

// Memory is cleared first and stays cleared even if a file cannot be removed. The salt goes with
// the document, so the next encrypted save makes a new one.
FileResult ValueStore::DeleteAll() {
    m_document = ValueStoreDocument{};
    m_document.iterations = m_newFileIterations;
    m_keys.clear();
    m_mainState = DiskState::Missing;
    m_backupState = DiskState::Missing;

    RemoveStaleTempFiles(m_path);
    RemoveStaleTempFiles(BackupPath());
    std::string error;
    // One failure does not stop the loop; the remaining files are still tried, and the first error
    // is the one returned.
    for (const auto& path : {m_path, BackupPath(), DamagedPath(),
                             std::filesystem::path(BackupPath().string() + std::string(DamagedSuffix))}) {
        std::string removeError = RemoveFile(path);
        if (!removeError.empty() && error.empty()) error = removeError;
    }
    // With the unreadable file gone, there is nothing left to protect and saves may write again.
    // Syncing the folder makes the removals last through a power loss; if it fails, only a warning
    // follows.
    if (error.empty()) {
        m_memoryOnly = false;
        if (auto synced = SyncFolder(m_path.parent_path()); !synced) Log::Warning("Value store: " + synced.error);
    } else {
        Log::Error("Value store: " + error);
        return FileResult::Failure(error);
    }
    return FileResult::Success();
}

} // namespace engine
