/*
 * Keeps typed key-value pairs in a map that answers the reads, backed by one SQLite table that is
 * read in full at opening. A change goes to the database first and reaches the map only once
 * SQLite reports it done, so the two agree while the database is open. A null m_db is the mark of
 * memory-only mode: setters then change just the map and return false. The public calls on keys
 * and values take m_mutex, while the private helpers rely on the caller holding it or on running
 * inside the constructor or destructor.
 */
#include "engine/store/preferences.h"

#include "engine/core/log.h"

#include <sqlite3.h>

#include <limits>
#include <sys/stat.h>
#include <system_error>

namespace engine {
namespace {

// These numbers are stored in the type column, so renumbering them would make existing files load
// wrongly.
enum class StoredType : int { Int = 0, Float = 1, Text = 2 };

// Extended codes keep the primary code in the low byte, so the mask catches each variant: 267
// (SQLITE_CORRUPT_VTAB) & 0xff gives 11, SQLITE_CORRUPT.
bool IsDamagedCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Looks at the file before SQLite opens it. An empty file is damaged: SQLite would take it as a new
// database and silently drop what the player had. Something other than a file in its place cannot
// be opened, and SQLite's own message would not say why. False with the reason in error for either.
bool CheckFileInPlace(const std::filesystem::path& path, std::string* error, bool* damaged) {
    struct stat info {};
    // A missing file passes, since SQLite will create it; any other stat failure is left for the
    // open to report.
    if (::stat(path.c_str(), &info) != 0) return true;
    if (S_ISREG(info.st_mode) && info.st_size == 0) {
        *damaged = true;
        *error = "damaged database " + path.string() + ": the file is empty";
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    *error = "cannot open " + path.string() + (S_ISDIR(info.st_mode) ? ": it is a folder" : ": not a regular file");
    return false;
}

// Runs a statement without results; returns the SQLite code.
int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A failed open can leave no handle at all when memory runs out, hence the null case. The message
// belongs to the latest call on the connection, so build it before making another.
std::string DbError(sqlite3* db, std::string_view what) {
    std::string text(what);
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

// Resets a statement and clears its bindings when the scope ends.
class StatementScope {
public:
    explicit StatementScope(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementScope() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    // Borrowed: the statement stays prepared for the next call, and CloseDatabase finalizes it.
    sqlite3_stmt* m_statement;
};

} // namespace

Preferences::Preferences(const std::filesystem::path& dataFolder) : m_path(dataFolder / FileName) {
    std::error_code ec;
    // A failure here is not checked, because opening the database in a missing folder fails next
    // and gives the reason.
    std::filesystem::create_directories(dataFolder, ec);

    std::string error;
    bool damaged = false;
    // The order matters: the file is checked before SQLite can touch it, and loading needs the
    // open connection. The first step to fail leaves its reason in error.
    if (CheckFileInPlace(m_path, &error, &damaged) && OpenDatabase(&error, &damaged) && LoadAll(&error)) return;
    // SQLite may notice damage only at a later statement, which reports a plain failure without
    // setting damaged. The connection's last code settles it, and must be read before
    // CloseDatabase drops the handle.
    damaged = damaged || (m_db && IsDamagedCode(sqlite3_extended_errcode(m_db)));
    const bool busy = m_db && (sqlite3_extended_errcode(m_db) & 0xff) == SQLITE_BUSY;
    CloseDatabase();
    // Loading may have failed halfway, so the rows already taken in are dropped.
    m_values.clear();
    if (busy) {
        Log::Error("Preferences: " + error + "; " + m_path.string() +
                   " is in use by another open Preferences (one per data folder); keeping values in memory only "
                   "for this run");
        return;
    }
    if (!damaged) {
        // Not opened is not damaged: the file stays as it is for the next start.
        Log::Error("Preferences: " + error + "; the file is left as it is and values are kept in memory only for this run");
        return;
    }

    // Keep the damaged file for inspection and start a fresh one; nothing is deleted.
    const std::filesystem::path aside = m_path.string() + ".damaged";
    std::filesystem::rename(m_path, aside, ec);
    // The WAL can hold commits not yet copied into the database, so it moves along with it. Left
    // behind, it would sit beside the fresh file under the name SQLite looks for.
    std::filesystem::rename(m_path.string() + "-wal", aside.string() + "-wal", ec);
    // The shared-memory file is only an index that SQLite rebuilds from the WAL.
    std::filesystem::remove(m_path.string() + "-shm", ec);
    Log::Error("Preferences: " + error + "; moved the damaged database to " + aside.string() + ", starting afresh");
    if (OpenDatabase(&error, &damaged) && LoadAll(&error)) return;
    CloseDatabase();
    m_values.clear();
    Log::Error("Preferences: " + error + "; keeping values in memory only for this run");
}

Preferences::~Preferences() { CloseDatabase(); }

bool Preferences::OpenDatabase(std::string* error, bool* damaged) {
    // NOMUTEX turns off SQLite's own locking of the connection, so m_mutex has to serialise its
    // use. Even a failed open can set m_db, which is why callers run CloseDatabase after a false
    // return.
    int code = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        *error = DbError(m_db, "cannot open " + m_path.string());
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to 200 ms for another holder's lock; after that the statement fails with
    // SQLITE_BUSY, which the constructor reports separately from damage.
    sqlite3_busy_timeout(m_db, 200);

    // The game is the only user of its data folder: holding the lock for the whole run saves the
    // lock calls of every commit, and keeps a second instance from writing under the first.
    if (Execute(m_db, "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK) {
        *error = DbError(m_db, "cannot lock " + m_path.string());
        return false;
    }

    // Small pages and a long WAL between checkpoints: a commit writes about one 1 KiB page, and the
    // checkpoint's two flushes come once every few thousand commits (the WAL stays under ~4 MiB).
    // The page size only applies to a new file.
    if (Execute(m_db, "PRAGMA page_size=1024") != SQLITE_OK) {
        *error = DbError(m_db, "cannot prepare " + m_path.string());
        return false;
    }

    // WAL with synchronous=NORMAL: each commit is in the WAL file when the statement returns, so it
    // survives the process being killed; only a power loss may drop the last commits.
    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr) != SQLITE_OK) {
        *error = DbError(m_db, "cannot read " + m_path.string());
        return false;
    }
    code = sqlite3_step(journal);
    std::string mode = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(journal, 0)) : "";
    sqlite3_finalize(journal);
    if (code != SQLITE_ROW) {
        *error = DbError(m_db, "cannot read " + m_path.string());
        return false;
    }
    if (mode != "wal") Log::Warning("Preferences: WAL journal not available, using " + mode);

    // The value column has no declared type, so SQLite stores each value in the form it was bound.
    // WITHOUT ROWID keeps the row inside the primary key's tree, so a write has no second index to
    // update.
    if (Execute(m_db, "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
        Execute(m_db, "PRAGMA wal_autocheckpoint=4000") != SQLITE_OK ||
        Execute(m_db, "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID") != SQLITE_OK) {
        *error = DbError(m_db, "cannot prepare " + m_path.string());
        return false;
    }

    // A sound file gives the single row "ok"; otherwise the first row describes a problem. If the
    // step itself fails, verdict stays empty and SQLite's message is used instead.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK) {
        code = sqlite3_step(check);
        std::string verdict = code == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
        sqlite3_finalize(check);
        if (verdict != "ok") {
            *damaged = true;
            *error = "damaged database " + m_path.string() + ": " + (verdict.empty() ? sqlite3_errmsg(m_db) : verdict);
            return false;
        }
    }

    // Tells SQLite that these statements live long. If one fails to prepare, the others are still
    // released by CloseDatabase, as finalizing a null statement does nothing.
    const unsigned flags = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(m_db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, flags,
                           &m_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db, "DELETE FROM prefs WHERE key = ?1", -1, flags, &m_delete, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(m_db, "DELETE FROM prefs", -1, flags, &m_deleteAll, nullptr) != SQLITE_OK) {
        *error = DbError(m_db, "cannot prepare statements for " + m_path.string());
        return false;
    }
    // Device and inode together identify this very file, so FileIsStillOurs can later tell it from
    // another one at the same path.
    struct stat opened {};
    if (::stat(m_path.c_str(), &opened) == 0) {
        m_fileDevice = opened.st_dev;
        m_fileInode = opened.st_ino;
    }
    return true;
}

// Works after a partly failed open and when called twice, since each pointer is nulled. Statements
// go before the connection, which close_v2 would otherwise keep alive until they were finalized.
void Preferences::CloseDatabase() {
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_delete);
    sqlite3_finalize(m_deleteAll);
    m_upsert = m_delete = m_deleteAll = nullptr;
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Adds rows to m_values without clearing it first, so callers start from an empty map and clear it
// again on failure.
bool Preferences::LoadAll(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        *error = DbError(m_db, "cannot read " + m_path.string());
        return false;
    }
    int code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        // Reading the bytes with their length keeps zero bytes inside a key; a null pointer stands
        // for an empty one.
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_blob(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int type = sqlite3_column_int(select, 1);
        switch (static_cast<StoredType>(type)) {
        case StoredType::Int: {
            sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits: 2147483647 is kept, while 2147483648 is skipped rather
            // than cut down. The key is moved only in the accepting branch, so the warning can
            // still print it.
            if (sqlite3_column_type(select, 2) == SQLITE_INTEGER && value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max())
                m_values.insert_or_assign(std::move(key), static_cast<std::int32_t>(value));
            else
                Log::Warning("Preferences: skipping key \"" + key + "\" with an integer out of range");
            break;
        }
        case StoredType::Float: {
            // SQLite stores a NaN as NULL.
            const float value = sqlite3_column_type(select, 2) == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(select, 2));
            // Write widened the float to a double, which is exact, so narrowing it back gives the
            // same value.
            m_values.insert_or_assign(std::move(key), value);
            break;
        }
        case StoredType::Text: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(select, 2));
            m_values.insert_or_assign(
                std::move(key), std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            break;
        }
        // An unknown type skips only its own row; the row stays in the table and the rest still
        // loads.
        default:
            Log::Warning("Preferences: skipping key \"" + key + "\" of unknown type " + std::to_string(type));
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on an error, so only SQLITE_DONE proves that the whole table was read.
    if (code != SQLITE_DONE) {
        *error = DbError(m_db, "cannot read " + m_path.string());
        return false;
    }
    return true;
}

// Reads use the map alone and never convert: a key set with SetFloat to 1.0 gives defaultValue
// here, not 1.
std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

// Returns a copy, because another thread may change or erase the entry once the lock is released.
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it != m_values.end())
        if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

