// Prints one line per label-grade output of a fixed set of larkspan-cli runs
// with a SHA-1 of what a user gets: the bytes of PNG, JPEG, SVG and PDF files,
// and for PDF also each page's size (pdfinfo) and pixels (pdftoppm at 150
// dpi), so a change in the bytes can be told from one in the picture.
// bench/label-digest.txt holds the committed lines; a test compares. The
// texts reach every row of the encoders' tables (EAN parity by first digit,
// UPC-E parity by check digit, code sets, SHIFT, FNC4, FNC1 separators, the
// GS1 length limit, QR Code's levels and contents); the options reach every
// size, caption and page setting.
#include "cli/CliRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QHashFunctions>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

QString folder;

std::string sha1(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().toStdString();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Control characters written out, so that the digest file stays plain text.
std::string shown(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string joined(const Arguments& arguments)
{
    std::string line;
    for (const std::string& a : arguments)
        line += (line.empty() ? "" : " ") + (a.find(' ') != std::string::npos || a.empty() ? "[" + a + "]" : a);
    return shown(line);
}

// Runs larkspan-cli in this process; its exit status and what it said, in one line.
std::string run(const Arguments& arguments)
{
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = larkspan::cli::main(views, -1, out, err, {}, folder.toStdString());
    // The same words every run: not the temporary folder, not the time taken.
    QString said = QString::fromStdString(err.str()).trimmed();
    said.replace(folder, QStringLiteral("TMP"));
    // The rate follows the time when a run takes a tenth of a second or more.
    said.replace(QRegularExpression(QStringLiteral(" in [0-9.]+ s( \\([0-9]+/s\\))?$")),
                 QStringLiteral(" in N s"));
    said.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return "exit " + std::to_string(status) + (said.isEmpty() ? "" : ": " + said.toStdString());
}

QString tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("(%1 failed)").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's size as pdfinfo gives it and its pixels as pdftoppm renders them.
void printPages(const QString& pdf)
{
    const QString info = tool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                          QStringLiteral("-l"), QStringLiteral("1000"), pdf});
    QStringList sizes;
    const QRegularExpression pageSize(QStringLiteral("^Page +\\d+ size: *(.*)$"),
                                      QRegularExpression::MultilineOption);
    for (auto match = pageSize.globalMatch(info); match.hasNext();)
        sizes.append(match.next().captured(1).trimmed());
    QDir pages(folder + QStringLiteral("/pages"));
    pages.removeRecursively();
    pages.mkpath(QStringLiteral("."));
    tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), pdf,
                                      pages.filePath(QStringLiteral("page"))});
    // Numbered with as many digits as the last page's number: name order is page order.
    const QStringList rendered = pages.entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < std::max(sizes.size(), rendered.size()); ++i) {
        std::cout << "  page " << i + 1 << ": " << (i < sizes.size() ? sizes[i].toStdString() : "no size");
        if (i < rendered.size()) {
            const QByteArray pgm = contents(pages.filePath(rendered[i]));
            QList<QByteArray> header = pgm.left(32).split('\n');
            std::cout << ", " << (header.size() > 1 ? header[1].replace(' ', 'x').toStdString() : "?")
                      << " px at 150 dpi " << sha1(pgm);
        } else {
            std::cout << ", not rendered";
        }
        std::cout << '\n';
    }
}

// One output file: its kind, size where the file says it, and digest.
void printFile(const QString& path)
{
    const QByteArray bytes = contents(path);
    if (path.endsWith(QLatin1String(".svg"))) {
        const QRegularExpression size(QStringLiteral("<svg [^>]*width=\"([^\"]*)\" height=\"([^\"]*)\""));
        const auto match = size.match(QString::fromUtf8(bytes));
        std::cout << "  svg " << match.captured(1).toStdString() << " x " << match.captured(2).toStdString() << ' '
                  << sha1(bytes) << '\n';
    } else if (path.endsWith(QLatin1String(".pdf"))) {
        std::cout << "  pdf " << bytes.size() << " bytes " << sha1(bytes) << '\n';
        printPages(path);
    } else {
        const QSize size = QImageReader(path).size();
        std::cout << "  " << QFileInfo(path).suffix().toStdString() << ' ' << size.width() << 'x' << size.height()
                  << ' ' << sha1(bytes) << '\n';
    }
}

