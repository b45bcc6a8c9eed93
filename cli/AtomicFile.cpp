#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace larkspan::cli {

namespace {

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Unique among the threads of this process; O_EXCL settles clashes with
// anything else.
std::string temporaryNameIn(const std::string& folder)
{
    static std::atomic<std::uint64_t> counter{0};
    return folder + "/.larkspan-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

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

// The fast way: an unnamed file in the folder (O_TMPFILE), written, then
// given its name with linkat, which never replaces an existing file. One
// directory entry is made, where a named temporary file and a rename make
// three changes to the folder. nullopt when the system cannot do it here
// (no O_TMPFILE support in this filesystem, no /proc) or when the target
// exists and is to be replaced, so the caller takes the portable way.
std::optional<std::error_code> writeUnnamedThenLink(const std::string& folder, const std::string& path,
                                                    std::span<const std::uint8_t> bytes, Existing existing)
{
    const int fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return lastError();
    }
    std::error_code error = writeAll(fd, bytes);
    if (!error) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            const int failure = errno;
            if ((failure == EEXIST && existing == Existing::Replace) || failure == ENOENT) {
                ::close(fd);
                return std::nullopt;
            }
            error = {failure, std::generic_category()};
        }
    }
    // A failing close reports delayed write errors; the name is given by
    // then, so the file goes again.
    if (::close(fd) != 0 && !error) {
        error = lastError();
        ::unlink(path.c_str());
    }
    return error;
}

} // namespace

std::string temporaryNameBeside(const std::string& path) { return temporaryNameIn(folderOf(path)); }

std::error_code moveIntoPlace(const std::string& from, const std::string& to, Existing existing)
{
    if (existing == Existing::Keep)
        return renameKeeping(from, to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        return lastError();
    return {};
}

std::error_code writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, Existing existing)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    const std::string folder = folderOf(path);
    if (const std::optional<std::error_code> fast = writeUnnamedThenLink(folder, path, bytes, existing))
        return *fast;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryNameIn(folder);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return lastError();
    }
    if (fd < 0)
        return std::make_error_code(std::errc::file_exists);

    std::error_code error = writeAll(fd, bytes);
    // A failing close reports delayed write errors.
    if (::close(fd) != 0 && !error)
        error = lastError();
    if (!error)
        error = moveIntoPlace(temporary, path, existing);
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace larkspan::cli
