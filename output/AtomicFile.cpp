#include "AtomicFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/limits.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspan {

namespace {

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// Batch threads write files side by side.
std::atomic<std::uint64_t> syncs{0};

// Unique among the threads of this process; O_EXCL or linkat settles clashes
// with anything else.
std::string temporaryNameIn(const std::string& folder)
{
    static std::atomic<std::uint64_t> counter{0};
    return folder + "/.larkspan-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

// Named temporary files that exist right now, for the signal handler to
// remove. A slot's path is written only while the slot is not live, so the
// handler never reads a half-written name.
struct TemporarySlot
{
    std::atomic<bool> taken{false};
    std::atomic<bool> live{false};
    char path[PATH_MAX]{};
};
std::array<TemporarySlot, 64> temporarySlots;
constexpr std::array<int, 3> kCleanedSignals = {SIGINT, SIGTERM, SIGPIPE};
std::array<struct sigaction, kCleanedSignals.size()> previousActions;

void removeTemporariesAndReraise(int signal)
{
    for (TemporarySlot& slot : temporarySlots) {
        if (slot.live.load())
            ::unlink(slot.path);
    }
    for (std::size_t i = 0; i < kCleanedSignals.size(); ++i) {
        if (kCleanedSignals[i] == signal)
            ::sigaction(signal, &previousActions[i], nullptr);
    }
    ::raise(signal);
}

// Only signals that would end the process as they stand get the handler: a
// program that handles or ignores one keeps its own way.
void installCleanupOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < kCleanedSignals.size(); ++i) {
            if (::sigaction(kCleanedSignals[i], nullptr, &previousActions[i]) != 0 ||
                (previousActions[i].sa_flags & SA_SIGINFO) != 0 || previousActions[i].sa_handler != SIG_DFL)
                continue;
            struct sigaction action {};
            action.sa_handler = &removeTemporariesAndReraise;
            sigemptyset(&action.sa_mask);
            ::sigaction(kCleanedSignals[i], &action, nullptr);
        }
    });
}

// A named temporary file that the signal handler removes while it lives.
class RegisteredTemporary
{
public:
    explicit RegisteredTemporary(const std::string& path)
    {
        installCleanupOnce();
        if (path.size() >= PATH_MAX)
            return;
        for (TemporarySlot& candidate : temporarySlots) {
            bool expected = false;
            if (candidate.taken.compare_exchange_strong(expected, true)) {
                std::memcpy(candidate.path, path.c_str(), path.size() + 1);
                candidate.live.store(true);
                slot_ = &candidate;
                return;
            }
        }
        // More temporaries at once than slots: this one is not cleaned up on
        // a signal, and is still removed on every ordinary failure.
    }
    ~RegisteredTemporary()
    {
        if (slot_) {
            slot_->live.store(false);
            slot_->taken.store(false);
        }
    }
    RegisteredTemporary(const RegisteredTemporary&) = delete;
    RegisteredTemporary& operator=(const RegisteredTemporary&) = delete;

private:
    TemporarySlot* slot_ = nullptr;
};

class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close (delayed write errors) is seen.
    std::error_code close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? std::error_code{} : lastError();
    }

private:
    int fd_;
};

std::error_code writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// The permission bits a replacement file gets: those of the regular file it
// replaces, without the set-ID and sticky bits; nullopt keeps the new file's
// 0666 less the umask (nothing there, a symlink, a device...).
std::optional<mode_t> modeToKeep(const std::string& path, const WriteOptions& options)
{
    struct stat existing {};
    if (options.existing != Existing::Replace || ::lstat(path.c_str(), &existing) != 0 ||
        !S_ISREG(existing.st_mode))
        return std::nullopt;
    return existing.st_mode & 0777;
}

// Everything before the file gets its name: content, mode, and the sync.
std::error_code fill(int fd, const ContentWriter& content, std::optional<mode_t> mode, const WriteOptions& options)
{
    if (std::error_code error = content(fd))
        return error;
    if (mode && ::fchmod(fd, *mode) != 0)
        return lastError();
    if (options.durability == Durability::Synced) {
        if (::fsync(fd) != 0)
            return lastError();
        ++syncs;
    }
    return {};
}

std::error_code syncFolderEntries(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0)
        return lastError();
    ++syncs;
    return {};
}

// Moves from onto to, failing with EEXIST when to exists. Filesystems
// without RENAME_NOREPLACE get the same guarantee from link().
std::error_code renameKeeping(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    if (::link(from.c_str(), to.c_str()) != 0)
        return lastError();
    ::unlink(from.c_str());
    return {};
}

// Gives the unnamed file fd the name path; never replaces. nullopt when this
// system cannot name an unnamed file (no /proc, no privilege for
// AT_EMPTY_PATH).
std::optional<std::error_code> linkUnnamed(int fd, const std::string& path)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return std::error_code{};
    if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
        return lastError();
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return std::error_code{};
    if (errno == EEXIST)
        return lastError();
    return std::nullopt;
}

