#pragma once

#include "core/BarcodeRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace larkspan::cli {

// One line of a batch: its number, counted from 1, and its text (UTF-8).
struct InputLine
{
    std::uint64_t number = 0;
    std::string text;
};

// Where the lines of a batch come from.
class LineSource
{
public:
    virtual ~LineSource() = default;
    // Appends up to max lines to out, waiting for input only while no line
    // is ready, so a slow pipe's lines are handed out as they arrive. Appends
    // nothing only at the end of the input. Returns the read error, if any.
    virtual std::error_code read(std::vector<InputLine>& out, std::size_t max) = 0;
};

// The lines of a file descriptor as a batch numbers them: every LF ends one
// and a CR before it is dropped; bytes after the last LF make one more; a
// UTF-8 byte order mark at the start of line 1 is dropped.
//
// With a symbology, at most kLongestKeptTextBytes of a line are kept: of a
// longer one the rest is read and scanned, and only the first character the
// symbology refuses (if any) is kept after the first part, so the kept text
// gets the same message as the whole line would and memory stays bounded.
// Without one (nullopt), lines are taken exactly as they stand: a spool this
// program wrote.
class LineSplitter final : public LineSource
{
public:
    // fd stays open and is not owned.
    LineSplitter(int fd, std::optional<Symbology> symbology);
    ~LineSplitter() override;
    std::error_code read(std::vector<InputLine>& out, std::size_t max) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A single text as line 1: the single command's batch of one.
class SingleLine final : public LineSource
{
public:
    explicit SingleLine(std::string text) : text_(std::move(text)) {}
    std::error_code read(std::vector<InputLine>& out, std::size_t max) override;

private:
    std::string text_;
    bool taken_ = false;
};

// The input of a batch, opened: its lines, and how many there are when they
// were counted first (nullopt when streamed).
struct BatchInput
{
    std::unique_ptr<LineSource> lines;
    std::optional<std::uint64_t> total;
    std::string name; // the file's name, or "standard input"
    // Owned descriptors, closed with the input.
    std::vector<int> ownedDescriptors;
    BatchInput() = default;
    BatchInput(BatchInput&&) = default;
    BatchInput& operator=(BatchInput&&) = default;
    ~BatchInput();
};

// How the batch's input is read.
struct InputOptions
{
    std::string path;         // a file, or "-" for standardInput
    int standardInput = 0;    // the descriptor "-" reads
    Symbology symbology = Symbology::Code128;
    bool stream = false;      // draw lines as they arrive (--digits)
    std::string spoolFolder;  // where a stream is counted when not streamed
};

// Opens the file (or takes standard input) without reading it; the message
// when it cannot: "cannot read NAME: <reason>".
std::variant<BatchInput, std::string> openInput(const InputOptions& options);

// Counts the lines before anything is drawn, as a batch without --digits
// does: a regular file is read twice (from where its descriptor stands); any
// other stream is read once into an unnamed spool file in the spool folder.
// Streams are left as they are when options.stream. counted(n) is called now
// and then while counting. The message when this fails names the input and
// the reason.
std::optional<std::string> countLines(BatchInput& input, const InputOptions& options,
                                      const std::function<void(std::uint64_t)>& counted);

} // namespace larkspan::cli
