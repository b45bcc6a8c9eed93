// Preloaded into a program (LD_PRELOAD) to give it filesystems without
// unnamed files, as FUSE or vfat are: every open with O_TMPFILE fails with
// EOPNOTSUPP, every other goes on to the C library.
#undef _FORTIFY_SOURCE
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

bool refused(int flags)
{
    if ((flags & O_TMPFILE) != O_TMPFILE)
        return false;
    errno = EOPNOTSUPP;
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
    return refused(flags) ? -1 : next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open64"));
    return refused(flags) ? -1 : next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
    return refused(flags) ? -1 : next(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...)
{
    LARKSPAN_MODE_ARGUMENT(flags)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat64"));
    return refused(flags) ? -1 : next(folder, path, flags, mode);
}

// What a fortified build calls when the flags are not known when compiled;
// they take no mode.
int __open_2(const char* path, int flags) { return open(path, flags); }
int __open64_2(const char* path, int flags) { return open64(path, flags); }
int __openat_2(int folder, const char* path, int flags) { return openat(folder, path, flags); }
int __openat64_2(int folder, const char* path, int flags) { return openat64(folder, path, flags); }

} // extern "C"
