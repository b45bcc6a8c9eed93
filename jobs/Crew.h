#pragma once

// Threads that make a window of labels while the calling thread writes the
// last one: start() hands them tasks 0 to count - 1 and returns at once,
// wait() returns when every task is done.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace larkspan::jobs::detail {

class Crew
{
public:
    // threads >= 1; a thread that cannot be started is left out, and with
    // none wait() runs the tasks itself.
    explicit Crew(int threads);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    void start(std::size_t count, std::function<void(std::size_t)> task);
    void wait();

private:
    void work(const std::stop_token& stop);
    bool runOne(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable done_;
    std::function<void(std::size_t)> task_;
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    std::vector<std::jthread> threads_;
};

} // namespace larkspan::jobs::detail
