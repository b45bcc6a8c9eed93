/*
 * Tests the command-line option table against what a user sees and against the files shipped
 * beside it. Range and spelling cases call the parser directly and check the parsed option
 * structures. Refusal cases run the whole program and compare its exit status and standard error.
 * The last test reads the names in the manual page source and asks the bash completion script what
 * it offers, comparing both with the names in cli::optionTable().
 */
#include "CliHarness.h"

#include "cli/OptionTable.h"
#include "support/Cases.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <set>

// The option table as a user meets it: the edges of every number, the
// options that exclude each other, the hint for a mistyped name, names in
// any case; and the manual page and completion against the table.

namespace larkspan::test {
namespace {

// Base commands the cases add to: single outputs of the named kinds, a batch reading '-' into a
// folder, and the two matrix symbologies whose own options are tested.
const Arguments kJpeg = {"--symbology", "code39", "--text", "X", "--output", "a.jpg"};
const Arguments kPdf = {"--symbology", "code128", "--text", "X", "--output", "a.pdf"};
const Arguments kFolder = {"--batch", "-", "--symbology", "code39", "--output-dir", "o"};
const Arguments kQr = {"--symbology", "qr", "--text", "X", "--output", "a.pdf"};
const Arguments kDataMatrix = {"--symbology", "datamatrix", "--text", "X", "--output", "a.pdf"};

// QString::number writes the shortest form of the value, so 5.0 comes back as "5" and 0.05 as
// "0.05", matching the text that was parsed.
std::string number(double value)
{
    return QString::number(value).toStdString();
}

// Writes both halves of a parsed pair with the separator between them, e.g. (50, 25) with 'x'
// gives "50x25", so a pair reads back in the form it was given.
std::string pair(const std::pair<double, double>& p, char separator)
{
    return number(p.first) + separator + number(p.second);
}

// The value an option left in the parsed options, written as it was given.
using Probe = std::string (*)(const cli::ParseResult&);
// std::get throws std::bad_variant_access unless the result holds CliOptions, so probes that use
// it belong only to rows whose base parses to a single output.
const cli::CliOptions& single(const cli::ParseResult& r)
{
    return std::get<cli::CliOptions>(r);
}

TEST(CliOptionTable, RangeEdges)
{
    // Ranges as larkspan-cli(1) and --help state them; a value one step
    // past either end is refused, quoted, with the range.
    struct Range
    {
        // The command the option under test is added to.
        Arguments base;
        std::string option;
        // The two accepted edge values and the two refused ones just past them, all written as the
        // user types them.
        std::string lowest, highest, below, above;
        std::string refusal; // {} stands for the value
        // Reads the parsed value back as text, so an accepted edge must come back exactly as it
        // was given; a captureless lambda converts to this function pointer.
        Probe value;
    };
    // Refused values step past the edge by the option's own resolution: whole numbers by 1, the
    // module by 0.001, heights and labels by 0.1. In a pair each refused value breaks one half,
    // e.g. "0.9x10" breaks the width and "10x1000.1" the height. Margins and gap are tried with a
    // one-cell sheet added to the base.
    const Range ranges[] = {
        {kJpeg, "--quality", "0", "100", "-1", "101", "quality '{}' is not a whole number from 0 to 100",
         [](const cli::ParseResult& r) { return std::to_string(single(r).quality); }},
        {kFolder, "--jobs", "1", "256", "0", "257", "jobs '{}' is not a whole number from 1 to 256",
         [](const cli::ParseResult& r) { return std::to_string(std::get<cli::BatchOptions>(r).jobs); }},
        {kFolder, "--digits", "1", "19", "0", "20", "digits '{}' is not a whole number from 1 to 19",
         [](const cli::ParseResult& r) { return std::to_string(std::get<cli::BatchOptions>(r).digits); }},
        {kPdf, "--module", "0.05", "5", "0.049", "5.01",
         "module '{}' is not a width in millimetres from 0.05 to 5",
         [](const cli::ParseResult& r) { return number(*single(r).label.moduleMm); }},
        {kPdf, "--dpi", "72", "2400", "71", "2401", "dpi '{}' is not a whole number from 72 to 2400",
         [](const cli::ParseResult& r) { return std::to_string(*single(r).label.dpi); }},
        {kPdf, "--scale", "1", "50", "0", "51",
         "scale '{}' is not a whole number of pixels a module from 1 to 50",
         [](const cli::ParseResult& r) { return std::to_string(*single(r).label.scale); }},
        {kPdf, "--quiet-zone", "0", "100", "-1", "101",
         "quiet zone '{}' is not a whole number of modules from 0 to 100",
         [](const cli::ParseResult& r) { return std::to_string(*single(r).label.quietZone); }},
        {kPdf, "--height", "1", "1000", "0.9", "1000.1",
         "height '{}' is not a bar height in millimetres from 1 to 1000",
         [](const cli::ParseResult& r) { return number(*single(r).label.heightMm); }},
        {kPdf, "--label", "1x1000", "1000x1", "0.9x10", "10x1000.1",
         "label '{}' is not WIDTHxHEIGHT in millimetres, each from 1 to 1000 (50x25)",
         [](const cli::ParseResult& r) { return pair(*single(r).label.label, 'x'); }},
        {kPdf, "--sheet", "a4:1x1", "letter:50x50", "a4:0x8", "a4:3x51",
         "sheet '{}' is not a4:COLUMNSxROWS or letter:COLUMNSxROWS, 1 to 50 each (a4:3x8)",
         [](const cli::ParseResult& r) {
             const auto& sheet = *single(r).label.sheet;
             // The page is written back in lower case so that "letter:50x50" reads back as given.
             return std::string(sheet.page.id() == QPageSize::A4 ? "a4:" : "letter:") +
                    std::to_string(sheet.columns) + "x" + std::to_string(sheet.rows);
         }},
        {with(kPdf, {"--sheet", "a4:1x1"}), "--margins", "0,100", "100,0", "-1,0", "0,100.1",
         "margins '{}' is not TOP,SIDE in millimetres, each from 0 to 100 (10,10)",
         [](const cli::ParseResult& r) { return pair(single(r).label.margins, ','); }},
        {kQr, "--qr-version", "1", "40", "0", "41", "QR Code version '{}' is not a whole number from 1 to 40",
         [](const cli::ParseResult& r) { return std::to_string(single(r).request.matrix.qrVersion); }},
        {kDataMatrix, "--dm-size", "8x18", "144x144", "7x18", "144x145",
         "Data Matrix size '{}' is not ROWSxCOLUMNS, each from 8 to 144 (24x24)",
         [](const cli::ParseResult& r) {
             const MatrixOptions& matrix = single(r).request.matrix;
             return std::to_string(matrix.dmRows) + "x" + std::to_string(matrix.dmColumns);
         }},
        {with(kPdf, {"--sheet", "a4:1x1"}), "--gap", "0,100", "100,0", "0,-1", "100.1,0",
         "gap '{}' is not ACROSS,DOWN in millimetres, each from 0 to 100 (2.5,0)",
         [](const cli::ParseResult& r) { return pair(single(r).label.gap, ','); }},
    };
    // An ASSERT failure returns from the whole test, so a row whose edge fails to parse stops
    // every later row.
    for (const Range& row : ranges) {
        SCOPED_TRACE(row.option);
        for (const std::string& accepted : {row.lowest, row.highest}) {
            const cli::ParseResult parsed = parse(with(row.base, {row.option, accepted}));
            ASSERT_FALSE(std::holds_alternative<cli::UsageError>(parsed))
                << accepted << ": " << std::get<cli::UsageError>(parsed).message;
            EXPECT_EQ(row.value(parsed), accepted);
        }
        for (const std::string& refused : {row.below, row.above}) {
            const cli::ParseResult parsed = parse(with(row.base, {row.option, refused}));
            ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed)) << refused;
            std::string expected = row.refusal;
            // Every refusal text must contain "{}" for this to work. For --quality refused at "-1"
            // the expected message becomes "quality '-1' is not a whole number from 0 to 100".
            expected.replace(expected.find("{}"), 2, refused);
            EXPECT_EQ(std::get<cli::UsageError>(parsed).message, expected);
        }
    }
}

