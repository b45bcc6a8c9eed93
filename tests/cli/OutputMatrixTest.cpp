#include "support/Decode.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <sstream>

// Every symbology into every output at the sizes' extremes, through the
// built program as a user runs it: each run either writes a file that reads
// back from disk to its content, or is refused in a line or two with nothing
// left behind; and no run crashes, hangs or takes more memory than a label
// job should.

namespace larkspan::test {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitized program keeps shadow memory and runs slower: the budgets are
// for the program users get; here only crashes, files and messages count.
constexpr bool kMemoryBudgets = false;
constexpr long kKillKb = 4096 * 1024;
constexpr int kTimeLimitMs = 120000;
#else
constexpr bool kMemoryBudgets = true;
constexpr long kKillKb = 1024 * 1024; // stop a runaway: the machine is shared
constexpr int kTimeLimitMs = 30000;
#endif
constexpr long kSingleBudgetKb = 300 * 1024; // peak RSS of one request
constexpr long kBatchBudgetKb = 100 * 1024;  // a batch of normal labels

const ProgramLauncher kLauncher(kKillKb, kTimeLimitMs); // before main: the process is still small

ProgramRun runProgram(const std::vector<std::string>& arguments, const QString& folder)
{
    return kLauncher.run(LARKSPAN_CLI_PATH, arguments, QDir(folder).filePath(QStringLiteral("stderr.txt")).toStdString());
}

bool tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QImage load(const QString& file)
{
    QImageReader reader(file);
    reader.setAllocationLimit(0); // the files near the size limit are over Qt's default
    return reader.read();
}

struct Symbol
{
    const char* name;
    Format format;
    const char* text;
    const char* reads; // what libzxing reports
    bool windowStyle;  // drawn as the window's picture when no label option is given
};

const Symbol kSymbols[] = {
    {"code128", Format::Code128, "Label-128", "Label-128", true},
    {"code39", Format::Code39, "LABEL 39", "LABEL 39", true},
    {"upca", Format::UpcA, "036000291452", "036000291452", true},
    {"upce", Format::UpcE, "123456", "01234565", true}, // number system 0, the digits, check digit 5
    {"ean13", Format::Ean13, "590123412345", "5901234123457", false},
    {"ean8", Format::Ean8, "9638507", "96385074", false},
    {"itf14", Format::Itf, "1540014128876", "15400141288763", false},
    {"gs1-128", Format::Code128, "(01)09501101530003(17)261231(10)AB-12", "01095011015300031726123110AB-12",
     false},
    {"code128-auto", Format::Code128, "ABC1234567890", "ABC1234567890", false},
    {"qr", Format::QrCode, "https://example.com/p/12345", "https://example.com/p/12345", false},
    {"datamatrix", Format::DataMatrix, "LOT 4711 Larkspan", "LOT 4711 Larkspan", false},
};

enum class Out { Png, Jpg, Svg, Pdf, Label, Sheet };
enum class Expect {
    Writes,  // must be written and decode
    Refuses, // must be refused
    Either,  // written and decoding, or refused
};

struct Cell
{
    Cell(Out out, std::vector<std::string> options, Expect expect, int renderDpi = 300, int lines = 1,
         int addedQuiet = 0, std::string text = {}, std::string reads = {})
        : out(out), options(std::move(options)), expect(expect), renderDpi(renderDpi), lines(lines),
          addedQuiet(addedQuiet), text(std::move(text)), reads(std::move(reads))
    {
    }
    Out out;
    std::vector<std::string> options;
    Expect expect;
    int renderDpi;   // SVG, PDF and label pages are rasterised at this resolution
    int lines;       // label pages: lines in the batch, each decoded
    int addedQuiet;  // white added around a picture that has none of its own
    std::string text;  // empty: the symbol's own text
    std::string reads; // empty: the symbol's own reading
};

const char* extension(Out out)
{
    switch (out) {
    case Out::Png: return "png";
    case Out::Jpg: return "jpg";
    case Out::Svg: return "svg";
    default: return "pdf";
    }
}

std::string describe(const Symbol& symbol, const Cell& cell)
{
    std::string s = std::string(symbol.name) + " -> " + extension(cell.out);
    if (cell.out == Out::Label || cell.out == Out::Sheet)
        s += cell.out == Out::Label ? " (label pages)" : " (sheet)";
    for (const std::string& o : cell.options)
        s += " " + o;
    if (!cell.text.empty())
        s += " text of " + std::to_string(cell.text.size()) + " characters";
    return s;
}

struct SheetGeometry
{
    double widthMm, heightMm;
    int columns, rows;
};

// The cell of label `index` on a sheet page rendered at dpi, with the
// default 10 mm margins and no gaps; labels fill rows first.
QImage sheetCell(const QImage& page, const SheetGeometry& sheet, int index, int dpi)
{
    const double cellW = (sheet.widthMm - 20) / sheet.columns;
    const double cellH = (sheet.heightMm - 20) / sheet.rows;
    const int column = index % sheet.columns;
    const int row = index / sheet.columns;
    const auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    return page.copy(px(10 + column * cellW), px(10 + row * cellH), px(cellW), px(cellH));
}

// True when every line of standard error is the program's own: its
// "larkspan-cli:" lines, a batch's "line N:" lines, the window's
// "Error(N)" messages; anything else (a Qt or library warning) is not.
bool onlyOwnLines(const std::string& err)
{
    static const QRegularExpression own(QStringLiteral("^(larkspan-cli: |line \\d+: |Error\\(\\d+\\))"));
    std::istringstream lines(err);
    std::string line;
    while (std::getline(lines, line))
        if (!own.match(QString::fromStdString(line)).hasMatch())
            return false;
    return true;
}

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) +
           (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// What a scanner sees of a written file: the pictures as written, the vector
// files at the resolution they are printed at, each label of a page.
std::vector<QImage> scannedLabels(const Cell& cell, const QString& file, const QString& folder,
                                  std::vector<std::string>& problems)
{
    std::vector<QImage> labels;
    const QString dpi = QString::number(cell.renderDpi);
    if (cell.out == Out::Png || cell.out == Out::Jpg) {
        labels.push_back(load(file));
    } else if (cell.out == Out::Svg) {
        const QString png = file + QStringLiteral(".png");
        if (tool(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("--dpi-x"), dpi, QStringLiteral("--dpi-y"), dpi, file, QStringLiteral("-o"), png}))
            labels.push_back(load(png));
        else
            problems.push_back("rsvg-convert cannot render it at " + dpi.toStdString() + " dpi");
    } else if (tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), dpi, QStringLiteral("-gray"),
                                                  QStringLiteral("-png"), file,
                                                  QDir(folder).filePath(QStringLiteral("page"))})) {
        const QStringList pages =
            QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        const int expectedPages = cell.out == Out::Label ? cell.lines : 1;
        if (pages.size() != expectedPages)
            problems.push_back(std::to_string(pages.size()) + " pages, not " + std::to_string(expectedPages));
        if (cell.out == Out::Sheet && !pages.isEmpty()) {
            const QImage page = load(QDir(folder).filePath(pages.front()));
            const QStringList parts =
                QString::fromStdString(cell.options[1]).split(QRegularExpression(QStringLiteral("[:x]")));
            const bool a4 = parts[0] == QStringLiteral("a4");
            const SheetGeometry sheet{a4 ? 210.0 : 215.9, a4 ? 297.0 : 279.4, parts[1].toInt(),
                                      parts[2].toInt()};
            for (int i = 0; i < cell.lines; ++i)
                labels.push_back(sheetCell(page, sheet, i, cell.renderDpi));
        } else {
            for (const QString& page : pages)
                labels.push_back(load(QDir(folder).filePath(page)));
        }
    } else {
        problems.push_back("pdftoppm cannot render it at " + dpi.toStdString() + " dpi");
    }
    return labels;
}

