#pragma once

#include "app/BarcodeRequest.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan::cli {

// One barcode to write, as the window would be set up for it.
struct CliOptions
{
    BarcodeRequest request;
    std::string output; // file path, UTF-8
};

struct ShowHelp
{
};

struct UsageError
{
    std::string message;
};

using ParseResult = std::variant<CliOptions, ShowHelp, UsageError>;

// Parses the arguments after the program name. Each option takes its value
// as the next argument or after "=". Never throws.
ParseResult parseArguments(const std::vector<std::string_view>& arguments);

// The --help text.
std::string usageText();

} // namespace larkspan::cli