bool Preferences::SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }
bool Preferences::SetFloat(std::string_view key, float value) { return Write(key, value); }
// The view is copied into a string so that the stored value owns its text.
bool Preferences::SetString(std::string_view key, std::string_view value) { return Write(key, std::string(value)); }

bool Preferences::Write(std::string_view key, Value value) {
    std::lock_guard lock(m_mutex);
    if (!m_db) {
        // Without a database the value still serves reads for this run; false tells the caller
        // that it was not saved.
        m_values.insert_or_assign(std::string(key), std::move(value));
        return false;
    }
    // Declared after the lock, so it is destroyed first and the shared statement is reset before
    // another thread can use it.
    StatementScope scope(m_upsert);
    // The length is passed because a string_view need not end in a zero byte.
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(StoredType::Int));
        sqlite3_bind_int(m_upsert, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(StoredType::Float));
        sqlite3_bind_double(m_upsert, 3, static_cast<double>(*real));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(m_upsert, 2, static_cast<int>(StoredType::Text));
        // SQLITE_STATIC avoids a copy: the text belongs to the value parameter, which stays
        // unchanged until the step has read it.
        sqlite3_bind_text(m_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    // No transaction is open, so SQLITE_DONE means the row is already committed. On failure the
    // map is left alone and still matches the table.
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        Log::Error(DbError(m_db, "Preferences: cannot store key \"" + std::string(key) + "\""));
        return false;
    }
    m_values.insert_or_assign(std::string(key), std::move(value));
    return true;
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.find(key) != m_values.end();
}