// Runs one cell; every way it falls short is reported in one failure, with
// what the run did.
void check(const Symbol& symbol, const Cell& cell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string text = cell.text.empty() ? symbol.text : cell.text;
    const std::string reads = cell.reads.empty() ? (cell.text.empty() ? symbol.reads : cell.text) : cell.reads;
    const QString file = dir.filePath(QStringLiteral("out.") + QLatin1String(extension(cell.out)));
    std::vector<std::string> args{"--symbology", symbol.name, "--output", file.toStdString()};
    const bool batch = cell.out == Out::Label || cell.out == Out::Sheet;
    if (batch) {
        const std::string lines = dir.filePath(QStringLiteral("lines.txt")).toStdString();
        std::ofstream input(lines);
        for (int i = 0; i < cell.lines; ++i)
            input << text << '\n';
        input.close();
        args.insert(args.end(), {"--batch", lines});
    } else {
        args.insert(args.end(), {"--text", text});
    }
    args.insert(args.end(), cell.options.begin(), cell.options.end());

    const ProgramRun run = runProgram(args, dir.path());
    std::vector<std::string> problems;
    const long budget = batch && cell.lines > 1 ? kBatchBudgetKb : kSingleBudgetKb;
    if (run.signal != 0 && !run.killed)
        problems.push_back("crashed (signal " + std::to_string(run.signal) + ")");
    if (run.killed)
        problems.push_back(run.millis >= kTimeLimitMs ? "over the time limit" : "over the memory limit");
    else if (kMemoryBudgets && run.maxRssKb >= budget)
        problems.push_back("peak RSS over " + std::to_string(budget / 1024) + " MB");
    if (lineCount(run.err) > 3)
        problems.push_back("more than three lines on stderr");
    // A refused text is told in its one line, as the window's messages are.
    const bool textRefusal = run.status == 1 && lineCount(run.err) == 1 && !QFile::exists(file);
    if (!onlyOwnLines(run.err) && !textRefusal)
        problems.push_back("stderr has lines that are not the program's");

    if (run.signal == 0 && !run.killed) {
        if (run.status != 0) {
            if (cell.expect == Expect::Writes)
                problems.push_back("refused a symbol that fits and scans");
            if (run.status != 1 && run.status != 2)
                problems.push_back("exit status " + std::to_string(run.status));
            if (QFile::exists(file))
                problems.push_back("a refused run left its file");
        } else if (!QFile::exists(file)) {
            problems.push_back("exit 0 but no file");
        } else {
            if (cell.expect == Expect::Refuses)
                problems.push_back("written, not refused");
            const std::vector<QImage> labels = scannedLabels(cell, file, dir.path(), problems);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const std::string which = labels.size() > 1 ? "label " + std::to_string(i + 1) + " " : "";
                Decoded decoded = decode(labels[i], symbol.format, cell.addedQuiet);
                // libzxing 1.4 finds no Data Matrix of one-pixel modules:
                // at twice the size, as the reader check reads it.
                if (!decoded.ok && symbol.format == Format::DataMatrix && !labels[i].isNull())
                    decoded = decode(labels[i].scaled(labels[i].size() * 2), symbol.format, cell.addedQuiet);
                if (labels[i].isNull())
                    problems.push_back(which + "cannot be loaded");
                else if (!decoded.ok)
                    problems.push_back(which + "does not decode (" + std::to_string(labels[i].width()) + " x " +
                                       std::to_string(labels[i].height()) + " px)");
                else if ((symbol.format == Format::DataMatrix ? decoded.bytes : decoded.text) != reads)
                    problems.push_back(which + "reads '" + decoded.text.substr(0, 60) + "'");
            }
        }
    }
    if (problems.empty())
        return;
    std::string all;
    for (const std::string& p : problems)
        all += (all.empty() ? "" : "; ") + p;
    std::string err = run.err.substr(0, run.err.find('\n'));
    ADD_FAILURE() << "CELL " << describe(symbol, cell) << ": " << all << " [status " << run.status << ", signal "
                  << run.signal << ", " << run.millis << " ms, peak RSS " << run.maxRssKb / 1024
                  << " MB, stderr " << lineCount(run.err) << " lines: " << err.substr(0, 200) << "]";
}

