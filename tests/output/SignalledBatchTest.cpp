// The built larkspan-cli writes a 20,000-line batch (drawing threads and a
// writer thread) and is stopped by a signal at varied moments: into a folder
// without unnamed files (a preloaded library refuses O_TMPFILE, or a FUSE
// mount), or replacing files where O_TMPFILE works. It must leave complete
// PNG files and no temporary name, whichever thread the signal lands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace larkspan::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every 20th of the first 4000 lines is empty and refused with a message:
// standard error gets lines early in the batch.
constexpr int kLines = 20000;
constexpr int kRefused = 200;

// Starts a program with standard input and output on /dev/null, standard
// error on errorFd (or /dev/null), and the signals under test at their
// default action and unblocked, whatever this process was given.
pid_t spawn(std::vector<std::string> arguments, std::vector<std::string> environment, int errorFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (errorFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorFd, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigset_t none;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = -1;
    if (::posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
        child = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

std::vector<std::string> environment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

// The exit status of a program run to its end, or -1.
int exitStatus(pid_t child)
{
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool unnamedFilesWorkIn(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// Only a complete file is ever renamed into place, so one that begins as a
// PNG and ends with its IEND chunk is whole.
bool isCompletePng(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    static const std::string kStart("\x89PNG\r\n\x1a\n", 8);
    static const std::string kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.size() > kStart.size() + kEnd.size() && bytes.starts_with(kStart) && bytes.ends_with(kEnd);
}

// Names made in a folder: the signal waits for the first, and a run counts
// only if its files were renamed into place from temporary names.
class CreationWatch
{
public:
    explicit CreationWatch(const fs::path& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_FROM);
    }
    ~CreationWatch() { ::close(fd_); }
    CreationWatch(const CreationWatch&) = delete;
    CreationWatch& operator=(const CreationWatch&) = delete;

    // Reads what is there, waiting up to timeoutMs for something; true once
    // anything was made.
    bool drain(int timeoutMs = 0)
    {
        pollfd readable{fd_, POLLIN, 0};
        if (!anyMade_ && ::poll(&readable, 1, timeoutMs) <= 0)
            return false;
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                anyMade_ = true;
                temporarySeen_ = temporarySeen_ || ((event->mask & IN_MOVED_FROM) != 0 && event->len > 0 &&
                                                    std::strncmp(event->name, ".larkspan-", 10) == 0);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return anyMade_;
    }
    bool temporarySeen() const { return temporarySeen_; }

private:
    int fd_;
    bool anyMade_ = false;
    bool temporarySeen_ = false;
};

enum class Way { Preloaded, Fuse, Replacing };

struct WayCase
{
    const char* name;
    Way way;
    int runs; // for each signal
    int windowMs; // the most time from the first name made to the signal
};

void PrintTo(const WayCase& way, std::ostream* out) { *out << way.name; }

class SignalledBatch : public ::testing::TestWithParam<WayCase>
{
protected:
    void SetUp() override
    {
        // Twenty thousand files a run want a fast filesystem.
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              "larkspan-signals-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        std::ofstream batch(scratch_ / "lines.txt");
        for (int line = 1; line <= kLines; ++line)
            batch << (line <= kRefused * 20 && line % 20 == 0 ? "" : "ITEM" + std::to_string(line)) << '\n';
        files_ = target_ = scratch_ / "files";
        fs::create_directory(files_);
        environment_ = environment();
        switch (GetParam().way) {
        case Way::Preloaded: {
            // No O_TMPFILE, and the slowness of a FUSE mount under load (see
            // NoUnnamedFiles.cpp). A sanitized build's runtime wants to come
            // first; it works second.
            std::string sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";
            std::erase_if(environment_, [&](const std::string& entry) {
                if (entry.starts_with("ASAN_OPTIONS="))
                    sanitizer = entry + ":verify_asan_link_order=0";
                return entry.starts_with("ASAN_OPTIONS=") || entry.starts_with("LD_PRELOAD=");
            });
            environment_.push_back(sanitizer);
            environment_.push_back(std::string("LD_PRELOAD=") + LARKSPAN_NO_UNNAMED_FILES_PATH);
            break;
        }
        case Way::Fuse:
            target_ = scratch_ / "mount";
            fs::create_directory(target_);
            mounted_ = exitStatus(spawn({"bindfs", files_.string(), target_.string()}, environment_)) == 0;
            if (!mounted_)
                GTEST_SKIP() << "bindfs cannot mount a FUSE view here (it needs the bindfs package and /dev/fuse)";
            if (unnamedFilesWorkIn(target_))
                GTEST_SKIP() << "this FUSE mount has O_TMPFILE after all; the preloaded way covers named files";
            break;
        case Way::Replacing:
            // A full folder on a filesystem with unnamed files: only a file
            // replaced takes a name.
            if (!unnamedFilesWorkIn(files_))
                GTEST_SKIP() << files_ << " has no O_TMPFILE";
            ASSERT_EQ(exitStatus(spawn(arguments(), environment_)), 1); // 1: lines were refused
            break;
        }
    }
    void TearDown() override
    {
        if (mounted_ && exitStatus(spawn({"fusermount", "-u", target_.string()}, environment_)) != 0)
            exitStatus(spawn({"umount", "-l", target_.string()}, environment_));
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    bool replacing() const { return GetParam().way == Way::Replacing; }
    std::vector<std::string> arguments() const
    {
        std::vector<std::string> arguments = {LARKSPAN_CLI_PATH, "--batch", (scratch_ / "lines.txt").string()};
        arguments.insert(arguments.end(), {"--symbology", "code128", "--jobs", "2", "--output-dir"});
        arguments.push_back((replacing() ? target_ : target_ / "run").string());
        if (replacing())
            arguments.emplace_back("--force");
        return arguments;
    }

    struct Tally
    {
        int killed = 0;     // runs the signal ended
        int withDebris = 0; // runs that left a temporary name
        bool temporarySeen = false;
    };

    // One run, stopped by signal: SIGPIPE comes when the reader of standard
    // error goes away after `moment` lines; any other signal is sent `moment`
    // microseconds after the first name is made. Checks what is left.
    void stoppedRun(int signal, long moment, Tally& tally)
    {
        const fs::path folder = replacing() ? files_ : files_ / "run"; // read directly, not through FUSE
        fs::create_directories(folder);
        CreationWatch watch(folder);
        int errorPipe[2] = {-1, -1};
        ASSERT_TRUE(signal != SIGPIPE || ::pipe2(errorPipe, O_CLOEXEC) == 0);
        const pid_t child = spawn(arguments(), environment_, errorPipe[1]);
        ::close(errorPipe[1]);
        ASSERT_GT(child, 0) << "cannot start " << LARKSPAN_CLI_PATH;
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
        if (signal == SIGPIPE) {
            char buffer[4096];
            pollfd readable{errorPipe[0], POLLIN, 0};
            for (long lines = 0; lines < moment && Clock::now() < deadline;) {
                if (::poll(&readable, 1, 100) == 0)
                    continue;
                const ssize_t n = ::read(errorPipe[0], buffer, sizeof buffer);
                if (n <= 0)
                    break;
                lines += std::count(buffer, buffer + n, '\n');
            }
            ::close(errorPipe[0]);
        } else {
            siginfo_t ended{};
            while (!watch.drain(5) && Clock::now() < deadline &&
                   ::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                   ended.si_pid == 0) {
            }
            ::usleep(static_cast<useconds_t>(moment));
            ::kill(child, signal);
        }
        int status = 0;
        pid_t waited = 0;
        while ((waited = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
            watch.drain();
            ::usleep(2000);
        }
        if (waited != child) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "larkspan-cli still ran a minute after it started";
        }
        watch.drain();
        tally.temporarySeen = tally.temporarySeen || watch.temporarySeen();
        const bool signalled = WIFSIGNALED(status) && WTERMSIG(status) == signal;
        tally.killed += signalled ? 1 : 0;
        // Or it came to its end, with its refused lines, before the signal.
        EXPECT_TRUE(signalled || (WIFEXITED(status) && WEXITSTATUS(status) == 1)) << "status " << status;
        std::vector<std::string> temporaries;
        std::vector<std::string> broken;
        int pngs = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".larkspan-"))
                temporaries.push_back(name);
            else if (!name.ends_with(".png") || !isCompletePng(entry.path()))
                broken.push_back(name);
            else
                ++pngs;
        }
        tally.withDebris += temporaries.empty() ? 0 : 1;
        EXPECT_EQ(temporaries, std::vector<std::string>{});
        EXPECT_EQ(broken, std::vector<std::string>{});
        if (!signalled) {
            EXPECT_EQ(pngs, kLines - kRefused);
        }
        if (replacing()) {
            for (const std::string& name : temporaries)
                fs::remove(folder / name);
        } else {
            fs::remove_all(folder);
        }
    }

    fs::path scratch_;
    fs::path files_;  // where the files are
    fs::path target_; // where larkspan-cli writes them
    bool mounted_ = false;
    std::vector<std::string> environment_;
};

TEST_P(SignalledBatch, LeavesCompletePngsAndNoTemporaryName)
{
    const WayCase& way = GetParam();
    std::mt19937 random(static_cast<unsigned>(way.way) + 1);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
        // SIGPIPE after 1 to 60 of the 200 refusal lines, while files are
        // written between them.
        std::uniform_int_distribution<long> moments(signal == SIGPIPE ? 1 : 0,
                                                    signal == SIGPIPE ? 60 : way.windowMs * 1000L);
        Tally tally;
        for (int run = 0; run < way.runs; ++run) {
            const long moment = moments(random);
            SCOPED_TRACE(::testing::Message() << strsignal(signal) << ", run " << run << ", moment " << moment);
            stoppedRun(signal, moment, tally);
        }
        std::cout << way.name << ", " << strsignal(signal) << ": " << way.runs << " runs, " << tally.killed
                  << " ended by the signal, " << tally.withDebris << " left temporary names" << std::endl;
        // Else this proved nothing: most signals land mid-batch, and the
        // files went through temporary names.
        EXPECT_GE(tally.killed, way.runs / 2) << strsignal(signal);
        EXPECT_TRUE(tally.temporarySeen) << strsignal(signal);
    }
}

INSTANTIATE_TEST_SUITE_P(, SignalledBatch,
                         ::testing::Values(WayCase{"Preloaded", Way::Preloaded, 12, 400},
                                           WayCase{"Fuse", Way::Fuse, 4, 1500},
                                           WayCase{"Replacing", Way::Replacing, 6, 400}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace larkspan::test
