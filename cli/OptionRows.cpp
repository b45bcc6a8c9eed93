// The rows of larkspan-cli's option table: every option once, with its value
// kind, range or choices, modes and help lines (see OptionTable.h).
#include "OptionTable.h"

#include "label/Stock.h"

namespace larkspan::cli {

namespace {

// parseArguments and applyLabelValue read the choices by their place here.
constexpr std::array<std::string_view, 3> kCaptions = {"none", "bottom", "top"};
// In the order of BarcodeRequest::captionStyle.
constexpr std::array<std::string_view, 5> kStyles = {"regular", "bold", "italic", "bolditalic", "underline"};
constexpr std::array<std::string_view, 4> kFormats = {"png", "jpg", "svg", "pdf"}; // as kFormatOfChoice
constexpr std::array<std::string_view, 2> kSheetPages = {"a4", "letter"};
constexpr std::array<std::string_view, 5> kTurns = {"0", "90", "180", "270", "auto"}; // as applyLabelValue
// QR Code's error correction levels, as kQrLevels in CliOptions.cpp.
constexpr std::array<std::string_view, 4> kLevels = {"L", "M", "Q", "H"};
// Data Matrix's shapes, in the order of MatrixShape.
constexpr std::array<std::string_view, 3> kShapes = {"square", "rect", "any"};

constexpr unsigned kQrCodes =
    symbologyBit(larkspan::Symbology::Qr) | symbologyBit(larkspan::Symbology::Gs1Qr);
constexpr unsigned kDataMatrices =
    symbologyBit(larkspan::Symbology::DataMatrix) | symbologyBit(larkspan::Symbology::Gs1DataMatrix);
// Every symbology of bars, which have a height.
constexpr unsigned kLinear =
    ((symbologyBit(larkspan::Symbology::Gs1DataMatrix) << 1) - 1) & ~(kQrCodes | kDataMatrices);

using enum OptionId;

// The order is --help's; "go with --batch only" lists its options in it.
// A row in a few lines, laid out by hand: the value, the commands and rules,
// the refusal's words, then the help.
// clang-format off
constexpr OptionSpec kTable[] = {
    {.id = Symbology, .name = "--symbology", .valueName = "NAME", .kind = ValueKind::Choice,
     .choices = kSymbologyNames, .modes = kEveryMode | kData, .requiredIn = kEveryMode, .noun = "symbology",
     .help = "code128, code39, upca or upce, as the window; or, drawn\n"
             "at label grade only: ean13, ean8, itf14, gs1-128,\n"
             "code128-auto, qr, gs1-qr, datamatrix or gs1-datamatrix\n"
             "(see below)"},
    {.id = Text, .name = "--text", .valueName = "TEXT", .kind = ValueKind::Text,
     .modes = kSingle, .requiredIn = kSingle,
     .help = "the data (UTF-8)"},
    {.id = Output, .name = "--output", .valueName = "FILE", .kind = ValueKind::Text,
     .modes = kSingle | kPages | kData, .requiredIn = kSingle | kPages,
     .help = "where to write it: a name ending in .png writes PNG,\n"
             "one ending in .jpg or .jpeg writes JPEG as the\n"
             "window's \"Save As JPG\" does; .svg and .pdf write\n"
             "vector files (see below); - writes to standard output\n"
             "(not a terminal) in the --format given. The folder\n"
             "must exist"},
    {.id = Format, .name = "--format", .valueName = "FORMAT", .kind = ValueKind::Choice, .choices = kFormats,
     .modes = kEveryMode | kData, .noun = "format",
     .help = "png, jpg, svg or pdf: what --output - writes (required\n"
             "there), or a batch's files (default png); beside an\n"
             "output name, it must match the name's ending"},
    {.id = Quality, .name = "--quality", .valueName = "N", .kind = ValueKind::Whole, .low = 0, .high = 100,
     .modes = kSingle | kFolder, .noun = "quality", .expected = "a whole number",
     .help = "JPEG quality, 0 to 100 (default 80, as the window)"},
    {.id = Caption, .name = "--caption", .valueName = "WHERE", .kind = ValueKind::Choice,
     .choices = kCaptions, .modes = kEveryMode, .noun = "caption",
     .help = "Code 128 caption: none, bottom (default) or top; a\n"
             "matrix symbol's text: none (default), bottom or top"},
    {.id = Style, .name = "--style", .valueName = "STYLE", .kind = ValueKind::Choice, .choices = kStyles,
     .modes = kEveryMode, .noun = "style",
     .help = "Code 128 caption style: regular (default), bold,\n"
             "italic, bolditalic or underline"},
    {.id = NoVerify, .name = "--no-verify", .modes = kEveryMode | kData,
     .help = "write as drawn, checking nothing; by default the written\n"
             "bytes are read back with a barcode reader first, and a\n"
             "barcode that would not scan is not written (a batch:\n"
             "see --verify)"},
    {.id = Gs1Strict, .name = "--gs1-strict", .modes = kEveryMode | kConvert | kData,
     .help = "GS1: refuse an AI whose partner AI is missing (\"AI 37\n"
             "needs AI 00 with AI 02\"); by default that is a warning,\n"
             "as the partner may be in another barcode on the item"},
    {.id = Gs1NoCheck, .name = "--gs1-nocheck", .modes = kEveryMode | kConvert | kData, .excludes = Gs1Strict,
     .help = "GS1: check only the AIs, lengths and character sets, not\n"
             "check digits, dates, code lists or which AIs go together"},
    {.id = Ecc, .name = "--ecc", .valueName = "LEVEL", .kind = ValueKind::Choice, .choices = kLevels,
     .modes = kEveryMode, .symbologies = kQrCodes, .noun = "error correction level",
     .help = "QR Code's error correction: L, M (default), Q or H, for\n"
             "7, 15, 25 or 30 % of the symbol restorable"},
    {.id = QrVersion, .name = "--qr-version", .valueName = "N", .kind = ValueKind::Whole,
     .low = 1, .high = 40, .modes = kEveryMode, .symbologies = kQrCodes, .noun = "QR Code version",
     .expected = "a whole number",
     .help = "QR Code's version, 1 to 40 (21 to 177 modules a side);\n"
             "by default the smallest that holds the data"},
    {.id = DigitalLink, .name = "--digital-link", .modes = kEveryMode,
     .symbologies = symbologyBit(larkspan::Symbology::Qr),
     .help = "qr: the text is GS1 element strings, checked as for\n"
             "gs1-128, and the symbol holds their GS1 Digital Link URI\n"
             "(--dl-domain gives its domain)"},
    {.id = DmShape, .name = "--dm-shape", .valueName = "SHAPE", .kind = ValueKind::Choice, .choices = kShapes,
     .modes = kEveryMode, .symbologies = kDataMatrices, .noun = "Data Matrix shape",
     .help = "Data Matrix: the smallest square (default), rect(angle)\n"
             "or any size that holds the data"},
    {.id = DmSize, .name = "--dm-size", .valueName = "RxC", .kind = ValueKind::Pair, .low = 8, .high = 144,
     .separator = 'x', .modes = kEveryMode, .excludes = DmShape, .excludesWhy = "each picks the size",
     .symbologies = kDataMatrices, .noun = "Data Matrix size", .expected = "ROWSxCOLUMNS", .example = "24x24",
     .help = "Data Matrix: this size, rows by columns: 10x10 to\n"
             "144x144 or 8x18 to 16x48"},
    {.id = Help, .name = "--help", .alias = "-h",
     .help = "show this text"},
    {.id = Version, .name = "--version",
     .help = "show the program's version"},
    {.id = ListStock, .name = "--list-stock",
     .help = "list the label stock --stock knows, with its sizes"},

    {.id = Module, .name = "--module", .valueName = "MM", .kind = ValueKind::Decimal, .low = 0.05, .high = 5,
     .modes = kEveryMode, .excludes = Scale, .excludesWhy = "each sets the module",
     .noun = "module", .expected = "a width in millimetres", .group = HelpGroup::Label,
     .help = "module width in millimetres, 0.05 to 5; pixels a module =\n"
             "MM x DPI / 25.4 rounded, at least 1"},
    {.id = Dpi, .name = "--dpi", .valueName = "N", .kind = ValueKind::Whole, .low = 72, .high = 2400,
     .modes = kEveryMode | kData, .noun = "dpi", .expected = "a whole number", .group = HelpGroup::Label,
     .help = "resolution, 72 to 2400 (default 300); written into PNG\n"
             "and JPEG files with --dpi or --module"},
    {.id = Scale, .name = "--scale", .valueName = "N", .kind = ValueKind::Whole, .low = 1, .high = 50,
     .modes = kEveryMode,
     .noun = "scale", .expected = "a whole number of pixels a module", .group = HelpGroup::Label,
     .help = "whole pixels a module, 1 to 50 (not with --module)"},
    {.id = QuietZone, .name = "--quiet-zone", .valueName = "N", .kind = ValueKind::Whole,
     .low = 0, .high = 100, .modes = kEveryMode,
     .noun = "quiet zone", .expected = "a whole number of modules", .group = HelpGroup::Label,
     .help = "modules of white on each side, 0 to 100 (default: the\n"
             "standard's, 10 for Code 128 and 39, 9 for UPC-A, 9 and 7\n"
             "for UPC-E; on all four sides, 4 for QR Code and 1 for\n"
             "Data Matrix)"},
    {.id = Height, .name = "--height", .valueName = "MM", .kind = ValueKind::Decimal, .low = 1, .high = 1000,
     .modes = kEveryMode, .symbologies = kLinear, .symbologyWhy = "its modules are square",
     .noun = "height", .expected = "a bar height in millimetres", .group = HelpGroup::Label,
     .help = "bar height in millimetres, 1 to 1000 (default: the\n"
             "standard's proportion)"},
    {.id = AllowUndersize, .name = "--allow-undersize", .modes = kEveryMode, .group = HelpGroup::Label,
     .help = "allow modules below the symbology's minimum (EAN/UPC\n"
             "0.264 mm, ITF-14 and GS1-128 0.495 mm, GS1 QR Code and\n"
             "GS1 DataMatrix 0.396 mm, others 0.19 mm), with a warning"},
    {.id = Rotate, .name = "--rotate", .valueName = "DEGREES", .kind = ValueKind::Choice, .choices = kTurns,
     .modes = kEveryMode, .noun = "rotation", .group = HelpGroup::Label,
     .help = "turn the symbol clockwise: 0 (default), 90, 180 or 270;\n"
             "auto, on labels: turned 90 when only that fits"},
    {.id = Label, .name = "--label", .valueName = "WxH", .kind = ValueKind::Pair,
     .low = 1, .high = 1000, .separator = 'x', .modes = kSingle | kPages | kData, .excludes = Sheet,
     .noun = "label", .expected = "WIDTHxHEIGHT in millimetres", .example = "50x25", .group = HelpGroup::Label,
     .help = "labels of W x H millimetres, one a page, into the PDF\n"
             "--output names; each symbol centred at the largest whole\n"
             "number of printer dots (--dpi) a module that fits"},
    {.id = Sheet, .name = "--sheet", .valueName = "PAGE:CxR", .kind = ValueKind::Sheet,
     .low = 1, .high = 50, .choices = kSheetPages, .separator = 'x', .modes = kSingle | kPages | kData,
     .noun = "sheet", .expected = "COLUMNSxROWS", .example = "a4:3x8", .group = HelpGroup::Label,
     .help = "labels on a4 or letter pages, C columns by R rows"},
    {.id = Stock, .name = "--stock", .valueName = "NAME", .kind = ValueKind::Choice, .choices = kStockNames,
     .modes = kSingle | kPages | kData, .excludes = Sheet, .noun = "stock", .group = HelpGroup::Label,
     .help = "labels on a sheet of common stock, its sizes exact\n"
             "(see --list-stock): a4-3x8-70x37, letter-3x10-66.7x25.4 ..."},
    {.id = Margins, .name = "--margins", .valueName = "TOP,SIDE", .kind = ValueKind::Pair,
     .low = 0, .high = 100, .separator = ',', .modes = kSingle | kPages | kData, .needs = Sheet,
     .noun = "margins", .expected = "TOP,SIDE in millimetres", .example = "10,10", .group = HelpGroup::Label,
     .help = "sheet margins in millimetres (default 10,10)"},
    {.id = Gap, .name = "--gap", .valueName = "ACROSS,DOWN", .kind = ValueKind::Pair,
     .low = 0, .high = 100, .separator = ',', .modes = kSingle | kPages | kData, .needs = Sheet,
     .noun = "gap", .expected = "ACROSS,DOWN in millimetres", .example = "2.5,0", .group = HelpGroup::Label,
     .help = "space between a sheet's labels in millimetres\n"
             "(default 0,0)"},
    {.id = StartAt, .name = "--start-at", .valueName = "N", .kind = ValueKind::Whole, .low = 1, .high = 2500,
     .modes = kSingle | kPages | kData, .noun = "start", .expected = "a label's number on the sheet",
     .group = HelpGroup::Label,
     .help = "start at the sheet's Nth label, row by row: the ones\n"
             "before it are used already (--sheet or --stock)"},

    {.id = Batch, .name = "--batch", .valueName = "FILE", .kind = ValueKind::Text,
     .modes = kFolder | kPages, .requiredIn = kFolder | kPages,
     .emptyRefusal = "a file name, or - for standard input", .group = HelpGroup::Batch,
     .help = "the lines, one barcode each; - reads standard input"},
    {.id = OutputDir, .name = "--output-dir", .valueName = "DIR", .kind = ValueKind::Text,
     .modes = kFolder | kData, .requiredIn = kFolder, .emptyRefusal = "a folder name", .group = HelpGroup::Batch,
     .help = "the folder the files go into, made if missing"},
    {.id = Force, .name = "--force", .modes = kFolder | kPages | kData, .group = HelpGroup::Batch,
     .help = "replace existing files of the batch's names, or the\n"
             "existing PDF of --label or --sheet"},
    {.id = Print, .name = "--print", .valueName = "[QUEUE]", .modes = kSingle | kPages | kData, .group = HelpGroup::Label,
     .help = "send the PDF to a CUPS print queue (the default one\n"
             "unless named), the labels' own size as the media, at\n"
             "100 %; --output may then be left out"},
    {.id = Verify, .name = "--verify", .modes = kEveryMode | kData, .excludes = NoVerify, .group = HelpGroup::Batch,
     .help = "read every file back with a barcode reader before it\n"
             "is written; a line that would not scan is rejected\n"
             "(by default only UPC-A's check digit is checked)"},
    {.id = Jobs, .name = "--jobs", .valueName = "N", .kind = ValueKind::Whole, .low = 1, .high = 256,
     .modes = kFolder | kPages | kData, .noun = "jobs", .expected = "a whole number", .group = HelpGroup::Batch,
     .help = "drawing threads, 1 to 256 (default: one per processor;\n"
             "at most twice the processors, and 4, are started)"},
    {.id = Digits, .name = "--digits", .valueName = "N", .kind = ValueKind::Whole, .low = 1, .high = 19,
     .modes = kFolder, .noun = "digits", .expected = "a whole number", .group = HelpGroup::Batch,
     .help = "number the files with N digits (1 to 19; more when the\n"
             "numbers outgrow them), and draw standard input or a pipe\n"
             "as its lines arrive instead of counting them first; an\n"
             "existing name then stops the batch at that line"},

    {.id = Gs1ToDl, .name = "--gs1-to-dl", .valueName = "TEXT", .kind = ValueKind::Text, .modes = kConvert,
     .excludes = DlToGs1,
     .emptyRefusal = "element strings, as in (01)09506000134352(10)ABC", .group = HelpGroup::Convert,
     .help = "print the GS1 Digital Link URI of element strings"},
    {.id = DlToGs1, .name = "--dl-to-gs1", .valueName = "URI", .kind = ValueKind::Text, .modes = kConvert,
     .emptyRefusal = "a GS1 Digital Link URI", .group = HelpGroup::Convert,
     .help = "print the element strings of a GS1 Digital Link URI"},
    {.id = DlDomain, .name = "--dl-domain", .valueName = "URL", .kind = ValueKind::Text,
     .modes = kEveryMode | kConvert, .needs = Gs1ToDl, .needsOr = DigitalLink,
     .emptyRefusal = "an http:// or https:// address", .group = HelpGroup::Convert,
     .help = "the URI's domain (default https://id.gs1.org)"},

    {.id = Template, .name = "--template", .valueName = "NAME|FILE", .kind = ValueKind::Text, .modes = kData,
     .excludes = Symbology, .excludesWhy = "the template names its barcodes' symbologies", .needs = Data,
     .emptyRefusal = "a built-in template's name or a template file", .group = HelpGroup::Data,
     .help = "the label: a built-in template (--list-templates) or a\n"
             "template file (docs/TEMPLATES.md); without --label,\n"
             "--sheet or --stock, a roll of the template's size"},
    {.id = Data, .name = "--data", .valueName = "FILE", .kind = ValueKind::Text, .modes = kData,
     .requiredIn = kData, .emptyRefusal = "a data file", .group = HelpGroup::Data,
     .help = "a label a record: .csv (a header row; commas, or\n"
             "semicolons when the header has more of them), .tsv, or\n"
             "any other name plain lines, each line field {1}"},
    {.id = Separator, .name = "--separator", .valueName = "CHAR", .kind = ValueKind::Text, .modes = kData,
     .needs = Data, .emptyRefusal = "one character", .group = HelpGroup::Data,
     .help = "the CSV's field separator, one character (default: found)"},
    {.id = Copies, .name = "--copies", .valueName = "N", .kind = ValueKind::Whole, .low = 1, .high = 10000,
     .modes = kSingle | kPages | kData, .noun = "copies", .expected = "a whole number", .group = HelpGroup::Data,
     .help = "each label N times in a row, 1 to 10000 (label pages\n"
             "and --data)"},
    {.id = CopiesColumn, .name = "--copies-column", .valueName = "NAME", .kind = ValueKind::Text, .modes = kData,
     .needs = Data, .emptyRefusal = "a column's name", .group = HelpGroup::Data,
     .help = "each row's copies from this column (0 to 10000), times\n"
             "--copies"},
    {.id = LabelGap, .name = "--label-gap", .valueName = "MM", .kind = ValueKind::Decimal, .low = 0, .high = 100,
     .modes = kSingle | kPages | kData, .needs = Label, .needsOr = Template, .noun = "label gap",
     .expected = "a length in millimetres", .group = HelpGroup::Data,
     .help = "a roll's blank feed under each label, 0 to 100 mm: each\n"
             "page is the label and the gap (continuous stock); without\n"
             "it each page is the label and the printer finds the gaps"},
    {.id = ListTemplates, .name = "--list-templates", .group = HelpGroup::Data,
     .help = "list the built-in templates and their columns"},
    {.id = PrintTemplate, .name = "--print-template", .valueName = "NAME", .kind = ValueKind::Text,
     .emptyRefusal = "a built-in template's name", .group = HelpGroup::Data,
     .help = "write a built-in template's file to standard output,\n"
             "a starting point for one's own"},
};
// clang-format on
static_assert(std::size(kTable) == kOptionCount);
// optionSpec() finds a row by its place.
static_assert([] {
    for (std::size_t i = 0; i < kOptionCount; ++i) {
        if (static_cast<std::size_t>(kTable[i].id) != i)
            return false;
    }
    return true;
}());

} // namespace

std::span<const OptionSpec> optionTable()
{
    return kTable;
}

} // namespace larkspan::cli
