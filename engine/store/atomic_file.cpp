/*
 * Replaces files through a temp file and a rename, reads files back whole under a size limit, and
 * clears temp files that a crash left behind. A write goes in a fixed order: create the temp file,
 * write, fsync, close, rename, then flush the folder. TempFilePrefix builds the start of the temp
 * name for both AtomicWriteFile and RemoveStaleTempFiles, so the two stay in step. Threads share
 * two things: the fault plan, held under a mutex, and the counter in UniquePart, which is atomic.
 */
#include "engine/store/atomic_file.h"

#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::mutex s_faultMutex;
AtomicWriteFaultPlan s_faultPlan;

// Hands out one planned fault and lowers the count. With a count of 2, two calls get the fault;
// the second also resets the plan, so a third gets the default, None.
AtomicWriteFaultPlan TakeFault() {
    std::lock_guard lock(s_faultMutex);
    if (s_faultPlan.fault == AtomicWriteFault::None || s_faultPlan.count <= 0) return {};
    AtomicWriteFaultPlan taken = s_faultPlan;
    if (--s_faultPlan.count <= 0) s_faultPlan = {};
    return taken;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Gives names such as "4242-0-0000beef": process id, counter, 32 random bits in hex. The counter
// separates writes within one process; the random part helps when a later process gets the id of
// one that crashed and left a file.
std::string UniquePart() {
    static std::atomic<unsigned> s_counter{0};
    thread_local std::mt19937_64 s_random{std::random_device{}()};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d-%u-%08llx", static_cast<int>(getpid()), s_counter.fetch_add(1),
                  static_cast<unsigned long long>(s_random() & 0xffffffffULL));
    return buffer;
}

// Writes all bytes, retrying on EINTR and short writes. Returns 0 or the errno.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // After a short write of 3 bytes out of 10, data moves on by 3 and size drops to 7, so the
        // next round sends only the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace

FileResult SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FileResult::Failure("cannot open folder " + folder.string() + ": " + ErrnoText(errno));
    int result = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    if (result != 0) return FileResult::Failure("cannot flush folder " + folder.string() + ": " + ErrnoText(error));
    return FileResult::Success();
}

std::string TempFilePrefix(std::string_view targetName) {
    std::string prefix = ".";
    prefix += targetName;
    prefix += ".";
    return prefix;
}

bool IsTempFileName(std::string_view fileName) {
    constexpr std::string_view suffix = ".tmp";
    // A dot and the suffix alone are five characters, so "..tmp" is refused and ".a.tmp" is about
    // the shortest name accepted.
    return fileName.size() > 1 + suffix.size() && fileName.front() == '.' &&
           fileName.substr(fileName.size() - suffix.size()) == suffix;
}

FileResult AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temp file must be in the target's own folder, since rename cannot move a file across
    // file systems. A bare "a.json" has no parent path and uses the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string name = path.filename().string();
    if (name.empty()) return FileResult::Failure("no file name in " + path.string());
    const std::filesystem::path temp = folder / (TempFilePrefix(name) + UniquePart() + ".tmp");

    // O_EXCL makes a name clash fail instead of writing into another call's temp file. The rename
    // carries the mode along, so the replaced target is readable and writable by its owner only.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return FileResult::Failure("cannot create " + temp.string() + ": " + ErrnoText(errno));

    const AtomicWriteFaultPlan fault = TakeFault();
    std::size_t toWrite = bytes.size();
    // A planned cut beyond the end is clamped: with 10 bytes to write and afterBytes 50, all 10
    // are written before the fault is reported.
    if (fault.fault != AtomicWriteFault::None) toWrite = std::min(toWrite, fault.afterBytes);

    int error = WriteAll(fd, bytes.data(), toWrite);
    if (error == 0 && fault.fault != AtomicWriteFault::None) {
        ::close(fd);
        if (fault.fault == AtomicWriteFault::FailMidWrite) ::unlink(temp.c_str());
        return FileResult::Failure("cannot write " + temp.string() + ": simulated fault");
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data. The first error is kept: a later close failure does not replace it.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return FileResult::Failure("cannot write " + temp.string() + ": " + ErrnoText(error));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return FileResult::Failure("cannot replace " + path.string() + ": " + ErrnoText(error));
    }
    // The new content is in place; a failed folder flush only weakens durability, so log it.
    if (auto synced = SyncFolder(folder); !synced) Log::Warning("AtomicWriteFile: " + synced.error);
    return FileResult::Success();
}

ReadResult ReadFile(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    auto fail = [&](ReadStatus status, std::string reason) {
        result.status = status;
        result.bytes.clear();
        result.error = std::move(reason);
        return result;
    };
    // Non-blocking open: a FIFO in the file's place must not hang the game; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return fail(missing ? ReadStatus::Missing : ReadStatus::Unreadable,
                    "cannot open " + path.string() + ": " + ErrnoText(error));
    }
    // Closes the descriptor on every return below. The error text is built before this destructor
    // runs, so close cannot disturb errno there.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(ReadStatus::Unreadable, "cannot read " + path.string() + ": " + ErrnoText(errno));
    if (S_ISDIR(info.st_mode)) return fail(ReadStatus::Unreadable, "cannot read " + path.string() + ": it is a folder");
    if (!S_ISREG(info.st_mode))
        return fail(ReadStatus::Unreadable, "cannot read " + path.string() + ": not a regular file");
    const auto tooLarge = [&] {
        return fail(ReadStatus::TooLarge,
                    path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

    // One spare byte past the size fstat gave: the end of the file shows without growing the
    // buffer, and a file that grew meanwhile is still read to its end.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t size = 0;
    for (;;) {
        // A 10-byte file gets an 11-byte buffer, and the second read returns 0. If the file grew
        // and filled all 11, the buffer becomes 4107 bytes and reading goes on.
        if (size == result.bytes.size()) result.bytes.resize(size + std::max<std::size_t>(size / 2, 4096));
        const ssize_t got = ::read(fd, result.bytes.data() + size, result.bytes.size() - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(ReadStatus::Unreadable, "cannot read " + path.string() + ": " + ErrnoText(errno));
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
        // Checked again because the file may have grown past the limit since fstat.
        if (size > maxBytes) return tooLarge();
    }
    result.bytes.resize(size);
    return result;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    ReadResult read = ReadFile(path);
    if (!read) {
        if (error) *error = std::move(read.error);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

// Cannot tell a leftover from a temp file still being written, so no write of the target may be
// under way. A folder that cannot be listed gives 0, and a file that cannot be removed is left
// uncounted.
int RemoveStaleTempFiles(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string prefix = TempFilePrefix(target.filename().string());
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && IsTempFileName(name)) {
            std::error_code removeError;
            if (std::filesystem::remove(it->path(), removeError)) ++removed;
        }
    }
    return removed;
}

void SetAtomicWriteFaultForTests(AtomicWriteFaultPlan plan) {
    std::lock_guard lock(s_faultMutex);
    s_faultPlan = plan;
}

} // namespace engine