// The extremes every symbology meets in every output. Modules past the
// symbology's table are kept within it; --allow-undersize lifts the
// minimum. Pictures: one pixel a module (--module 0.05 at 72 dpi, undersize
// allowed), the largest module at the largest resolution (past any
// picture's size for Code 128 and Code 39, whose module may be 5 mm; the
// GS1 symbologies' stop at 0.66 or 1.016 mm), the largest module at 72 dpi,
// 50 pixels a module, the tallest bars with the widest quiet zones.
// Vectors: checked at their --dpi, so 0.05 mm undersize at 300 dpi (0.6
// dots) cannot be written, 0.05 mm at 2400 dpi (4.7 dots) and 5 mm at 72
// dpi can. Label pages: normal labels, a label nothing fits, the largest
// label at a fine printer's resolution.
std::vector<Cell> picturesCells(const Symbol& symbol)
{
    // The window's pictures have no quiet zone of their own.
    const int windowQuiet = symbol.windowStyle ? 20 : 0;
    std::vector<Cell> cells;
    for (const Out out : {Out::Png, Out::Jpg}) {
        // JPEG's blur at one pixel a module may fail the read-back: a refusal is fine then.
        const Expect onePixel = out == Out::Png ? Expect::Writes : Expect::Either;
        cells.push_back({out, {}, Expect::Writes, 0, 1, windowQuiet});
        cells.push_back({out, {"--module", "0.05", "--dpi", "72", "--allow-undersize"}, onePixel});
        cells.push_back({out, {"--module", "0.05", "--dpi", "72"}, Expect::Writes});
        cells.push_back({out, {"--module", "5", "--dpi", "2400"}, symbol.windowStyle && symbol.format != Format::UpcA &&
                                                                          symbol.format != Format::UpcE
                                                                      ? Expect::Refuses
                                                                      : Expect::Either});
        cells.push_back({out, {"--module", "5", "--dpi", "72"}, Expect::Writes});
        // No quiet zone: ITF-14's bearer frame then touches its first bar,
        // which no reader takes, so a refusal is fine; the others get the
        // white a label's margin gives them.
        cells.push_back({out, {"--scale", "1", "--quiet-zone", "0", "--height", "1"}, Expect::Either, 0, 1, 20});
    }
    cells.push_back({Out::Png, {"--scale", "50"}, Expect::Writes});
    cells.push_back({Out::Png, {"--module", "0.33", "--height", "1000", "--quiet-zone", "100"}, Expect::Writes});
    return cells;
}