// The usual way: an unnamed file in the folder, linked in when complete. A
// new name costs one directory change; a name to replace gets the file
// under a temporary name first, then rename swaps it in. nullopt when the
// filesystem or the system cannot do this here.
std::error_code writeNamed(const std::string& folder, const std::string& path, const ContentWriter& content,
                           const WriteOptions& options);

// The content of the unnamed file fd, from its start: what a streamed
// content leaves behind when the unnamed file cannot be named after all.
ContentWriter copyOf(int fd)
{
    return [fd](int to) -> std::error_code {
        off_t offset = 0;
        for (;;) {
            const ssize_t copied = ::copy_file_range(fd, &offset, to, nullptr, 1 << 20, 0);
            if (copied < 0 && errno == EINTR)
                continue;
            if (copied < 0)
                return lastError();
            if (copied == 0)
                return {};
        }
    };
}

std::optional<std::error_code> writeUnnamed(const std::string& folder, const std::string& path,
                                            const ContentWriter& content, const WriteOptions& options)
{
    const std::optional<mode_t> mode = modeToKeep(path, options);
    // Readable too, so that its content can be copied where it cannot be named.
    Descriptor fd(::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return lastError();
    }
    if (std::error_code error = fill(fd.get(), content, mode, options))
        return error;
    const std::optional<std::error_code> linked = linkUnnamed(fd.get(), path);
    if (!linked)
        return writeNamed(folder, path, copyOf(fd.get()), options);
    if (*linked != std::errc::file_exists || options.existing == Existing::Keep) {
        if (*linked)
            return linked;
        // A failing close reports delayed write errors; the name is given by
        // then, so the file goes again.
        if (std::error_code error = fd.close()) {
            ::unlink(path.c_str());
            return error;
        }
        return std::error_code{};
    }
    // Replacing: a name of our own first, then one rename over the target.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryNameIn(folder);
        const RegisteredTemporary registered(temporary);
        const std::optional<std::error_code> named = linkUnnamed(fd.get(), temporary);
        if (!named)
            return writeNamed(folder, path, copyOf(fd.get()), options);
        if (*named == std::errc::file_exists)
            continue;
        if (*named)
            return named;
        std::error_code error = fd.close();
        if (!error && ::rename(temporary.c_str(), path.c_str()) != 0)
            error = lastError();
        if (error)
            ::unlink(temporary.c_str());
        return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

// Where unnamed files are not to be had: a named temporary file beside the
// target, renamed into place.
std::error_code writeNamed(const std::string& folder, const std::string& path, const ContentWriter& content,
                           const WriteOptions& options)
{
    const std::optional<mode_t> mode = modeToKeep(path, options);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryNameIn(folder);
        const RegisteredTemporary registered(temporary);
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return lastError();
        }
        std::error_code error = fill(fd.get(), content, mode, options);
        if (!error)
            error = fd.close();
        if (!error) {
            if (options.existing == Existing::Keep)
                error = renameKeeping(temporary, path);
            else if (::rename(temporary.c_str(), path.c_str()) != 0)
                error = lastError();
        }
        if (error)
            ::unlink(temporary.c_str());
        return error;
    }
    return std::make_error_code(std::errc::file_exists);
}

} // namespace

std::error_code writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                    WriteOptions options)
{
    return writeFileAtomically(path, ContentWriter([bytes](int fd) { return writeAll(fd, bytes); }), options);
}

std::error_code writeFileAtomically(const std::string& path, const ContentWriter& content, WriteOptions options)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    // A rename would put a file in place of a FIFO or device, and a stream
    // would be written through it: such names are not ours to take. Keeping
    // needs no look: linking never replaces anything.
    if (options.existing == Existing::Replace)
        if (const std::optional<std::string> other = nonFileAt(path))
            return std::make_error_code(*other == "a folder" ? std::errc::is_a_directory : std::errc::file_exists);
    const std::string folder = folderOf(path);
    std::optional<std::error_code> result;
    if (options.unnamedTemporary)
        result = writeUnnamed(folder, path, content, options);
    if (!result)
        result = writeNamed(folder, path, content, options);
    if (!*result && options.durability == Durability::Synced) {
        // The name itself; the file is complete either way.
        syncFolderEntries(folder);
    }
    return *result;
}

std::optional<std::string> nonFileAt(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISLNK(status.st_mode))
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return "a folder";
    if (S_ISFIFO(status.st_mode))
        return "a FIFO";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    return "a device";
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::error_code syncFolder(const std::string& folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0 || ::syncfs(fd.get()) != 0 || ::fsync(fd.get()) != 0)
        return lastError();
    syncs += 2;
    return {};
}

std::uint64_t syncsSoFar()
{
    return syncs;
}

} // namespace larkspan
