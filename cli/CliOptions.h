#pragma once

#include "core/BarcodeRequest.h"
#include "output/ImageOutput.h"

#include "LineOutcome.h"
#include "LabelOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace larkspan::cli {

// The output name that means standard output.
inline constexpr std::string_view kStandardOutputName = "-";

// One barcode to write, as the window would be set up for it.
struct CliOptions
{
    BarcodeRequest request;
    std::string output; // file path, UTF-8, or kStandardOutputName
    // From the output name: .png, .jpg / .jpeg, .svg or .pdf (any case);
    // for standard output, --format.
    OutputFormat format = OutputFormat::Png;
    // JPEG quality, 0 to 100; the window's save command uses 80.
    int quality = 80;
    // The written bytes are read back and must scan (--no-verify: as drawn).
    bool verify = true;
    LabelOptions label;
    std::optional<std::string> print; // --print: the queue, empty for the default
};

// One barcode per line of a text file, written into a folder.
struct BatchOptions
{
    std::string input;           // a file, or "-" for standard input (UTF-8)
    BarcodeRequest request;      // symbology and caption; each line is the text
    std::string outputDirectory; // made if missing
    OutputFormat format = OutputFormat::Png;
    int quality = 80;            // JPEG only, 0 to 100
    bool force = false;          // replace existing files of the batch's names
    int jobs = 0;                // drawing threads, 1 to 256; 0 = one per processor
    // UPC-A's check digit by default; --verify reads every file back,
    // --no-verify checks nothing.
    Verification verification = Verification::Quick;
    int digits = 0;              // fixed width of the file numbers; streams are drawn as they
                                 // arrive; 0 = the digits of the line count
    LabelOptions label;
    std::string output;          // label pages: the one PDF, or kStandardOutputName (outputDirectory
                                 // is then empty)
    std::optional<std::string> print; // --print: the queue, empty for the default
};

// Labels from data: a template (or one barcode) filled from each record.
struct DataOptions
{
    std::string data;                // the data file: .csv, .tsv or plain lines
    std::optional<char> separator;   // --separator; nullopt: found
    std::string templateName;        // --template; empty: one barcode of request's symbology
    BarcodeRequest request;          // the symbology without a template
    std::string copiesColumn;        // --copies-column
    LabelOptions label;              // --label, --sheet, --stock, --start-at, --dpi, --copies, --label-gap
    std::string output;              // the PDF; or, when empty:
    std::string outputDirectory;     // a file a label
    OutputFormat format = OutputFormat::Pdf; // Pdf with output, else Png or Svg
    bool force = false;
    bool verify = true;
    int jobs = 0; // 0: one per processor
    std::optional<std::string> print; // --print: the queue, empty for the default
};

// The module a retail or logistics symbol takes when none is asked for
// (the GS1 standard, 5.12.3: its symbol size tables for retail point of sale
// and for general distribution): 0.33 mm, the nominal X of EAN/UPC at 100 %,
// also for code128-auto; 0.495 mm, the smallest X of ITF-14 and GS1-128 in
// general distribution.
double nominalModuleMm(Symbology symbology);

// The names used on the command line (kSymbologyNames), taken in any case.
std::optional<Symbology> symbologyFromName(std::string_view name);
std::string_view symbologyName(Symbology symbology);

struct ShowHelp
{
};

struct ShowVersion
{
};

struct ShowStock
{
};

struct ShowTemplates
{
};

struct ShowTemplate
{
    std::string name; // a built-in's
};

struct UsageError
{
    std::string message;
};

// A GS1 Digital Link conversion, printed on standard output.
struct ConvertGs1
{
    bool toDigitalLink = true; // --gs1-to-dl; false: --dl-to-gs1
    std::string text;          // element strings, or the URI
    std::string domain;        // --dl-domain; empty: GS1's resolver
    gs1::Checking checking = gs1::Checking::Full;
};

using ParseResult = std::variant<CliOptions, BatchOptions, ShowHelp, ShowVersion, ShowStock, UsageError,
                                 ConvertGs1, DataOptions, ShowTemplates, ShowTemplate>;

// Parses the arguments after the program name. Each option takes its value
// as the next argument or after "=". --help (-h) and --version win over
// everything after them. Never throws.
ParseResult parseArguments(const std::vector<std::string_view>& arguments);

// The --help text.
std::string usageText();

} // namespace larkspan::cli
