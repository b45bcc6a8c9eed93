#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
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

} // namespace

std::error_code writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, Existing existing)
{
    if (path.empty())
        return std::make_error_code(std::errc::no_such_file_or_directory);
    const std::string folder = folderOf(path);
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
    if (!error) {
        if (existing == Existing::Keep)
            error = renameKeeping(temporary, path);
        else if (::rename(temporary.c_str(), path.c_str()) != 0)
            error = lastError();
    }
    if (error)
        ::unlink(temporary.c_str());
    return error;
}

} // namespace larkspan::cli
