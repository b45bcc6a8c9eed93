// Preloaded into a program (LD_PRELOAD) to give it filesystems without
// unnamed files, as FUSE or vfat are: every open with O_TMPFILE fails with
// EOPNOTSUPP, every other goes on to the C library. It is a slow machine too,
// so that what other threads do while a signal handler works shows: a
// temporary name is made, and renamed, 0.1 ms after it is asked for, and
// removing one takes 2 ms, as on a FUSE mount under load; setting a signal
// back to its default action, as a handler does before it re-raises, takes
// 2 ms, as when its thread is preempted there.
#undef _FORTIFY_SOURCE
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

// Looked up when loaded: a signal handler may be the first to remove a name,
// and dlsym is not for handlers.
const auto nextUnlink = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "unlink"));

const auto nextRename = reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
const auto nextRenameAt2 =
    reinterpret_cast<int (*)(int, const char*, int, const char*, unsigned)>(::dlsym(RTLD_NEXT, "renameat2"));
const auto nextSigaction =
    reinterpret_cast<int (*)(int, const struct sigaction*, struct sigaction*)>(::dlsym(RTLD_NEXT, "sigaction"));

void sleepFor(long nanoseconds)
{
    const int error = errno;
    const timespec duration{0, nanoseconds};
    ::nanosleep(&duration, nullptr);
    errno = error;
}

bool isTemporary(const char* path) { return std::strstr(path, ".larkspan-") != nullptr; }

// False for O_TMPFILE. A temporary name is made a while after it is asked
// for, as a FUSE daemon makes it.
bool goesOn(const char* path, int flags)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return false;
    }
    if ((flags & O_CREAT) != 0 && isTemporary(path))
        sleepFor(100'000);
    return true;
}

} // namespace

// The mode argument is there only when the flags need one.
#define LARKSPAN_MODE_ARGUMENT(flags)                                                                                  \
    mode_t mode = 0;                                                                                                   \
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, flags);                                                                                    \
        mode = static_cast<mode_t>(va_arg(arguments, int));                                                            \
        va_end(arguments);                                                                                             \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    return goesOn(path, flags) ? next(path, flags, mode) : -1;
}

int open64(const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    return goesOn(path, flags) ? next(path, flags, mode) : -1;
}

int openat(int folder, const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
    return goesOn(path, flags) ? next(folder, path, flags, mode) : -1;
}

int openat64(int folder, const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat64"));
    return goesOn(path, flags) ? next(folder, path, flags, mode) : -1;
}

int rename(const char* from, const char* to)
{
    if (isTemporary(from))
        sleepFor(100'000);
    return nextRename(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    if (isTemporary(from))
        sleepFor(100'000);
    return nextRenameAt2(fromFolder, from, toFolder, to, flags);
}

int unlink(const char* path)
{
    const int result = nextUnlink(path);
    if (isTemporary(path))
        sleepFor(2'000'000);
    return result;
}

int sigaction(int signal, const struct sigaction* action, struct sigaction* previous)
{
    if (action && action->sa_handler == SIG_DFL)
        sleepFor(2'000'000);
    return nextSigaction(signal, action, previous);
}

// What a fortified build calls when the flags are not known when compiled;
// they take no mode.
int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }
int __openat_2(int folder, const char* path, int flags) { return openat(folder, path, flags); }
int __openat64_2(int folder, const char* path, int flags) { return openat64(folder, path, flags); }

} // extern "C"