// One symbol: larkspan-cli --symbology S --text T --output out.EXT OPTIONS.
void single(const std::string& symbology, const std::string& text, const std::string& extension,
            const Arguments& options = {})
{
    const QString path = folder + QStringLiteral("/out.") + QString::fromStdString(extension);
    QFile::remove(path);
    Arguments arguments{"--symbology", symbology, "--text", text, "--output", path.toStdString()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::cout << symbology << " [" << shown(text) << "] ." << extension << (options.empty() ? "" : " ")
              << joined(options) << " -> " << run(arguments) << '\n';
    if (QFile::exists(path))
        printFile(path);
}

// Label pages: the lines as a batch into one PDF.
void pages(const std::string& symbology, const std::vector<std::string>& lines, const Arguments& options)
{
    const QString list = folder + QStringLiteral("/lines.txt");
    const QString path = folder + QStringLiteral("/labels.pdf");
    QFile::remove(path);
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    QFile file(list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        std::cout << "cannot write " << list.toStdString() << '\n';
    file.close();
    Arguments arguments{"--batch", list.toStdString(), "--symbology", symbology, "--output", path.toStdString()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::cout << symbology << ' ' << lines.size() << " lines (" << shown(lines.front()) << " ... "
              << shown(lines.back()) << ") " << joined(options) << " -> " << run(arguments) << '\n';
    if (QFile::exists(path))
        printFile(path);
}

// Every output a symbol has: whole pixels a module, a module in mm at a
// resolution, heights in mm, quiet zones, JPEG, SVG and a PDF page.
void everyOutput(const std::string& symbology, const std::string& text, const char* narrowQuiet = "3",
                 const char* otherQuiet = "4")
{
    for (const char* scale : {"1", "2", "4"})
        single(symbology, text, "png", {"--scale", scale});
    single(symbology, text, "png", {"--module", "0.33", "--dpi", "300"});
    single(symbology, text, "png", {"--scale", "2", "--height", "12"});
    single(symbology, text, "png", {"--module", "0.25", "--dpi", "600", "--height", "7.5", "--quiet-zone", narrowQuiet});
    single(symbology, text, "jpg", {"--scale", "2"});
    single(symbology, text, "jpg", {"--module", "0.2", "--dpi", "600", "--quality", "95"});
    single(symbology, text, "svg");
    single(symbology, text, "svg", {"--module", "0.5", "--height", "20", "--quiet-zone", otherQuiet});
    single(symbology, text, "pdf");
    single(symbology, text, "pdf", {"--module", "0.4", "--height", "10", "--quiet-zone", "12"});
}

// The texts that reach each table row, at two pixels a module.
void sweep(const std::string& symbology, const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        single(symbology, text, "png", {"--scale", "2"});
}

// Every symbology over texts that reach each row of its tables.
void digestSymbols()
{
    // EAN-13: the first digit picks the parity of the left half, one row each.
    std::vector<std::string> ean13;
    for (char first = '0'; first <= '9'; ++first)
        ean13.push_back(first + std::string("23456789012"));
    ean13.insert(ean13.end(), {"5901234123457", "5901234123458"}); // check digit given, right and wrong
    sweep("ean13", ean13);
    sweep("ean8", {"9638507", "96385074", "1234567", "5512345", "96385075"});
    sweep("upca", {"036000291452", "123456789012", "712345678904", "510000123451", "890123456781",
                   "042100005264", "987654321098"});
    // UPC-E: parity by check digit 0 to 9, and each expansion of the last digit.
    sweep("upce",
          {"111117", "567890", "999999", "120003", "100005", "123456", "123459", "654321", "125004", "000100"});
    sweep("itf14", {"1540014128876", "15400141288763", "00012345678905", "9876543210921"});
    // Fixed-length AIs only; a variable one in the middle (FNC1 after it),
    // last, and two of them; exactly 48 data characters with and without a
    // separator counted, and 49.
    sweep("gs1-128",
          {"(01)09501101530003(17)261231", "(01)09501101530003(10)AB-12(17)261231", "(01)09501101530003(10)ABC",
           "(10)LOT7(21)SN123(37)24", "(00)395011015300000011(3103)001250",
           "(01)09501101530003(11)260101(13)260101(15)260101(17)260101",
           "(10)ABCDE(01)09501101530003(11)260101(13)260101(15)260101",
           "(01)09501101530003(11)260101(13)260101(15)260101(10)ABCDEFG",
           "(10)ABCDEF(01)09501101530003(11)260101(13)260101(15)260101"});
    // Code sets C, B and A; SHIFT from B to A and from A to B; Latin-1 with
    // FNC4 in B and in A, before C, and latched; the escapes: FNC4 in B and
    // in A, FNC1 first, a backslash.
    sweep("code128-auto",
          {"1234567890", "abcdef", "ABC\x01\x02", "abc\x01xyz", "\x01\x02" "a\x03\x04", "12ab34\x05" "56",
           "ab\xC2\xBC" "cd", "ab\xC2\xBC" "12345678", "\x01\x02\xC2\xBC\x03", "\xC2\xB9" "0109501101530003",
           "\xC3\x80\xC3\x89\xC3\x8E\xC3\x95\xC3\x9C", "ab\\F4cd", "\x01\x02\\F4\x03", "\\F10109501101530003",
           "C:\\\\x"});
    sweep("code39", {"HELLO 123", "code39-$/+%", "A.B C"});
    // Code 128 in every caption position and style.
    for (const char* caption : {"none", "bottom", "top"})
        for (const char* style : {"regular", "bold", "italic", "bolditalic", "underline"})
            single("code128", "Coca Cola 12pk $6.99", "png", {"--scale", "2", "--caption", caption, "--style", style});
    single("code128", "Coca Cola 12pk $6.99", "svg", {"--caption", "top", "--style", "bolditalic"});
    single("code128", "Coca Cola 12pk $6.99", "pdf", {"--caption", "top", "--style", "underline"});
    single("code128-auto", "Auto 0123456789", "png", {"--scale", "2", "--caption", "top", "--style", "bold"});
}

// Each symbology into every output.
void digestEveryOutput()
{
    everyOutput("code128", "Label-128");
    everyOutput("code39", "LABEL 39");
    everyOutput("upca", "036000291452");
    everyOutput("upce", "123456");
    everyOutput("ean13", "5901234123457");
    everyOutput("ean8", "96385074");
    // ITF-14 is read only with quiet zones of 10 modules or more.
    everyOutput("itf14", "15400141288763", "10", "12");
    everyOutput("gs1-128", "(01)09501101530003(10)AB-12(17)261231");
    everyOutput("code128-auto", "ab\xC2\xBC" "cd12345678");
}

void digestLabelPages()
{
    // Label pages: a roll, and sheets of several rows and columns with
    // margins and gaps over more than one page; a refused line takes no cell.
    pages("code128", {"LARK-0001", "LARK-0002", "Span 42"}, {"--label", "50x25"});
    pages("upca", {"036000291452", "123456789012"}, {"--label", "60x40", "--dpi", "203", "--height", "15"});
    std::vector<std::string> sheet;
    for (int i = 0; i < 26; ++i)
        sheet.push_back(std::to_string(400638133393 + 7 * i));
    sheet[5] = "4006381333932"; // a wrong check digit: refused, the next line takes its cell
    pages("ean13", sheet, {"--sheet", "letter:3x8", "--gap", "2,1"});
    pages("gs1-128",
          {"(01)09501101530003(10)A1", "(01)09501101530003(10)A2", "(01)09501101530003(10)A3",
           "(01)09501101530003(10)A4", "(01)09501101530003(10)A5", "(01)09501101530003(10)A6",
           "(01)09501101530003(10)A7", "(01)09501101530003(10)A8"},
          {"--sheet", "a4:2x3", "--margins", "12,8", "--gap", "3,2"});
    pages("itf14", {"1540014128876", "00012345678905", "9876543210921", "1234567890123", "5012345678900"},
          {"--sheet", "a4:2x3", "--margins", "12,8", "--gap", "3,2", "--quiet-zone", "10"});
    pages("code128-auto", {"AUTO1234", "auto\x01" "5678", "ab\xC2\xBC" "cd"},
          {"--label", "70x30", "--caption", "top", "--style", "italic"});
}

// QR Code: each kind of content (text, UTF-8 under an ECI, GS1 element
// strings, a Digital Link), every level, a fixed version, the text under
// and over it, turned, into every output and label pages; and refusals.
void digestMatrix()
{
    const std::string link = "https://example.com/p/12345";
    for (const char* scale : {"1", "2"})
        single("qr", link, "png", {"--scale", scale});
    single("qr", link, "png");
    single("qr", link, "jpg", {"--quality", "90"});
    single("qr", link, "svg");
    single("qr", link, "pdf");
    single("qr", link, "svg", {"--caption", "bottom", "--quiet-zone", "2"});
    single("qr", link, "png", {"--caption", "top", "--style", "bold", "--rotate", "90", "--scale", "3"});
    single("qr", link, "pdf", {"--caption", "bottom", "--rotate", "270", "--module", "0.25"});
    single("qr", "Gr\xc3\xbc\xc3\x9f" "e \xce\xb1\xce\xb2\xce\xb3", "png",
           {"--scale", "2", "--caption", "bottom"});
    for (const char* level : {"L", "M", "Q", "H"})
        single("qr", "01234567", "png", {"--scale", "1", "--ecc", level});
    single("qr", "01234567", "png", {"--scale", "1", "--qr-version", "10"});
    single("qr", "01234567890123456789", "png", {"--ecc", "H", "--qr-version", "1"});
    const std::string gs1 = "(01)09501101530003(10)AB-12(17)261231";
    single("gs1-qr", gs1, "png");
    single("gs1-qr", gs1, "svg", {"--caption", "bottom"});
    single("gs1-qr", gs1, "pdf", {"--caption", "bottom"});
    single("gs1-qr", "(01)09501101530004", "png");
    const std::string elements = "(01)09506000134352(10)ABC(3103)000195";
    single("qr", elements, "png", {"--digital-link", "--caption", "bottom"});
    single("qr", elements, "svg", {"--digital-link", "--dl-domain", "https://example.com/p"});
    pages("qr", {"https://a.example/1", "https://a.example/2", "LARK-3"}, {"--label", "30x30"});
    pages("gs1-qr", {"(01)09501101530003(21)S1", "(01)09501101530003(21)S2", "(01)09501101530003(21)S3"},
          {"--sheet", "a4:3x8", "--caption", "bottom", "--gap", "2,1"});
}

// Data Matrix: text, digits, Latin-1 and UTF-8, each shape and a fixed size,
// GS1 with its text, into every output and label pages; and refusals.
void digestDataMatrix()
{
    const std::string text = "LOT 4711 Larkspan";
    single("datamatrix", text, "png");
    single("datamatrix", text, "png", {"--scale", "1"});
    single("datamatrix", text, "jpg", {"--scale", "3"});
    single("datamatrix", text, "svg");
    single("datamatrix", text, "pdf", {"--rotate", "90"});
    single("datamatrix", text, "png", {"--dm-shape", "rect", "--scale", "2"});
    single("datamatrix", "01234567890123456789012345", "png", {"--dm-shape", "any", "--scale", "2"});
    single("datamatrix", text, "png", {"--dm-size", "32x32", "--scale", "2", "--quiet-zone", "4"});
    single("datamatrix", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                         "e",
           "png", {"--scale", "2", "--caption", "bottom"});
    single("datamatrix", "\xce\xb1\xce\xb2\xce\xb3", "svg", {"--caption", "top"});
    single("datamatrix", "Larkspan labels", "png", {"--dm-size", "10x10"});
    const std::string gs1 = "(01)09501101530003(17)261231(10)AB-12";
    single("gs1-datamatrix", gs1, "png");
    single("gs1-datamatrix", gs1, "svg", {"--caption", "bottom"});
    single("gs1-datamatrix", gs1, "pdf", {"--caption", "bottom", "--dm-shape", "rect"});
    pages("gs1-datamatrix", {"(01)09501101530003(21)S1", "(01)09501101530003(21)S2"}, {"--label", "40x30"});
}

void silent(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with a fixed seed the same
    // labels give the same bytes on every run.
    QHashSeed::setDeterministicGlobalSeed();
    // As larkspan-cli runs.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qInstallMessageHandler(silent);
    QGuiApplication app(argc, argv);
    // Each run ends with a sync of the file system it wrote to: in memory
    // that costs nothing, on a busy disk it is most of the time.
    QTemporaryDir inMemory(QStringLiteral("/dev/shm/label_digest-XXXXXX"));
    QTemporaryDir onDisk;
    const QTemporaryDir& temporary = inMemory.isValid() ? inMemory : onDisk;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        std::cerr << "skipped: pdftoppm and pdfinfo are needed (scripts/deps.sh test installs poppler-utils)\n";
        return 77; // the test's skip status
    }
    if (!temporary.isValid()) {
        std::cerr << "label_digest: cannot make a temporary folder\n";
        return 1;
    }
    folder = temporary.path();

    digestSymbols();
    digestEveryOutput();
    digestLabelPages();
    digestMatrix();
    digestDataMatrix();
    return 0;
}
