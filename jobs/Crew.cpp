#include "Crew.h"

#include <system_error>

namespace larkspan::jobs::detail {

Crew::Crew(int threads)
{
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this](const std::stop_token& stop) { work(stop); });
        } catch (const std::system_error&) {
            break; // the run goes on with those there are, or on the caller
        }
    }
}

Crew::~Crew()
{
    for (std::jthread& thread : threads_)
        thread.request_stop();
    wake_.notify_all();
}

void Crew::start(std::size_t count, std::function<void(std::size_t)> task)
{
    {
        const std::lock_guard lock(mutex_);
        task_ = std::move(task);
        count_ = count;
        next_ = 0;
        finished_ = 0;
    }
    wake_.notify_all();
}

bool Crew::runOne(std::unique_lock<std::mutex>& lock)
{
    if (next_ >= count_)
        return false;
    const std::size_t index = next_++;
    lock.unlock();
    task_(index);
    lock.lock();
    if (++finished_ == count_)
        done_.notify_all();
    return true;
}

void Crew::wait()
{
    std::unique_lock lock(mutex_);
    if (threads_.empty()) {
        while (runOne(lock)) {
        }
    }
    done_.wait(lock, [this] { return finished_ == count_; });
}

void Crew::work(const std::stop_token& stop)
{
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return next_ < count_; })) {
        while (runOne(lock)) {
        }
    }
}

} // namespace larkspan::jobs::detail
