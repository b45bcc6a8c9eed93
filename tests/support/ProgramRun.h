#pragma once

#include <string>
#include <vector>

namespace larkspan::test {

// How a program run ended, and what it took.
struct ProgramRun
{
    int status = -1; // exit status, or -1 when a signal ended it
    int signal = 0;
    bool killed = false; // by the launcher, over its memory or time limit
    long maxRssKb = 0;
    long millis = 0;
    std::string err; // its standard error
};

// Runs programs from a small process forked when this object is made (make
// it before main): a child's ru_maxrss counts the memory of the process it
// was forked from, and a test's own grows with the pictures it decodes. A run
// past killKb of resident memory or timeLimitMs is killed and said so.
class ProgramLauncher
{
public:
    ProgramLauncher(long killKb, int timeLimitMs);
    ProgramLauncher(const ProgramLauncher&) = delete;
    ProgramLauncher& operator=(const ProgramLauncher&) = delete;

    // Runs program with arguments, standard input and output /dev/null,
    // standard error into errPath. One run at a time.
    ProgramRun run(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& errPath) const;

private:
    int to_ = -1;
    int from_ = -1;
};

} // namespace larkspan::test