// Each case runs the program itself, so what it writes to standard error is checked as well as the
// parse result.
TEST(CliOptionTable, ExclusionsAndNearestNames)
{
    // What standard error shows, whole: the line, then where to look.
    const Cases<Arguments, std::string> refusals = {
        {"a pair that excludes each other", with(kFolder, {"--verify", "--no-verify"}),
         "--verify and --no-verify do not go together"},
        {"a pair that excludes each other", with(kPdf, {"--module", "0.33", "--scale", "2"}),
         "--module and --scale do not go together: each sets the module"},
        {"a pair that excludes each other", with(kPdf, {"--label", "50x25", "--sheet", "a4:3x8"}),
         "--label and --sheet do not go together"},
        {"two neighbours swapped", with(kJpeg, {"--outptu", "b.png"}),
         "unknown option '--outptu'; did you mean '--output'?"},
        {"a letter left out",
         {"--symbology", "cod39", "--text", "X", "--output", "a.png"},
         "unknown symbology 'cod39'; did you mean 'code39'?"},
        {"an underscore for the hyphen", with(kPdf, {"--quiet_zone=5"}),
         "unknown option '--quiet_zone'; did you mean '--quiet-zone'?"},
        {"one dash", with(kJpeg, {"-quality", "5"}),
         "unexpected argument '-quality'; did you mean '--quality'?"},
        {"capitals and a swap", with(kFolder, {"--format", "PGN"}),
         "unknown format 'PGN'; did you mean 'png'?"},
        {"nothing close: the names",
         {"--symbology", "aztec", "--text", "X", "--output", "a.png"},
         "unknown symbology 'aztec' (code128, code39, upca, upce, ean13, ean8, itf14, gs1-128, "
         "code128-auto, qr, gs1-qr, datamatrix, gs1-datamatrix)"},
        {"two as close: the names",
         {"--symbology", "upc", "--text", "X", "--output", "a.png"},
         "unknown symbology 'upc' (code128, code39, upca, upce, ean13, ean8, itf14, gs1-128, "
         "code128-auto, qr, gs1-qr, datamatrix, gs1-datamatrix)"},
        {"nothing close", with(kJpeg, {"--color", "red"}), "unknown option '--color'"},
    };
    forEachCase(refusals, [&](const Arguments& arguments, const std::string& line) {
        const RunResult run = runCli(arguments);
        // A refused command exits with status 2, and standard error holds exactly two lines: the
        // refusal after the program name, then the pointer to --help.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "larkspan-cli: " + line + "\nsee larkspan-cli --help\n");
    });
}

