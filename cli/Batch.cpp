#include "Batch.h"

#include "ProgressBar.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace larkspan::cli {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRedrawInterval = std::chrono::milliseconds(200);
constexpr std::size_t kReadChunk = 1 << 16;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string errorText(int code) { return std::strerror(code); }

// Counts lines as the batch numbers them: every LF ends one, and bytes after
// the last LF make one more.
class LineCounter
{
public:
    void add(const char* data, std::size_t size)
    {
        if (size == 0)
            return;
        lines_ += static_cast<std::uint64_t>(std::count(data, data + size, '\n'));
        lastWasNewline_ = data[size - 1] == '\n';
        empty_ = false;
    }
    std::uint64_t total() const { return lines_ + ((empty_ || lastWasNewline_) ? 0 : 1); }

private:
    std::uint64_t lines_ = 0;
    bool lastWasNewline_ = false;
    bool empty_ = true;
};

// Where the batch is shown: rejected lines, the bar and the summary, from
// one thread at a time.
class StatusOutput
{
public:
    StatusOutput(std::ostream& err, Terminal terminal) : err_(err), terminal_(terminal) {}

    void message(const std::string& line)
    {
        clearBar();
        err_ << line << '\n';
        err_.flush();
    }
    void bar(const Progress& progress, Clock::time_point now, bool force = false)
    {
        if (!terminal_.isTerminal || (!force && now - lastDrawn_ < kRedrawInterval))
            return;
        lastDrawn_ = now;
        err_ << '\r' << renderProgressBar(progress, terminal_.columns - 1) << "\x1b[K";
        err_.flush();
        barShown_ = true;
    }
    void clearBar()
    {
        if (barShown_)
            err_ << "\r\x1b[K";
        barShown_ = false;
    }

private:
    std::ostream& err_;
    Terminal terminal_;
    Clock::time_point lastDrawn_{};
    bool barShown_ = false;
};

// The input, counted: a regular file is read twice; standard input and
// pipes are copied once into an anonymous temporary file.
struct CountedInput
{
    File file;
    std::uint64_t total = 0;
};

std::optional<CountedInput> openInput(const BatchOptions& options, std::istream& standardInput, StatusOutput& status,
                                      Clock::time_point start, std::string& error)
{
    LineCounter counter;
    std::vector<char> buffer(kReadChunk);
    CountedInput input;
    auto showCounting = [&] {
        Progress progress;
        progress.done = counter.total();
        progress.elapsedSeconds = secondsSince(start);
        status.bar(progress, Clock::now());
    };

    File source;
    bool regular = false;
    if (options.input != "-") {
        source.reset(std::fopen(options.input.c_str(), "rb"));
        struct stat info {};
        if (!source || ::fstat(::fileno(source.get()), &info) != 0) {
            error = "cannot read " + options.input + ": " + errorText(errno);
            return std::nullopt;
        }
        if (S_ISDIR(info.st_mode)) {
            error = "cannot read " + options.input + ": " + errorText(EISDIR);
            return std::nullopt;
        }
        regular = S_ISREG(info.st_mode);
    }

    if (regular) {
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), source.get())) > 0)
            counter.add(buffer.data(), got);
        if (std::ferror(source.get())) {
            error = "cannot read " + options.input + ": " + errorText(errno);
            return std::nullopt;
        }
        std::rewind(source.get());
        input.file = std::move(source);
        input.total = counter.total();
        return input;
    }

    File spool(std::tmpfile());
    if (!spool) {
        error = "cannot make a temporary file for the input: " + errorText(errno);
        return std::nullopt;
    }
    auto keep = [&](const char* data, std::size_t size) {
        counter.add(data, size);
        if (std::fwrite(data, 1, size, spool.get()) != size) {
            error = "cannot copy the input to a temporary file: " + errorText(errno);
            return false;
        }
        showCounting();
        return true;
    };
    if (source) {
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), source.get())) > 0) {
            if (!keep(buffer.data(), got))
                return std::nullopt;
        }
        if (std::ferror(source.get())) {
            error = "cannot read " + options.input + ": " + errorText(errno);
            return std::nullopt;
        }
    } else {
        while (standardInput.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               standardInput.gcount() > 0) {
            if (!keep(buffer.data(), static_cast<std::size_t>(standardInput.gcount())))
                return std::nullopt;
        }
    }
    if (std::fflush(spool.get()) != 0) {
        error = "cannot copy the input to a temporary file: " + errorText(errno);
        return std::nullopt;
    }
    std::rewind(spool.get());
    input.file = std::move(spool);
    input.total = counter.total();
    return input;
}

