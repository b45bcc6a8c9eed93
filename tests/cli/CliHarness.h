#pragma once

#include "cli/CliRunner.h"

#include <QDir>

#include <initializer_list>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace larkspan::test {

struct RunResult
{
    int status;
    std::string out;
    std::string err;
};

// Runs the command line in this process; standard input holds `input` (a
// file in memory, as a redirection from a file gives).
inline RunResult runCli(const std::vector<std::string>& arguments, const std::string& input = {})
{
    const int fd = ::memfd_create("stdin", MFD_CLOEXEC);
    if (fd < 0 || ::write(fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
        ::lseek(fd, 0, SEEK_SET) != 0)
        return {-1, {}, "cannot make standard input"};
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::main(views, fd, out, err, cli::Terminal{}, QDir::tempPath().toStdString());
    ::close(fd);
    return {status, out.str(), err.str()};
}

} // namespace larkspan::test