std::vector<Cell> vectorCells(const Symbol&)
{
    std::vector<Cell> cells;
    for (const Out out : {Out::Svg, Out::Pdf}) {
        cells.push_back({out, {}, Expect::Writes, 300});
        cells.push_back({out, {"--module", "0.05", "--allow-undersize"}, Expect::Refuses, 300});
        cells.push_back({out, {"--module", "0.05"}, Expect::Writes, 300});
        cells.push_back({out, {"--dpi", "72"}, Expect::Either, 72}); // 0.94 dots a module
        // Read at 300 dpi: libzxing misses ITF-14 at 12 pixels a module and more.
        cells.push_back({out, {"--module", "0.05", "--dpi", "2400"}, Expect::Writes, 300});
        // EAN/UPC's largest module is 1.9 dots at 72 dpi: read as drawn there it may not scan.
        cells.push_back({out, {"--module", "5", "--dpi", "72"}, Expect::Either, 72});
        cells.push_back({out, {"--module", "0.33", "--height", "1000", "--quiet-zone", "100"}, Expect::Writes, 300});
    }
    return cells;
}

std::vector<Cell> labelCells(const Symbol& symbol)
{
    // GS1-128's 0.495 mm minimum makes this one 140 mm long, ITF-14 77 mm.
    const bool logistics = std::string_view(symbol.name) == "gs1-128" || std::string_view(symbol.name) == "itf14";
    const char* label = logistics ? "200x50" : "100x50";
    const char* sheet = logistics ? "a4:1x6" : "a4:3x8";
    return {
        {Out::Label, {"--label", label}, Expect::Writes, 300, 3},
        {Out::Label, {"--label", "1x1"}, Expect::Refuses, 300},
        // The symbol grows to fill the label up to its largest module: 100
        // dpi gives it 2 to 19 dots a module, so the check is faithful
        // (libzxing 1.4 misses ITF-14 at 16 dots a module and more; ZBar
        // reads it).
        {Out::Label, {"--label", "1000x1000", "--dpi", "1200"}, Expect::Either, 100},
        // At 72 dpi the module is one or two dots: read on the printer's own grid.
        {Out::Label, {"--label", "1000x1000", "--dpi", "72"}, Expect::Either, 72},
        {Out::Sheet, {"--sheet", sheet}, Expect::Writes, 300, 3},
        {Out::Sheet, {"--sheet", "a4:50x50"}, Expect::Refuses, 300},
        {Out::Sheet, {"--sheet", "letter:1x1", "--dpi", "2400"}, Expect::Either, 100},
    };
}

// A matrix symbol has no bar height: its cells go without --height.
std::vector<Cell> forSymbol(const Symbol& symbol, std::vector<Cell> cells)
{
    if (symbol.format != Format::QrCode && symbol.format != Format::DataMatrix)
        return cells;
    for (Cell& cell : cells) {
        const auto height = std::find(cell.options.begin(), cell.options.end(), "--height");
        if (height != cell.options.end())
            cell.options.erase(height, height + 2);
    }
    return cells;
}