// Lines of a file without their line ends (LF, or CR LF).
class LineReader
{
public:
    explicit LineReader(std::FILE* file) : file_(file) {}
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;
    ~LineReader() { std::free(buffer_); }

    // False at the end of the input.
    bool next(std::string& line)
    {
        const ssize_t length = ::getline(&buffer_, &capacity_, file_);
        if (length < 0)
            return false;
        auto size = static_cast<std::size_t>(length);
        if (size > 0 && buffer_[size - 1] == '\n')
            --size;
        if (size > 0 && buffer_[size - 1] == '\r')
            --size;
        line.assign(buffer_, size);
        return true;
    }

private:
    std::FILE* file_;
    char* buffer_ = nullptr;
    std::size_t capacity_ = 0;
};

std::error_code prepareFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error;
    // Writing is the only reliable test: permissions, read-only mounts and
    // full disks all show here, before any barcode is made.
    const int fd = ::open(folder.c_str(), O_WRONLY | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd < 0)
        return {errno, std::generic_category()};
    ::close(fd);
    return {};
}

unsigned digitsOf(std::uint64_t value)
{
    unsigned digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Names of this batch that already exist: how many, and the first.
struct Conflicts
{
    std::uint64_t count = 0;
    std::string first;
    std::uint64_t firstLine = 0;
};

Conflicts findConflicts(const std::string& folder, std::uint64_t total, OutputFormat format)
{
    Conflicts conflicts;
    const unsigned width = digitsOf(total);
    const std::string extension = std::string(".") + extensionOf(format);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != width + extension.size() || !name.ends_with(extension))
            continue;
        std::uint64_t line = 0;
        bool digits = true;
        for (unsigned i = 0; i < width && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            line = line * 10 + static_cast<std::uint64_t>(name[i] - '0');
        }
        if (!digits || line < 1 || line > total)
            continue;
        ++conflicts.count;
        if (conflicts.firstLine == 0 || line < conflicts.firstLine) {
            conflicts.firstLine = line;
            conflicts.first = name;
        }
    }
    return conflicts;
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

template <typename T>
class BoundedQueue
{
public:
    explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) {}

    // False once closed.
    bool push(T item)
    {
        std::unique_lock lock(mutex_);
        notFull_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
        if (closed_)
            return false;
        items_.push_back(std::move(item));
        notEmpty_.notify_one();
        return true;
    }
    // nullopt once closed and empty.
    std::optional<T> pop()
    {
        std::unique_lock lock(mutex_);
        notEmpty_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty())
            return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        notFull_.notify_one();
        return item;
    }
    void close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        notEmpty_.notify_all();
        notFull_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable notEmpty_;
    std::condition_variable notFull_;
    std::deque<T> items_;
    std::size_t capacity_;
    bool closed_ = false;
};

// Consecutive lines handed to one worker together: one hand-over per chunk
// instead of one per line keeps the threads working rather than waking
// each other.
constexpr std::size_t kChunkLines = 16;

struct Job
{
    std::uint64_t firstLine = 0;
    std::vector<std::string> texts; // UTF-8, lines firstLine, firstLine + 1, ...
};

struct Result
{
    std::uint64_t line = 0;
    bool written = false;
    bool skipped = false; // not made: the batch was stopping
    std::vector<std::string> rejections;
    std::error_code writeError;
    std::string path;
    std::string failure; // set with writeError when there is more to say
};

// Results in line order, with the reader held back so that no more than
// `window` lines are ever between the first unreported one and the newest.
class Collector
{
public:
    explicit Collector(std::uint64_t window) : window_(window) {}

