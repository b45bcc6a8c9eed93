#include "CliRunner.h"

#include <cstdlib>
#include <ostream>

namespace larkspan::cli {

int main(const std::vector<std::string_view>& arguments, int standardInput, std::ostream& out, std::ostream& err,
         Terminal terminal, const std::string& spoolFolder)
{
    const ParseResult parsed = parseArguments(arguments);
    if (std::holds_alternative<ShowHelp>(parsed)) {
        out << usageText();
        return 0;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        err << "larkspan-cli: " << error->message << "\n\n" << usageText();
        return 2;
    }
    if (const auto* batch = std::get_if<BatchOptions>(&parsed))
        return runBatch(*batch, standardInput, err, terminal, spoolFolder);
    return runSingle(std::get<CliOptions>(parsed), err);
}

std::string spoolFolderFromEnvironment()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace larkspan::cli