// The expected caption position and style are the integers the parser stores for the spellings
// used here.
TEST(CliOptionTable, NamesInAnyCase)
{
    // Names in any case, as printed on labels and in other programs' lists.
    struct Spelling
    {
        Arguments arguments;
        Symbology symbology;
        bool caption;
        int position;
        int style;
    };
    const Spelling spellings[] = {
        {{"--symbology", "EAN13", "--text", "1", "--output", "a.png"}, Symbology::Ean13, true, 0, 0},
        {{"--symbology", "Code128", "--text", "1", "--output", "a.png", "--caption", "TOP"},
         Symbology::Code128,
         true,
         1,
         0},
        {{"--symbology", "GS1-128", "--text", "1", "--output", "a.png", "--caption=None"},
         Symbology::Gs1128,
         false,
         0,
         0},
        {{"--symbology", "Code128-Auto", "--text", "1", "--output", "a.png", "--style", "BoldItalic"},
         Symbology::Code128Auto,
         true,
         0,
         3},
    };
    for (const Spelling& row : spellings) {
        // The trace names the symbology as spelled, which is the second argument of each row.
        SCOPED_TRACE(row.arguments[1]);
        const cli::ParseResult parsed = parse(row.arguments);
        ASSERT_TRUE(std::holds_alternative<cli::CliOptions>(parsed));
        EXPECT_EQ(single(parsed).request.symbology, row.symbology);
        EXPECT_EQ(single(parsed).request.withCaption, row.caption);
        EXPECT_EQ(single(parsed).request.captionPosition, row.position);
        EXPECT_EQ(single(parsed).request.captionStyle, row.style);
    }
    // "JPG" is accepted for the batch format and parsed to OutputFormat::Jpeg, not only the
    // lower-case spelling.
    const cli::ParseResult jpeg = parse(with(kFolder, {"--format", "JPG"}));
    ASSERT_TRUE(std::holds_alternative<cli::BatchOptions>(jpeg));
    EXPECT_EQ(std::get<cli::BatchOptions>(jpeg).format, OutputFormat::Jpeg);
    const cli::ParseResult letter = parse(with(kPdf, {"--sheet", "Letter:2x5"}));
    ASSERT_TRUE(std::holds_alternative<cli::CliOptions>(letter));
    EXPECT_EQ(single(letter).label.sheet->page.id(), QPageSize::Letter);
}

// Collects each row's name once; a std::set makes the comparisons below ignore order and
// duplicates.
std::set<std::string> tableNames()
{
    std::set<std::string> names;
    for (const cli::OptionSpec& row : cli::optionTable())
        names.insert(std::string(row.name));
    return names;
}

