#pragma once

#include "OutputFile.h"

#include "core/BarcodeRequest.h"

#include <iosfwd>
#include <string>

namespace larkspan::cli {

// How standard error is shown.
struct Terminal
{
    bool isTerminal = false; // draw a progress bar
    int columns = 80;
};

// Runs a batch: line N (counted from 1; a UTF-8 byte order mark, a CR before
// the LF and the empty line after a final LF are ignored) becomes the file
// N.png or N.jpg, N zero-padded to the digits of the last line's number, with
// exactly the bytes the single-barcode command writes for that text. A line
// the window rejects is reported on err as "line N: <message>" and gets no
// file; the rest go on. Before anything is made, the whole input is counted
// (standard input and pipes are first copied to a temporary file), and if any
// of the names the batch would write exists the batch writes nothing, unless
// force. A folder that cannot be made or written stops the batch at once.
// Ends with one summary line on err. Returns 0 when every line was written,
// 1 otherwise. Needs a QGuiApplication.
int runBatch(const BatchOptions& options, std::istream& standardInput, std::ostream& err, Terminal terminal);

// The file name of line `line` in a batch of `total` lines: "007.png".
std::string batchFileName(std::uint64_t line, std::uint64_t total, OutputFormat format);

} // namespace larkspan::cli
