#include "BatchInput.h"

#include "core/TextLimits.h"

#include <QChar>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspan::cli {

namespace {

constexpr std::size_t kReadChunk = 1 << 16;
constexpr char32_t kReplacement = 0xFFFD;

std::error_code lastError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

// read(2), retried when a signal interrupts it.
ssize_t readSome(int fd, char* buffer, std::size_t size)
{
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Bytes of a UTF-8 sequence that starts with lead; 1 for anything else.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 1;
}

// Finds the first character of a stream of UTF-8 bytes that the symbology
// refuses, fed in pieces. Malformed bytes decode to U+FFFD, as Qt decodes
// them, and every symbology refuses that.
class RefusalScanner
{
public:
    explicit RefusalScanner(Symbology symbology) : symbology_(symbology)
    {
        for (char16_t c = 0; c < 128; ++c)
            asciiAccepted_[c] = symbologyAcceptsChar(symbology, QChar(c));
    }

    bool found() const { return found_; }
    // The UTF-8 bytes of the refused character.
    const std::string& refused() const { return refused_; }

    void feed(const char* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size && !found_; ++i)
            feedByte(static_cast<unsigned char>(data[i]));
    }
    // The end of the line: a CR right before the LF is no character, and a
    // sequence cut short is malformed.
    void finish()
    {
        pendingCr_ = false;
        if (need_ > 0 && !found_)
            check(kReplacement);
    }
    void reset()
    {
        found_ = false;
        refused_.clear();
        need_ = 0;
        pendingCr_ = false;
    }

private:
    void feedByte(unsigned char b)
    {
        if (pendingCr_) {
            pendingCr_ = false;
            check(U'\r');
            if (found_)
                return;
        }
        if (need_ > 0) {
            if ((b & 0xC0) == 0x80) {
                codePoint_ = codePoint_ << 6 | (b & 0x3F);
                if (--need_ == 0)
                    check(valid(codePoint_) ? codePoint_ : kReplacement);
                return;
            }
            need_ = 0;
            check(kReplacement);
            if (found_)
                return;
        }
        if (b == '\r') {
            pendingCr_ = true;
        } else if (b < 0x80) {
            if (!asciiAccepted_[b])
                check(b);
        } else if (const std::size_t length = sequenceLength(b); length > 1) {
            need_ = static_cast<int>(length - 1);
            length_ = length;
            codePoint_ = b & (0x7F >> length);
        } else {
            check(kReplacement);
        }
    }

    // Shortest form, no surrogates, within Unicode: what Qt decodes as is.
    bool valid(char32_t cp) const
    {
        static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
        return cp >= kSmallest[length_] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }

    void check(char32_t cp)
    {
        // Beyond the basic plane only QR Code takes a character.
        if (!symbologyAcceptsCodePoint(symbology_, cp)) {
            found_ = true;
            appendUtf8(refused_, cp);
        }
    }

    Symbology symbology_;
    std::array<bool, 128> asciiAccepted_{};
    bool found_ = false;
    std::string refused_;
    int need_ = 0;
    std::size_t length_ = 1;
    char32_t codePoint_ = 0;
    bool pendingCr_ = false;
};

} // namespace

struct LineSplitter::State
{
    int fd;
    std::optional<RefusalScanner> scanner; // nullopt: raw lines
    std::vector<char> buffer = std::vector<char>(kReadChunk);
    std::size_t begin = 0;
    std::size_t end = 0;
    bool endOfInput = false;
    std::uint64_t nextNumber = 1;
    // The line being read.
    std::string text;
    bool started = false;
    bool overlong = false;

