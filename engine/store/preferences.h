#pragma once
// The key-value preferences store: per text key one 32-bit integer, float or text, kept across runs.
//
// Backed by SQLite in "prefs.sqlite" inside the data folder (WAL journal, one table). Every setter
// writes through: when it returns true the value is committed to the database file, and survives
// the process being killed right after. Keys and values are always bound to prepared statements.
// A read of a key stored with another type returns the default, as a miss does.
//
// When the database cannot be opened (folder not writable, file damaged) the error is logged, a
// damaged file (one SQLite reads as not a database or corrupt, or an empty file) is moved aside to
// "prefs.sqlite.damaged", and the store goes on: with a fresh file when one can be made, otherwise
// in memory only for the run (IsPersistent() false). A file that cannot be opened or read (a folder
// in its place, no permission) is not damaged: it is left as it is and the run keeps values in memory.
//
// One Preferences per data folder at a time: the database stays locked while it is open (a second
// opener, e.g. another game on the same folder, gets memory-only mode and an error).
//
// Safe to call from any thread; calls are serialised.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    // A stored value: integer, float or text.
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr std::string_view FileName = "prefs.sqlite";

    // Opens (or creates) prefs.sqlite in the folder, which is created when missing.
    explicit Preferences(const std::filesystem::path& dataFolder);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Typed reads: the stored value, or the default when the key is missing or holds another type.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Write-through setters; a key keeps one value, so setting another type replaces it.
    // Return false (and log) when the value could not be committed; memory then keeps the old value.
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Removes the key; a missing key is not an error.
    bool DeleteKey(std::string_view key);
    // Removes every key, through the open database (the file itself stays). When the file was
    // removed while open (a wipe of the data folder), a new one is started at the path.
    bool DeleteAll();

    // Every key with its value, sorted by key (for dumps and the debug console).
    std::map<std::string, Value> Snapshot() const;

    // Whether values reach the disk (false when the database could not be opened).
    bool IsPersistent() const { return m_db != nullptr; }
    const std::filesystem::path& FilePath() const { return m_path; }

    // Whether a file name in the data folder belongs to this store (the database and its WAL and
    // shared-memory files); a wipe of the data folder skips these and calls DeleteAll instead.
    static bool IsStoreFileName(std::string_view fileName);

private:
    bool OpenDatabase(std::string* error, bool* damaged);
    void CloseDatabase();
    bool LoadAll(std::string* error);
    bool Write(std::string_view key, Value value);
    bool DeleteAllRows();
    bool FileIsStillOurs() const;

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    std::uint64_t m_fileDevice = 0;
    std::uint64_t m_fileInode = 0;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_deleteAll = nullptr;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> m_values;
    mutable std::mutex m_mutex;
};

} // namespace engine