// What the bash completion offers after the words, as bash runs it.
std::set<std::string> completion(const QStringList& words)
{
    // bash runs the completion the way an interactive shell would: $0 is "_" and $1 is the script,
    // which is sourced and then shifted off. That leaves $@ as the command, the given words and a
    // final empty word. COMP_CWORD points at that empty word, so the reply is what would be
    // offered for a new word typed after the given ones.
    QProcess bash;
    bash.start(
        QStringLiteral("bash"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral(". /usr/share/bash-completion/bash_completion && . \"$1\" && shift && "
                                   "COMP_WORDS=(\"$@\") COMP_CWORD=$(($# - 1)) COMP_LINE=\"$*\" && "
                                   "COMP_POINT=${#COMP_LINE} && "
                                   "_larkspan_cli larkspan-cli \"${COMP_WORDS[COMP_CWORD]}\" "
                                   "\"${COMP_WORDS[COMP_CWORD - 1]}\"; printf '%s\\n' \"${COMPREPLY[@]}\""),
                    QStringLiteral("_"), QStringLiteral(LARKSPAN_SOURCE_DIR "/dist/completion/larkspan-cli"),
                    QStringLiteral("larkspan-cli")} +
            words + QStringList{QString()});
    // The result of the wait is not checked; whatever bash printed to standard output by then is
    // read.
    bash.waitForFinished(30000);
    std::set<std::string> offered;
    // COMPREPLY is printed one entry a line; empty lines are dropped, including the one after the
    // last entry.
    for (const QString& word : QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!word.isEmpty())
            offered.insert(word.toStdString());
    return offered;
}

TEST(CliOptionTable, TheManualPageAndCompletionHaveEveryOptionAndNoOther)
{
    // Each .TP entry of OPTIONS starts with the names it describes.
    QFile page(QStringLiteral(LARKSPAN_SOURCE_DIR "/dist/man/larkspan-cli.1.in"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll());
    // The OPTIONS section runs from its .SH heading to the next .SH heading.
    const qsizetype start = manual.indexOf(QLatin1String("\n.SH OPTIONS\n"));
    ASSERT_GE(start, 0);
    const QString options = manual.mid(start, manual.indexOf(QLatin1String("\n.SH "), start + 1) - start);
    std::set<std::string> documented;
    // Captures the tag line that follows each .TP macro.
    const QRegularExpression entry(QStringLiteral("\\n\\.TP\\n([^\\n]*)"));
    // troff writes each hyphen as "\-", so a long name such as "\-\-quiet\-zone" is matched whole.
    // Names with a single leading hyphen do not match, so only names that begin with two hyphens
    // are collected.
    const QRegularExpression name(QStringLiteral("\\\\-\\\\-[a-z](?:[a-z0-9]|\\\\-)*"));
    for (auto tags = entry.globalMatch(options); tags.hasNext();) {
        const QString tag = tags.next().captured(1);
        for (auto names = name.globalMatch(tag); names.hasNext();)
            documented.insert(
                names.next().captured().replace(QLatin1String("\\-"), QLatin1String("-")).toStdString());
    }
    EXPECT_EQ(documented, tableNames());

    // The manual page check above has already been recorded when the completion part is skipped.
    if (!QFile::exists(QStringLiteral("/usr/share/bash-completion/bash_completion")))
        GTEST_SKIP() << "bash-completion is not installed (scripts/deps.sh test installs it)";
    // With no words typed, the previous word is the command name itself, and the reply must be
    // exactly the table's names.
    EXPECT_EQ(completion({}), tableNames());
    // The values offered after an option are its choices, the symbologies
    // among them; a sheet's page comes with its colon.
    for (const cli::OptionSpec& row : cli::optionTable()) {
        // Only choice and sheet options have a fixed list of values to offer after them.
        if (row.kind != cli::ValueKind::Choice && row.kind != cli::ValueKind::Sheet)
            continue;
        SCOPED_TRACE(row.name);
        std::set<std::string> choices;
        for (const std::string_view choice : row.choices)
            choices.insert(std::string(choice) + (row.kind == cli::ValueKind::Sheet ? ":" : ""));
        // The option name alone is given as the previous word, so the reply is what completion
        // offers as its value.
        EXPECT_EQ(completion({QString::fromUtf8(row.name.data(), row.name.size())}), choices);
    }
}

} // namespace
} // namespace larkspan::test