bool Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (m_db) {
        StatementScope scope(m_delete);
        sqlite3_bind_text(m_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Deleting a key that has no row also ends in SQLITE_DONE, so only a real database error
        // stops here, with the map untouched.
        if (sqlite3_step(m_delete) != SQLITE_DONE) {
            Log::Error(DbError(m_db, "Preferences: cannot delete key \"" + std::string(key) + "\""));
            return false;
        }
    }
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
    // In memory-only mode the key is gone from the map, yet the result is false because nothing
    // reached a file.
    return m_db != nullptr;
}

bool Preferences::DeleteAll() {
    std::lock_guard lock(m_mutex);
    if (m_db && !FileIsStillOurs()) {
        // The file was removed under the open database (a wipe of the whole data folder): writes
        // would go to a file nobody can open again, so start a new one at the path.
        Log::Warning("Preferences: " + m_path.string() + " was removed while open; starting a new file");
        CloseDatabase();
        m_values.clear();
        std::string error;
        bool damaged = false;
        // A different file may already stand at the path. Its rows would be loaded by this open,
        // so they are deleted as well.
        if (OpenDatabase(&error, &damaged) && LoadAll(&error) && DeleteAllRows()) return true;
        CloseDatabase();
        m_values.clear();
        Log::Error("Preferences: " + error + "; keeping values in memory only for this run");
        return false;
    }
    if (m_db && !DeleteAllRows()) return false;
    // Needed for memory-only mode; with a database, DeleteAllRows has already emptied the map.
    m_values.clear();
    return m_db != nullptr;
}

// Expects the caller to hold m_mutex, which is not recursive, so locking it here would deadlock.
// The map is cleared only after the table is.
bool Preferences::DeleteAllRows() {
    {
        StatementScope scope(m_deleteAll);
        if (sqlite3_step(m_deleteAll) != SQLITE_DONE) {
            Log::Error(DbError(m_db, "Preferences: cannot delete all keys"));
            return false;
        }
    }
    m_values.clear();
    return true;
}

// False both when nothing can be found at the path and when another file has taken its place, as
// either leaves the open connection writing elsewhere.
bool Preferences::FileIsStillOurs() const {
    struct stat now {};
    return ::stat(m_path.c_str(), &now) == 0 && now.st_dev == m_fileDevice && now.st_ino == m_fileInode;
}

std::map<std::string, Preferences::Value> Preferences::Snapshot() const {
    std::lock_guard lock(m_mutex);
    // Copying into an ordered map does the sorting, and the lock makes the result one consistent
    // state.
    return {m_values.begin(), m_values.end()};
}

bool Preferences::IsStoreFileName(std::string_view fileName) {
    // substr clamps a short name, and a match proves the name is long enough for the next substr.
    // So "prefs.sqlite-wal" leaves "-wal" and belongs to the store, while "prefs.sqlite.damaged"
    // leaves ".damaged" and does not.
    if (fileName.substr(0, FileName.size()) != FileName) return false;
    std::string_view rest = fileName.substr(FileName.size());
    return rest.empty() || rest == "-wal" || rest == "-shm" || rest == "-journal";
}

} // namespace engine