    void add(std::vector<Result> results)
    {
        std::lock_guard lock(mutex_);
        for (Result& result : results) {
            const std::uint64_t line = result.line;
            pending_.emplace(line, std::move(result));
        }
        if (pending_.contains(next_))
            ready_.notify_all();
    }
    // Waits until `line` is inside the window; false if stopping.
    bool admit(std::uint64_t line, const std::atomic<bool>& stopping)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopping.load() || line < next_ + window_; });
        return !stopping.load();
    }
    // The next result in order, waiting at most until `until`.
    std::optional<Result> next(Clock::time_point until)
    {
        std::unique_lock lock(mutex_);
        ready_.wait_until(lock, until, [&] { return pending_.contains(next_); });
        return takeNext();
    }
    // Whatever is left, in order, once every worker has finished.
    std::vector<Result> rest()
    {
        std::lock_guard lock(mutex_);
        std::vector<Result> results;
        for (auto& [line, result] : pending_)
            results.push_back(std::move(result));
        pending_.clear();
        return results;
    }
    void wakeReader()
    {
        std::lock_guard lock(mutex_);
        room_.notify_all();
    }
    void wakeAll()
    {
        std::lock_guard lock(mutex_);
        room_.notify_all();
        ready_.notify_all();
    }

private:
    std::optional<Result> takeNext()
    {
        const auto it = pending_.find(next_);
        if (it == pending_.end())
            return std::nullopt;
        Result result = std::move(it->second);
        pending_.erase(it);
        ++next_;
        room_.notify_all();
        return result;
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::map<std::uint64_t, Result> pending_;
    std::uint64_t next_ = 1;
    std::uint64_t window_;
};

Result makeOneUnguarded(std::uint64_t line, const std::string& text, const BatchOptions& options,
                        std::uint64_t total)
{
    Result result;
    result.line = line;
    BarcodeRequest request = options.request;
    request.text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const Outcome outcome = produceBarcode(request);
    if (outcome.image.isNull()) {
        for (const QString& rejection : outcome.rejections)
            result.rejections.push_back(rejection.toStdString());
        return result;
    }
    result.path = joinPath(options.outputDirectory, batchFileName(line, total, options.format));
    result.writeError = writeImage(outcome.image, result.path, options.format, options.quality,
                                   options.force ? Existing::Replace : Existing::Keep);
    result.written = !result.writeError;
    return result;
}

// A failure inside the renderer or the encoder stops the batch like a failed
// write, instead of ending the program from a worker thread.
Result makeOne(std::uint64_t line, const std::string& text, const BatchOptions& options, std::uint64_t total)
{
    try {
        return makeOneUnguarded(line, text, options, total);
    } catch (const std::exception& error) {
        Result result;
        result.line = line;
        result.writeError = std::make_error_code(std::errc::io_error);
        result.failure = "line " + std::to_string(line) + " could not be made: " + error.what();
        return result;
    }
}

std::string failureText(const Result& result)
{
    if (!result.failure.empty())
        return "larkspan-cli: " + result.failure + "; the batch stopped";
    if (result.writeError == std::errc::file_exists)
        return "larkspan-cli: " + result.path + " already exists; the batch stopped (--force replaces files)";
    return "larkspan-cli: cannot write " + result.path + ": " + result.writeError.message() + "; the batch stopped";
}

} // namespace

std::string batchFileName(std::uint64_t line, std::uint64_t total, OutputFormat format)
{
    std::string number = std::to_string(line);
    const unsigned width = digitsOf(std::max(total, line));
    if (number.size() < width)
        number.insert(0, width - number.size(), '0');
    return number + "." + extensionOf(format);
}

