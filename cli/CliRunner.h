#pragma once

#include "Batch.h"
#include "CliOptions.h"

#include "core/HeadlessGenerate.h"

#include <iosfwd>

namespace larkspan::cli {


// Writes the barcode of options; messages go to err. Returns the exit status:
// 0 written, 1 rejected or not written.
int run(const CliOptions& options, std::ostream& err);

// The whole program: parse, run, report. A batch reads "-" from in and draws
// its progress bar on err if terminal says so. Needs a QGuiApplication.
int main(const std::vector<std::string_view>& arguments, std::istream& in, std::ostream& out, std::ostream& err,
         Terminal terminal);
// The same with no standard input and no progress bar.
int main(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);

} // namespace larkspan::cli