    void append(const char* data, std::size_t size)
    {
        started = true;
        if (overlong) {
            scanner->feed(data, size);
            return;
        }
        const std::size_t room = scanner ? kLongestKeptTextBytes - text.size() : size;
        if (size <= room) {
            text.append(data, size);
            return;
        }
        text.append(data, room);
        overlong = true;
        // Keep whole characters: a sequence cut at the limit goes to the
        // scanner, which sees it whole.
        std::size_t lead = text.size();
        while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0x80) != 0) {
            --lead;
            if (text.size() - lead < sequenceLength(static_cast<unsigned char>(text[lead]))) {
                scanner->feed(text.data() + lead, text.size() - lead);
                text.resize(lead);
            }
        }
        scanner->feed(data + room, size - room);
    }

    void finishLine(std::vector<InputLine>& out)
    {
        if (overlong) {
            scanner->finish();
            if (scanner->found())
                text += scanner->refused();
            scanner->reset();
        } else if (scanner && !text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (scanner && nextNumber == 1 && text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        out.push_back({nextNumber++, std::move(text)});
        text.clear();
        started = false;
        overlong = false;
    }
};

LineSplitter::LineSplitter(int fd, std::optional<Symbology> symbology) : state_(std::make_unique<State>())
{
    state_->fd = fd;
    if (symbology)
        state_->scanner.emplace(*symbology);
}

LineSplitter::~LineSplitter() = default;

std::error_code LineSplitter::read(std::vector<InputLine>& out, std::size_t max)
{
    State& s = *state_;
    std::size_t added = 0;
    while (added < max) {
        if (s.begin < s.end) {
            const char* from = s.buffer.data() + s.begin;
            const auto* newline = static_cast<const char*>(std::memchr(from, '\n', s.end - s.begin));
            const std::size_t length = newline ? static_cast<std::size_t>(newline - from) : s.end - s.begin;
            s.append(from, length);
            s.begin += length;
            if (newline) {
                ++s.begin;
                s.finishLine(out);
                ++added;
            }
            continue;
        }
        if (s.endOfInput) {
            if (s.started) {
                s.finishLine(out);
                ++added;
            }
            break;
        }
        // Hand out what is complete before waiting for more.
        if (added > 0)
            break;
        const ssize_t got = readSome(s.fd, s.buffer.data(), s.buffer.size());
        if (got < 0)
            return lastError();
        s.begin = 0;
        s.end = static_cast<std::size_t>(got);
        s.endOfInput = got == 0;
    }
    return {};
}

std::error_code SingleLine::read(std::vector<InputLine>& out, std::size_t max)
{
    if (!taken_ && max > 0) {
        out.push_back({1, std::move(text_)});
        taken_ = true;
    }
    return {};
}

BatchInput::~BatchInput()
{
    lines.reset();
    for (const int fd : ownedDescriptors)
        ::close(fd);
}

std::variant<BatchInput, std::string> openInput(const InputOptions& options)
{
    BatchInput input;
    const bool standard = options.path == "-";
    input.name = standard ? "standard input" : options.path;
    int fd = options.standardInput;
    if (!standard) {
        fd = ::open(options.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return "cannot read " + input.name + ": " + std::strerror(errno);
        input.ownedDescriptors.push_back(fd);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return "cannot read " + input.name + ": " + std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return "cannot read " + input.name + ": " + std::strerror(EISDIR);
    input.lines = std::make_unique<LineSplitter>(fd, options.symbology);
    return input;
}

namespace {

int inputDescriptor(const BatchInput& input, const InputOptions& options)
{
    return input.ownedDescriptors.empty() ? options.standardInput : input.ownedDescriptors.front();
}

// Lines from the descriptor's position to the end of a regular file.
std::optional<std::string> countRegular(BatchInput& input, int fd, const std::function<void(std::uint64_t)>& counted)
{
    off_t offset = ::lseek(fd, 0, SEEK_CUR);
    if (offset < 0)
        offset = 0;
    std::vector<char> buffer(kReadChunk);
    std::uint64_t lines = 0;
    bool partial = false;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return "cannot read " + input.name + ": " + std::strerror(errno);
        }
        if (got == 0)
            break;
        const char* data = buffer.data();
        for (const char* p = data; (p = static_cast<const char*>(std::memchr(p, '\n', data + got - p))); ++p)
            ++lines;
        partial = buffer[static_cast<std::size_t>(got) - 1] != '\n';
        offset += got;
        counted(lines);
    }
    input.total = lines + (partial ? 1 : 0);
    return std::nullopt;
}

// An unnamed file in folder (a named one, removed at once, where the
// filesystem has no unnamed files): nothing is left behind however the
// program ends.
int makeSpool(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string name = folder + "/.larkspan-spool-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

std::error_code writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return lastError();
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

// Reads the stream to its end into a spool of its lines as the batch will
// draw them (long lines already cut down), then reads from the spool.
std::optional<std::string> spool(BatchInput& input, const InputOptions& options,
                                 const std::function<void(std::uint64_t)>& counted)
{
    const std::string folder = options.spoolFolder.empty() ? "/tmp" : options.spoolFolder;
    auto failure = [&](int error) {
        return "cannot spool " + input.name + ": " + std::strerror(error) + "; use --digits N to stream it";
    };
    const int spoolFd = makeSpool(folder);
    if (spoolFd < 0)
        return failure(errno);
    input.ownedDescriptors.push_back(spoolFd);

    std::vector<InputLine> lines;
    std::string pending;
    std::uint64_t total = 0;
    for (;;) {
        lines.clear();
        if (const std::error_code error = input.lines->read(lines, 4096))
            return "cannot read " + input.name + ": " + error.message();
        if (lines.empty())
            break;
        for (const InputLine& line : lines) {
            pending += line.text;
            pending += '\n';
        }
        total += lines.size();
        if (pending.size() >= kReadChunk || lines.size() < 4096) {
            if (const std::error_code error = writeAll(spoolFd, pending))
                return failure(error.value());
            pending.clear();
            counted(total);
        }
    }
    if (const std::error_code error = writeAll(spoolFd, pending))
        return failure(error.value());
    if (::lseek(spoolFd, 0, SEEK_SET) != 0)
        return failure(errno);
    input.lines = std::make_unique<LineSplitter>(spoolFd, std::nullopt);
    input.total = total;
    return std::nullopt;
}

} // namespace

std::optional<std::string> countLines(BatchInput& input, const InputOptions& options,
                                      const std::function<void(std::uint64_t)>& counted)
{
    const int fd = inputDescriptor(input, options);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        return countRegular(input, fd, counted);
    if (options.stream)
        return std::nullopt;
    return spool(input, options, counted);
}

} // namespace larkspan::cli