void PrintTo(const Symbol& symbol, std::ostream* os)
{
    *os << symbol.name;
}

class OutputMatrix : public ::testing::TestWithParam<Symbol>
{
};

TEST_P(OutputMatrix, Pictures)
{
    for (const Cell& cell : forSymbol(GetParam(), picturesCells(GetParam())))
        check(GetParam(), cell);
}

TEST_P(OutputMatrix, Vectors)
{
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "rsvg-convert and pdftoppm are needed (scripts/deps.sh test installs them)";
    for (const Cell& cell : forSymbol(GetParam(), vectorCells(GetParam())))
        check(GetParam(), cell);
}

TEST_P(OutputMatrix, LabelPages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is needed (scripts/deps.sh test installs it)";
    for (const Cell& cell : labelCells(GetParam()))
        check(GetParam(), cell);
}

INSTANTIATE_TEST_SUITE_P(Symbologies, OutputMatrix, ::testing::ValuesIn(kSymbols),
                         [](const ::testing::TestParamInfo<Symbol>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

std::string repeated(const std::string& unit, std::size_t length)
{
    std::string s;
    while (s.size() < length)
        s += unit;
    s.resize(length);
    return s;
}

const Symbol& symbolNamed(const std::string& name)
{
    for (const Symbol& s : kSymbols)
        if (name == s.name)
            return s;
    throw std::invalid_argument(name);
}

// The longest texts each symbology takes, at the sizes where they meet the
// limits: Code 128 in code set B is 11 modules a character and 35 more
// (start, check, stop), so 2,975 characters are 32,760 pixels at one a
// module; Code 39 at label grade is 16 modules a character (wide 2.5 drawn
// as 3 pixels), 1,983 characters and the quiet zones 31,779 pixels.
struct LongCell
{
    const char* symbology;
    Cell cell;
};

// code128-auto's Latin-1: U+0080 to U+00FF in turn, n characters, as UTF-8.
std::string latin1(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned c = 0x80 + i % 128;
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::vector<LongCell> longCells(const std::string& symbology)
{
    const std::string code128 = repeated("Larkspan-", 2975);
    const std::string code39 = repeated("CODE 39-", 1983);
    const std::string gs1 = "(01)09501101530003(11)260101(13)260101(15)260101(17)260101";
    const std::string gs1Reads = "0109501101530003" "11260101" "13260101" "15260101" "17260101";
    const std::string digits = repeated("0123456789", 600);
    const std::string mixed = repeated("Mixed Text 12345678 ok-", 400);
    // All Latin-1, latched (2 symbol characters), one each, and two changes of
    // set every 128 (U+0080 to U+009F in A, U+00E0 up in B): 399 characters
    // are 407 symbol characters, 18,128 x 2,749 pixels at 4 a module (0.33 mm
    // at 300 dpi), under 50 megapixels; 400 are 50.08. Drawn as vectors,
    // 1,372 are 5,079 mm wide, 1,373 over the 5,080 mm page.
    const std::string latinPicture = latin1(399);
    const std::string latinVector = latin1(1372);
    // A page of 1 mm modules, 72 dpi (2.8 dots a module): 450 characters are
    // 5,005 mm, under the 5,080 mm (200 inch) page; 470 are 5,225 mm.
    const std::string underPage = repeated("Larkspan-", 450);
    const std::string overPage = repeated("Larkspan-", 470);
    // QR Code's version 40: 7,089 digits at level L, 3,057 at H, 2,953 bytes
    // at L; one more is refused. At 0.5 mm and 300 dpi, 185 modules are
    // 1,110 pixels; at its largest module, 5 mm at 72 dpi (14 pixels), 2,590;
    // at its smallest, 0.19 mm (3 dots at 300 dpi), 555.
    const std::string qrDigits = repeated("0123456789", 7089);
    const std::string qrDigitsH = repeated("0123456789", 3057);
    const std::string qrBytes = repeated("larkspan.", 2953);
    // Data Matrix's largest, 144x144: 3,116 digits in 1,558 codewords, 1,556
    // Latin-1 letters in Base 256; at 0.5 mm 146 modules are 876 pixels.
    const std::string dmDigits = repeated("3141592653", 3116);
    // Within ISO 8859-1 a Data Matrix carries no ECI (the standard's default)
    // and libzxing 1.4 guesses another character set for so many such
    // bytes: Data Matrix is compared by its bytes.
    std::string dmLatin;
    for (int i = 0; i < 1556; ++i)
        dmLatin += "\xc3\xa9";
    const std::string dmLatinBytes(1556, '\xe9');
    const std::vector<LongCell> all{
        {"code128", {Out::Png, {}, Expect::Writes, 0, 1, 20, code128}},
        {"code128", {Out::Jpg, {}, Expect::Either, 0, 1, 20, code128}},
        {"code128", {Out::Png, {"--scale", "1", "--quiet-zone", "0", "--height", "10"}, Expect::Writes, 0, 1, 20, code128}},
        {"code128", {Out::Png, {"--scale", "1", "--height", "10"}, Expect::Refuses, 0, 1, 0, code128}}, // 32,780 px
        {"code128", {Out::Png, {"--module", "0.33"}, Expect::Refuses, 0, 1, 0, code128}},
        {"code128", {Out::Jpg, {"--module", "0.33"}, Expect::Refuses, 0, 1, 0, code128}},
        {"code128", {Out::Svg, {}, Expect::Refuses, 300, 1, 0, code128}},
        {"code128", {Out::Pdf, {}, Expect::Refuses, 300, 1, 0, code128}},
        {"code128", {Out::Label, {"--label", "1000x100"}, Expect::Refuses, 300, 1, 0, code128}},
        {"code128", {Out::Pdf, {"--module", "1", "--dpi", "72", "--height", "20"}, Expect::Writes, 72, 1, 0, underPage}},
        {"code128", {Out::Svg, {"--module", "1", "--dpi", "72", "--height", "20"}, Expect::Writes, 72, 1, 0, underPage}},
        {"code128", {Out::Pdf, {"--module", "1", "--dpi", "72", "--height", "20"}, Expect::Refuses, 72, 1, 0, overPage}},
        {"code128", {Out::Svg, {"--module", "1", "--dpi", "72", "--height", "20"}, Expect::Refuses, 72, 1, 0, overPage}},
        {"code39", {Out::Png, {}, Expect::Writes, 0, 1, 20, code39}},
        {"code39", {Out::Jpg, {}, Expect::Either, 0, 1, 20, code39}},
        {"code39", {Out::Png, {"--scale", "1", "--height", "10"}, Expect::Writes, 0, 1, 0, code39}},
        {"code39", {Out::Png, {"--module", "0.33"}, Expect::Refuses, 0, 1, 0, code39}},
        {"code39", {Out::Svg, {}, Expect::Refuses, 300, 1, 0, code39}},
        {"code39", {Out::Pdf, {}, Expect::Refuses, 300, 1, 0, code39}},
        {"gs1-128", {Out::Png, {}, Expect::Writes, 0, 1, 0, gs1, gs1Reads}},
        {"gs1-128", {Out::Jpg, {}, Expect::Writes, 0, 1, 0, gs1, gs1Reads}},
        {"gs1-128", {Out::Svg, {}, Expect::Writes, 300, 1, 0, gs1, gs1Reads}},
        {"gs1-128", {Out::Pdf, {}, Expect::Writes, 300, 1, 0, gs1, gs1Reads}},
        {"gs1-128", {Out::Label, {"--label", "200x100"}, Expect::Writes, 300, 2, 0, gs1, gs1Reads}},
        {"gs1-128", {Out::Png, {"--scale", "50"}, Expect::Writes, 0, 1, 0, gs1, gs1Reads}}, // 16,500 px wide, ~58 MP
        {"code128-auto", {Out::Png, {}, Expect::Writes, 0, 1, 0, digits}},
        {"code128-auto", {Out::Svg, {}, Expect::Writes, 300, 1, 0, digits}},
        {"code128-auto", {Out::Png, {}, Expect::Writes, 0, 1, 0, mixed}},
        {"code128-auto", {Out::Jpg, {}, Expect::Writes, 0, 1, 0, mixed}},
        {"code128-auto", {Out::Pdf, {}, Expect::Either, 300, 1, 0, mixed}},
        {"code128-auto", {Out::Png, {}, Expect::Refuses, 0, 1, 0, code128}},
        {"code128-auto", {Out::Png, {}, Expect::Writes, 0, 1, 0, latinPicture}},
        {"code128-auto", {Out::Jpg, {}, Expect::Writes, 0, 1, 0, latinPicture}},
        {"code128-auto", {Out::Png, {}, Expect::Refuses, 0, 1, 0, latin1(400)}},
        {"code128-auto", {Out::Svg, {}, Expect::Writes, 150, 1, 0, latinVector}},
        {"code128-auto", {Out::Pdf, {}, Expect::Writes, 150, 1, 0, latinVector}},
        {"code128-auto", {Out::Svg, {}, Expect::Refuses, 150, 1, 0, latin1(1373)}},
        {"code128-auto", {Out::Pdf, {}, Expect::Refuses, 150, 1, 0, latin1(1373)}},
        {"qr", {Out::Png, {"--ecc", "L"}, Expect::Writes, 0, 1, 0, qrDigits}},
        {"qr", {Out::Jpg, {"--ecc", "L"}, Expect::Writes, 0, 1, 0, qrDigits}},
        {"qr", {Out::Svg, {"--ecc", "L"}, Expect::Writes, 300, 1, 0, qrDigits}},
        {"qr", {Out::Pdf, {"--ecc", "L"}, Expect::Writes, 300, 1, 0, qrDigits}},
        {"qr", {Out::Label, {"--ecc", "L", "--label", "120x120"}, Expect::Writes, 300, 2, 0, qrDigits}},
        {"qr", {Out::Png, {"--ecc", "L"}, Expect::Refuses, 0, 1, 0, qrDigits + "0"}},
        {"qr",
         {Out::Png, {"--ecc", "H", "--module", "5", "--dpi", "72"}, Expect::Writes, 0, 1, 0, qrDigitsH}},
        {"qr", {Out::Png, {"--ecc", "H"}, Expect::Refuses, 0, 1, 0, qrDigitsH + "0"}},
        {"qr", {Out::Png, {"--ecc", "L", "--module", "0.19"}, Expect::Writes, 0, 1, 0, qrBytes}},
        {"qr", {Out::Svg, {"--ecc", "L", "--module", "0.19"}, Expect::Either, 300, 1, 0, qrBytes}},
        {"qr", {Out::Pdf, {"--ecc", "L", "--module", "5", "--dpi", "72"}, Expect::Writes, 72, 1, 0, qrBytes}},
        {"qr", {Out::Png, {"--ecc", "L"}, Expect::Refuses, 0, 1, 0, qrBytes + "l"}},
        {"datamatrix", {Out::Png, {}, Expect::Writes, 0, 1, 0, dmDigits}},
        {"datamatrix", {Out::Jpg, {}, Expect::Writes, 0, 1, 0, dmDigits}},
        {"datamatrix", {Out::Svg, {}, Expect::Writes, 300, 1, 0, dmDigits}},
        {"datamatrix", {Out::Pdf, {"--module", "5", "--dpi", "72"}, Expect::Writes, 72, 1, 0, dmDigits}},
        {"datamatrix", {Out::Label, {"--label", "100x100"}, Expect::Writes, 300, 2, 0, dmDigits}},
        {"datamatrix", {Out::Png, {"--module", "0.19"}, Expect::Writes, 0, 1, 0, dmLatin, dmLatinBytes}},
        {"datamatrix", {Out::Png, {}, Expect::Refuses, 0, 1, 0, dmDigits + "00"}},
        {"datamatrix", {Out::Png, {}, Expect::Refuses, 0, 1, 0, dmLatin + "\xc3\xa9"}},
    };
    std::vector<LongCell> cells;
    std::copy_if(all.begin(), all.end(), std::back_inserter(cells),
                 [&](const LongCell& c) { return symbology == c.symbology; });
    return cells;
}

void checkLongest(const std::string& symbology)
{
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "rsvg-convert and pdftoppm are needed (scripts/deps.sh test installs them)";
    for (const LongCell& c : longCells(symbology))
        check(symbolNamed(c.symbology), c.cell);
}

TEST(OutputMatrixLongest, Code128) { checkLongest("code128"); }
TEST(OutputMatrixLongest, Code39) { checkLongest("code39"); }
TEST(OutputMatrixLongest, Gs1_128) { checkLongest("gs1-128"); }
TEST(OutputMatrixLongest, Code128Auto) { checkLongest("code128-auto"); }
TEST(OutputMatrixLongest, QrCodeVersion40) { checkLongest("qr"); }
TEST(OutputMatrixLongest, DataMatrix144x144) { checkLongest("datamatrix"); }

} // namespace
} // namespace larkspan::test
