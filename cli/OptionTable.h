#pragma once
// larkspan-cli's options, each declared once. Parsing, the rules of which
// options go together and --help read this table; a test holds the manual
// page and the bash completion to it.
#include "CliOptions.h"

#include <array>
#include <bitset>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace larkspan::cli {

enum class OptionId {
    Symbology,
    Text,
    Output,
    Format,
    Quality,
    Caption,
    Style,
    NoVerify,
    Gs1Strict,
    Gs1NoCheck,
    Ecc,
    QrVersion,
    DigitalLink,
    DmShape,
    DmSize,
    Help,
    Version,
    ListStock,
    Module,
    Dpi,
    Scale,
    QuietZone,
    Height,
    AllowUndersize,
    Rotate,
    Label,
    Sheet,
    Stock,
    Margins,
    Gap,
    StartAt,
    Batch,
    OutputDir,
    Force,
    Print,
    Verify,
    Jobs,
    Digits,
    Gs1ToDl,
    DlToGs1,
    DlDomain,
    Template,
    Data,
    Separator,
    Copies,
    CopiesColumn,
    LabelGap,
    ListTemplates,
    PrintTemplate,
};
inline constexpr std::size_t kOptionCount = static_cast<std::size_t>(OptionId::PrintTemplate) + 1;

// The commands: one barcode, a batch into a folder, a batch (or one text)
// into label pages; a GS1 Digital Link conversion, printed; and labels from
// data (--data). An option lists those it goes with.
enum Mode : unsigned { kSingle = 1, kFolder = 2, kPages = 4, kConvert = 8, kData = 16 };
inline constexpr unsigned kEveryMode = kSingle | kFolder | kPages;

enum class ValueKind {
    None,    // a flag
    Text,    // any text; not empty when `needs` says what it names
    Whole,   // digits, low to high
    Decimal, // digits with at most one point, low to high
    Pair,    // two decimals split at `separator`, each low to high
    Choice,  // one of `choices`, in any case
    Sheet,   // PAGE:CxR, PAGE one of `choices`, C and R whole numbers low to high
};

enum class HelpGroup { Single, Label, Batch, Convert, Data };

struct OptionSpec
{
    OptionId id;
    std::string_view name;           // "--quiet-zone"
    std::string_view alias = {};     // "-h", or empty
    std::string_view valueName = {}; // as --help shows it: "N", "MM", "FILE"; empty for a flag
    ValueKind kind = ValueKind::None;
    double low = 0;
    double high = 0;
    std::span<const std::string_view> choices = {};
    char separator = 0;
    unsigned modes = 0;      // none: answered before anything else
    unsigned requiredIn = 0; // the commands that cannot do without it
    std::optional<OptionId> excludes = std::nullopt;
    std::string_view excludesWhy = {}; // told after the pair, if anything
    std::optional<OptionId> needs = std::nullopt;
    std::optional<OptionId> needsOr = std::nullopt; // or this one instead of needs
    // The symbologies it goes with, bits 1 << Symbology; 0: any. Refused
    // with another: "--ecc goes with --symbology qr or gs1-qr only", or with
    // symbologyWhy "--height does not go with --symbology qr: WHY".
    unsigned symbologies = 0;
    std::string_view symbologyWhy = {};
    std::string_view noun = {};         // the value in a refusal: "quiet zone"
    std::string_view expected = {};     // what a value is, before its range
    std::string_view example = {};      // Pair, Sheet: a value that is
    std::string_view emptyRefusal = {}; // Text: what an empty value should have named
    HelpGroup group = HelpGroup::Single;
    std::string_view help = {}; // its --help lines, '\n' between them
};

// The symbology names are kSymbologyNames (core/BarcodeRequest.h).

// A symbology's bit in an option row's symbologies.
constexpr unsigned symbologyBit(Symbology s)
{
    return 1u << static_cast<unsigned>(s);
}

// In --help's order.
std::span<const OptionSpec> optionTable();
const OptionSpec& optionSpec(OptionId id);
// The option of that name (or -h), or nullptr.
const OptionSpec* findOption(std::string_view name);

struct SheetValue
{
    int page = 0; // index into the choices
    int columns = 1;
    int rows = 1;
};
// Text: the text; Whole and Choice: the number or the choice's index.
using OptionValue =
    std::variant<std::monostate, std::string_view, int, double, std::pair<double, double>, SheetValue>;

// The value text gives the option, or the usage error's one line.
std::variant<OptionValue, std::string> readValue(const OptionSpec& row, std::string_view text);

// The name nearest to typed (ignoring case) when it alone is close: at most
// one edit (a swap of neighbours counts as one) for up to four characters,
// two for more.
std::optional<std::string_view> nearestName(std::string_view typed, std::span<const std::string_view> names);

// The usage error for an argument that is no option.
std::string unknownArgument(std::string_view argument);

// Which options the command line gave, and what the rules need to know.
struct CommandLine
{
    std::bitset<kOptionCount> given;
    Mode mode = kSingle;
    std::optional<OutputFormat> format; // the output's; nullopt: its name says none
    std::optional<OutputFormat> asked;  // --format's, beside an output name that gives one
    bool standardOutput = false;        // --output -: format is --format's
    bool whole = true;                  // false: label options alone, nothing is required
    std::optional<Symbology> symbology; // the one drawn; nullopt: none (a conversion, label options alone)
};

// Every rule of which options go together, in the order they are told: the
// usage error's one line, or nullopt.
std::optional<std::string> checkTogether(const CommandLine& line, const LabelOptions& label);

// Puts a value the table read into the label options.
void applyLabelValue(OptionId id, const OptionValue& value, LabelOptions& options);

// The option lines of a group, as --help prints them.
std::string optionHelp(HelpGroup group);
// The line naming the options a command takes that --help showed in other
// groups (not listedHere) and its usage line does not name.
std::string alsoAsAbove(Mode mode, std::optional<HelpGroup> listedHere,
                        std::initializer_list<OptionId> named);

} // namespace larkspan::cli