int runBatch(const BatchOptions& options, std::istream& standardInput, std::ostream& err, Terminal terminal)
{
    const Clock::time_point start = Clock::now();
    StatusOutput status(err, terminal);

    // A missing input is named before any folder is made for it.
    if (options.input != "-" && ::access(options.input.c_str(), R_OK) != 0) {
        status.message("larkspan-cli: cannot read " + options.input + ": " + errorText(errno));
        return 1;
    }
    // Then the folder: nothing is read or made for a batch that cannot land.
    if (const std::error_code error = prepareFolder(options.outputDirectory)) {
        status.message("larkspan-cli: cannot write into " + options.outputDirectory + ": " + error.message());
        return 1;
    }
    std::string inputError;
    std::optional<CountedInput> input = openInput(options, standardInput, status, start, inputError);
    if (!input) {
        status.message("larkspan-cli: " + inputError);
        return 1;
    }
    const std::uint64_t total = input->total;
    if (!options.force) {
        const Conflicts conflicts = findConflicts(options.outputDirectory, total, options.format);
        if (conflicts.count > 0) {
            std::string text = "larkspan-cli: " + joinPath(options.outputDirectory, conflicts.first) + " already exists";
            if (conflicts.count > 1)
                text += " (and " + std::to_string(conflicts.count - 1) + " more of this batch's names)";
            status.message(text + "; nothing was written. Use --force to replace them.");
            return 1;
        }
    }

    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const auto jobs = static_cast<std::size_t>(options.jobs > 0 ? options.jobs : static_cast<int>(processors));
    BoundedQueue<Job> queue(2 * jobs);
    Collector collector(kChunkLines * (4 + 4 * jobs));
    std::atomic<bool> stopping{false};

    std::vector<std::jthread> workers;
    workers.reserve(jobs);
    for (std::size_t i = 0; i < jobs; ++i) {
        workers.emplace_back([&] {
            while (std::optional<Job> job = queue.pop()) {
                std::vector<Result> results;
                results.reserve(job->texts.size());
                for (std::size_t i = 0; i < job->texts.size(); ++i) {
                    const std::uint64_t line = job->firstLine + i;
                    if (stopping.load()) {
                        Result skipped;
                        skipped.line = line;
                        skipped.skipped = true;
                        results.push_back(std::move(skipped));
                        continue;
                    }
                    results.push_back(makeOne(line, job->texts[i], options, total));
                    if (results.back().writeError) {
                        stopping.store(true);
                        collector.wakeAll();
                    }
                }
                collector.add(std::move(results));
            }
        });
    }
    // Lines handed out; final once the reader has finished.
    std::atomic<std::uint64_t> dispatched{0};
    std::atomic<bool> readerDone{false};
    std::jthread reader([&] {
        LineReader lines(input->file.get());
        std::string line;
        Job job{1, {}};
        auto handOver = [&] {
            const std::uint64_t last = job.firstLine + job.texts.size() - 1;
            if (!collector.admit(last, stopping) || !queue.push(std::move(job)))
                return false;
            dispatched.store(last);
            job = Job{last + 1, {}};
            return true;
        };
        // Stops at the counted total even if the file has grown meanwhile.
        for (std::uint64_t number = 1; number <= total; ++number) {
            if (!lines.next(line))
                break;
            if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
                line.erase(0, 3);
            job.texts.push_back(std::move(line));
            if (job.texts.size() == kChunkLines && !handOver())
                break;
        }
        if (!job.texts.empty() && !stopping.load())
            handOver();
        readerDone.store(true);
        queue.close();
        collector.wakeAll();
    });

    std::uint64_t written = 0;
    std::uint64_t rejected = 0;
    std::optional<std::string> failure;
    auto report = [&](const Result& result) {
        if (result.skipped)
            return;
        if (result.written)
            ++written;
        for (const std::string& rejection : result.rejections)
            status.message("line " + std::to_string(result.line) + ": " + rejection);
        if (!result.rejections.empty())
            ++rejected;
        if (result.writeError && !failure)
            failure = failureText(result);
    };
    auto progress = [&] {
        Progress p;
        p.done = written + rejected;
        p.total = total;
        p.rejected = rejected;
        p.elapsedSeconds = secondsSince(start);
        return p;
    };

    for (std::uint64_t reported = 0; !stopping.load();) {
        if (readerDone.load() && reported == dispatched.load())
            break;
        if (std::optional<Result> result = collector.next(Clock::now() + kRedrawInterval)) {
            report(*result);
            ++reported;
        }
        status.bar(progress(), Clock::now());
    }
    stopping.store(true);
    collector.wakeReader();
    queue.close();
    reader.join();
    for (std::jthread& worker : workers)
        worker.join();
    for (const Result& result : collector.rest())
        report(result);

    status.clearBar();
    if (failure)
        status.message(*failure);
    status.message("larkspan-cli: " + renderSummary(written, rejected, secondsSince(start)));
    return (failure || rejected > 0) ? 1 : 0;
}

} // namespace larkspan::cli
