#pragma once
// Atomic replacement of player files: the old file stays readable until the new one is complete.
//
// Every write of a player's file goes through AtomicWriteFile. The bytes go to a temp file in the
// same folder, named "." + target name + "." + unique part + ".tmp" (IsTempFileName recognises it,
// so folder listings can skip it), which is flushed with fsync, renamed over the target, and then
// the folder itself is flushed so that the rename survives a crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a file operation: success, or failure with a reason that names the path.
struct FileResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult Success() { return {}; }
    static FileResult Failure(std::string reason) { return {false, std::move(reason)}; }
};

// Writes the bytes to the path atomically. On failure the previous file (if any) is untouched and
// no temp file is left behind. The folder must exist. Once the rename is done the call succeeds; a
// failure to flush the folder after it is only logged.
FileResult AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes);

// What a whole-file read found. A file that exists but cannot be read (a folder in its place, no
// permission, an I/O error) is Unreadable, never Missing: its callers leave it where it is.
enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string bytes; // the whole file when Ok
    std::string error; // why not, naming the path

    explicit operator bool() const { return status == ReadStatus::Ok; }
};

// Reads a whole regular file of at most maxBytes. Never throws (short of running out of memory), and
// never blocks on a pipe or a device: anything that is not a regular file is Unreadable.
ReadResult ReadFile(const std::filesystem::path& path, std::size_t maxBytes = SIZE_MAX);

// ReadFile's bytes, or nullopt with the reason in error.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Flushes a folder's entries (renames, removals) to disk.
FileResult SyncFolder(const std::filesystem::path& folder);

// Whether a file name (no folder) is one of AtomicWriteFile's temp files.
bool IsTempFileName(std::string_view fileName);

// The temp file name prefix used for a target name: temp files of "a.json" start with ".a.json.".
std::string TempFilePrefix(std::string_view targetName);

// Removes leftover temp files of the target (a crash between write and rename leaves one).
// Returns how many were removed.
int RemoveStaleTempFiles(const std::filesystem::path& target);

// Test hook: simulated faults of the next AtomicWriteFile calls. Not for game code.
enum class AtomicWriteFault {
    None,
    // The write fails after `afterBytes` bytes; the temp file is removed, as on any write error.
    FailMidWrite,
    // As if the process died after `afterBytes` bytes: the partial temp file stays behind and the
    // target is left as it was. The call still returns a failure.
    CrashMidWrite,
};
struct AtomicWriteFaultPlan {
    AtomicWriteFault fault = AtomicWriteFault::None;
    std::size_t afterBytes = 0;
    // How many of the following calls fail; the plan clears itself after that.
    int count = 1;
};
void SetAtomicWriteFaultForTests(AtomicWriteFaultPlan plan);

} // namespace engine
