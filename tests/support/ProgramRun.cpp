#include "ProgramRun.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace larkspan::test {

namespace {

struct Reply
{
    int status, signal, killed;
    long maxRssKb, millis;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long rssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

// Moves size bytes through io (read or write) until all are moved.
template <typename Byte, typename Io>
bool whole(Io io, int fd, Byte* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = io(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t size)
{
    return whole(::read, fd, static_cast<char*>(data), size);
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    return whole(::write, fd, static_cast<const char*>(data), size);
}

bool send(int fd, const std::vector<std::string>& strings)
{
    const auto count = static_cast<std::uint32_t>(strings.size());
    if (!writeAll(fd, &count, sizeof count))
        return false;
    for (const std::string& s : strings) {
        const auto size = static_cast<std::uint32_t>(s.size());
        if (!writeAll(fd, &size, sizeof size) || !writeAll(fd, s.data(), size))
            return false;
    }
    return true;
}

bool receive(int fd, std::vector<std::string>& strings)
{
    std::uint32_t count = 0;
    if (!readAll(fd, &count, sizeof count))
        return false;
    strings.assign(count, {});
    for (std::string& s : strings) {
        std::uint32_t size = 0;
        if (!readAll(fd, &size, sizeof size))
            return false;
        s.resize(size);
        if (!readAll(fd, s.data(), size))
            return false;
    }
    return true;
}

// One run: strings are the program, the standard error file, the arguments.
Reply runOne(std::vector<std::string>& strings, long killKb, int timeLimitMs)
{
    Reply reply{-1, 0, 0, 0, 0};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, strings[1].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv{strings[0].data()};
    for (std::size_t i = 2; i < strings.size(); ++i)
        argv.push_back(strings[i].data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, strings[0].c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        while (wait4(pid, &status, WNOHANG, &usage) != pid) {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            if (!reply.killed && (rssKb(pid) > killKb || elapsed > std::chrono::milliseconds(timeLimitMs))) {
                reply.killed = 1;
                ::kill(pid, SIGKILL);
            }
            ::usleep(2000);
        }
        reply.millis =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        reply.maxRssKb = usage.ru_maxrss;
        if (WIFEXITED(status))
            reply.status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            reply.signal = WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    return reply;
}

} // namespace

ProgramLauncher::ProgramLauncher(long killKb, int timeLimitMs)
{
    int request[2], reply[2];
    if (::pipe2(request, O_CLOEXEC) != 0 || ::pipe2(reply, O_CLOEXEC) != 0)
        return;
    if (::fork() == 0) {
        ::close(request[1]);
        ::close(reply[0]);
        std::vector<std::string> strings;
        while (receive(request[0], strings)) {
            const Reply done = runOne(strings, killKb, timeLimitMs);
            if (!writeAll(reply[1], &done, sizeof done))
                break;
        }
        ::_exit(0);
    }
    ::close(request[0]);
    ::close(reply[1]);
    to_ = request[1];
    from_ = reply[0];
}

ProgramRun ProgramLauncher::run(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& errPath) const
{
    std::vector<std::string> message{program, errPath};
    message.insert(message.end(), arguments.begin(), arguments.end());
    ProgramRun result;
    Reply reply{};
    if (to_ < 0 || !send(to_, message) || !readAll(from_, &reply, sizeof reply)) {
        result.err = "the launcher is gone";
        return result;
    }
    result.status = reply.status;
    result.signal = reply.signal;
    result.killed = reply.killed != 0;
    result.maxRssKb = reply.maxRssKb;
    result.millis = reply.millis;
    result.err = slurp(errPath);
    return result;
}

} // namespace larkspan::test
