#define ZX_USE_UTF8 1
#include "ScanCheck.h"

#include "core/MatrixPayload.h"
#include "symbology/Code128AutoText.h"
#include "symbology/Code128Encoding.h"
#include "symbology/CodePage1252.h"
#include "symbology/Gs1.h"
#include "symbology/Upc.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace larkspan {

namespace {

constexpr unsigned char kFnc1 = 185;
constexpr unsigned char kFnc2 = 178;
constexpr unsigned char kFnc3 = 179;
constexpr unsigned char kFnc4 = 188;
constexpr char kGroupSeparator = 29;

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool allDigits(const QString& text, qsizetype count)
{
    if (text.size() != count)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

IntendedContent code128Content(const QString& text)
{
    const std::string data = toWindows1252(text);
    IntendedContent out{{}, '0'};
    bool latched = false; // two FNC4 in a row: every data character + 128
    bool shifted = false; // one FNC4: the next data character flips
    int position = 1;     // of this character's first symbol after START
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        const int symbols = c == kCode128Dle ? 2 : 1; // SHIFT, then DLE in code set A
        if (c == kFnc1) {
            if (position == 1)
                out.identifierMode = '1';
            else if (position == 2 && i == 1 && isLetter(static_cast<unsigned char>(data[0])))
                out.identifierMode = '2';
            else
                out.bytes += kGroupSeparator;
        } else if (c == kFnc4) {
            if (i + 1 < data.size() && static_cast<unsigned char>(data[i + 1]) == kFnc4) {
                latched = !latched;
                ++i;
                ++position;
            } else {
                shifted = !shifted;
            }
        } else if (c != kFnc2 && c != kFnc3) {
            out.bytes += static_cast<char>(latched != shifted ? c + 128 : c);
            shifted = false;
        }
        position += symbols;
    }
    return out;
}

// What the reader reported, fit to show: Latin-1 bytes with control
// characters named.
QString shown(const std::string& bytes)
{
    static constexpr std::array<const char*, 32> kControlNames = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
        "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
    QString text;
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < kControlNames.size())
            text += QLatin1Char('<') + QLatin1String(kControlNames[c]) + QLatin1Char('>');
        else if (c == 127)
            text += QStringLiteral("<DEL>");
        else
            text += QChar(c);
    }
    return text;
}

QString formatName(ZXing::BarcodeFormat format)
{
    switch (format) {
    case ZXing::BarcodeFormat::Code128: return QStringLiteral("Code 128");
    case ZXing::BarcodeFormat::Code39: return QStringLiteral("Code 39");
    case ZXing::BarcodeFormat::UPCA: return QStringLiteral("UPC-A");
    case ZXing::BarcodeFormat::UPCE: return QStringLiteral("UPC-E");
    case ZXing::BarcodeFormat::EAN13: return QStringLiteral("EAN-13");
    case ZXing::BarcodeFormat::EAN8: return QStringLiteral("EAN-8");
    case ZXing::BarcodeFormat::ITF: return QStringLiteral("ITF");
    case ZXing::BarcodeFormat::QRCode: return QStringLiteral("QR Code");
    case ZXing::BarcodeFormat::DataMatrix: return QStringLiteral("Data Matrix");
    default: return QString::fromLatin1(ZXing::ToString(format));
    }
}

ZXing::BarcodeFormat formatOf(Symbology symbology)
{
    switch (symbology) {
    case Symbology::Code128: return ZXing::BarcodeFormat::Code128;
    case Symbology::Code39: return ZXing::BarcodeFormat::Code39;
    case Symbology::UpcA: return ZXing::BarcodeFormat::UPCA;
    case Symbology::UpcE: return ZXing::BarcodeFormat::UPCE;
    case Symbology::Ean13: return ZXing::BarcodeFormat::EAN13;
    case Symbology::Ean8: return ZXing::BarcodeFormat::EAN8;
    case Symbology::Itf14: return ZXing::BarcodeFormat::ITF;
    case Symbology::Gs1128:
    case Symbology::Code128Auto: return ZXing::BarcodeFormat::Code128;
    case Symbology::Qr:
    case Symbology::Gs1Qr: return ZXing::BarcodeFormat::QRCode;
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix: return ZXing::BarcodeFormat::DataMatrix;
    }
    return ZXing::BarcodeFormat::None;
}

// The picture's first height rows in grey levels, one byte a pixel. Done
// here rather than by QImage's conversions, which hand large pictures to
// Qt's thread pool: the check runs on a batch's drawing threads and stays on
// the thread it runs on.
std::vector<uchar> grayPixels(const QImage& image, int height)
{
    const int width = image.width();
    std::vector<uchar> gray(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        uchar* out = gray.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const uchar* line = image.constScanLine(y);
        switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: {
            const auto* rgb = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uchar>(qGray(rgb[x]));
            break;
        }
        case QImage::Format_Grayscale8:
            std::memcpy(out, line, static_cast<std::size_t>(width));
            break;
        case QImage::Format_Mono:
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uchar>(qGray(image.color((line[x >> 3] >> (7 - (x & 7))) & 1)));
            break;
        default:
            for (int x = 0; x < width; ++x)
                out[x] = static_cast<uchar>(qGray(image.pixel(x, y)));
            break;
        }
    }
    return gray;
}

// The narrowest dark or light run across the middle row, in pixels.
int narrowestRun(const uchar* gray, int width, int height)
{
    const uchar* row = gray + static_cast<std::size_t>(height / 2) * static_cast<std::size_t>(width);
    int narrowest = width;
    int run = 1;
    for (int x = 1; x < width; ++x) {
        if ((row[x] < 128) == (row[x - 1] < 128)) {
            ++run;
        } else {
            narrowest = std::min(narrowest, run);
            run = 1;
        }
    }
    return narrowest;
}

// The picture as a scanner sees a label: on white, with room around it. The
// window draws modules one pixel wide; the reader's binarizer judges each
// pixel against its neighbours, and a lone one-pixel bar between one-pixel
// spaces can fall under its threshold, so such pictures are read at twice
// their width (whole pixels: nothing is blurred).
struct Frame
{
    std::vector<uchar> pixels;
    int width = 0;
    int height = 0;
    bool twoLevel = false; // black and white only, as a symbol drawn on whole pixels
};

// Whether every row of the picture is the same: a scan band drawn from a
// layout is one line copied down, and a reader learns nothing more from the
// second row than from the first.
bool rowsAllAlike(const QImage& image)
{
    // The pixels alone: a row's padding is whatever memory held.
    const auto bytes = (static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.depth()) + 7) / 8;
    const uchar* first = image.constScanLine(0);
    for (int y = 1; y < image.height(); ++y) {
        if (std::memcmp(first, image.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

// The rows of grey pixels (width x height bytes) framed as above.
Frame framed(const uchar* gray, int width, int height)
{
    const int scale = narrowestRun(gray, width, height) <= 1 ? 2 : 1;
    // White on the left and right, where a reader looks for the quiet zone;
    // a reader scans rows, so rows of white above and below would only be
    // read for nothing.
    const int margin = 20 * scale;
    const int rowsAround = 2;
    Frame frame;
    frame.width = width * scale + 2 * margin;
    frame.height = height + 2 * rowsAround; // only the bars' widths need the scale
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 255);
    for (int y = 0; y < height; ++y) {
        const uchar* in = gray + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        uchar* out = frame.pixels.data() + static_cast<std::size_t>(y + rowsAround) * static_cast<std::size_t>(frame.width) +
                     margin;
        if (scale == 1) {
            std::memcpy(out, in, static_cast<std::size_t>(width));
            continue;
        }
        for (int x = 0; x < width * scale; ++x)
            out[x] = in[x / scale];
    }
    return frame;
}

ScanVerdict refused(QString reason)
{
    ScanVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

// Why a text cannot scan before anything is read: UPC-A's check digit.
std::optional<ScanVerdict> refusedUnread(Symbology symbology, const QString& text)
{
    if (symbology == Symbology::UpcA) {
        if (std::optional<QString> problem = upcACheckDigitProblem(text))
            return refused(std::move(*problem));
    }
    return std::nullopt;
}

// What the reader makes of frame, against what text in symbology must read
// as. oneLine: the frame's rows are one scan line.
ScanVerdict readFrame(const Frame& frame, bool oneLine, Symbology symbology, const QString& text)
{
    ScanVerdict verdict;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    // Rotation and downscaling stay off: this version of the reader asserts
    // when its downscaled pass meets a symbol the full-size pass found.
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(false);
    // One line is read as it is, by every reader and both ways; the rows of
    // a picture are read until two of them agree.
    if (oneLine)
        hints.setIsPure(true);
    const ZXing::ImageView view(frame.pixels.data(), frame.width, frame.height, ZXing::ImageFormat::Lum, frame.width);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return refused(QStringLiteral("no barcode found"));
    const std::string bytes(result.bytes().begin(), result.bytes().end());
    verdict.read = shown(bytes);
    verdict.format = formatName(result.format());
    const IntendedContent intended = intendedContent(symbology, text);
    const std::string identifier = result.symbologyIdentifier();
    const char mode = identifier.size() >= 3 ? identifier[2] : 0;
    // An EAN-13 starting with 0 is the UPC-A of its last 12 digits; readers
    // report it so.
    const bool upcInsideEan = symbology == Symbology::Ean13 && result.format() == ZXing::BarcodeFormat::UPCA &&
                              intended.bytes.size() == 13 && intended.bytes[0] == '0' &&
                              bytes == intended.bytes.substr(1);
    if (upcInsideEan) {
        verdict.scans = true;
    } else if (result.format() != formatOf(symbology)) {
        verdict.reason = QStringLiteral("reads as %1 (%2)").arg(verdict.read, verdict.format);
    } else if (bytes != intended.bytes || (intended.identifierMode != 0 && mode != intended.identifierMode)) {
        verdict.reason = QStringLiteral("reads as %1").arg(verdict.read);
        if (mode == '1')
            verdict.reason += QStringLiteral(" (GS1)");
    } else {
        verdict.scans = true;
        if (symbology == Symbology::Gs1128)
            verdict.read = text; // the same element strings, as people write them
    }
    return verdict;
}

// The text a matrix symbol read as, fit to show: control characters named,
// and no more than its first 60 characters (a symbol holds thousands).
QString shownText(const std::string& utf8)
{
    constexpr qsizetype kLongest = 60;
    const QString whole = QString::fromStdString(utf8);
    QString text;
    for (const QChar c : whole.left(kLongest)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            text += shown(std::string(1, static_cast<char>(c.unicode())));
        else
            text += c;
    }
    return whole.size() > kLongest ? text + QStringLiteral("...") : text;
}

// picture on white with room around it: a reader looks for the symbol on
// white. Modules of one pixel, which libzxing 1.4 does not find in a Data
// Matrix, are read at twice the size, whole pixels: nothing is blurred.
Frame matrixFrame(const QImage& picture)
{
    constexpr int kMargin = 8;
    const std::vector<uchar> gray = grayPixels(picture, picture.height());
    const int scale = narrowestRun(gray.data(), picture.width(), picture.height()) <= 1 ? 2 : 1;
    Frame frame;
    frame.width = picture.width() * scale + 2 * kMargin;
    frame.height = picture.height() * scale + 2 * kMargin;
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), 255);
    const auto width = static_cast<std::size_t>(picture.width());
    for (int y = 0; y < picture.height() * scale; ++y) {
        const uchar* in = gray.data() + static_cast<std::size_t>(y / scale) * width;
        const std::size_t row = static_cast<std::size_t>(y + kMargin) * static_cast<std::size_t>(frame.width);
        uchar* out = frame.pixels.data() + row + kMargin;
        if (scale == 1) {
            std::memcpy(out, in, width);
            continue;
        }
        for (std::size_t x = 0; x < width; ++x)
            out[2 * x] = out[2 * x + 1] = in[x];
    }
    frame.twoLevel = std::all_of(gray.begin(), gray.end(), [](uchar g) { return g == 0 || g == 255; });
    return frame;
}

// UTF-8 text as ISO 8859-1 bytes, when all of it is within ISO 8859-1.
std::optional<std::string> latin1Bytes(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes += static_cast<char>(c.unicode());
    }
    return bytes;
}

// The picture's symbol as libzxing reads a matrix symbol: pure (the picture
// is generated, every module where its grid puts it), then as a scanner
// would. A black and white picture needs no threshold judged from each
// pixel's neighbours (most of a pure read's time), only black from white.
ZXing::Result readMatrix(const Frame& frame, ZXing::BarcodeFormat format)
{
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryRotate(false);
    hints.setTryDownscale(false);
    hints.setIsPure(true);
    if (frame.twoLevel)
        hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    const ZXing::ImageView view(frame.pixels.data(), frame.width, frame.height, ZXing::ImageFormat::Lum,
                                frame.width);
    ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (result.isValid())
        return result;
    hints.setIsPure(false);
    hints.setTryHarder(true);
    hints.setBinarizer(ZXing::Binarizer::LocalAverage);
    return ZXing::ReadBarcode(view, hints);
}

} // namespace

ScanVerdict checkMatrixScan(const QImage& picture, const BarcodeRequest& request)
{
    const MatrixPayload payload = matrixPayload(request, gs1::Checking::SyntaxOnly);
    if (!payload.problem.isEmpty())
        return refused(payload.problem);
    if (picture.isNull() || picture.width() < 2 || picture.height() < 2)
        return refused(QStringLiteral("no barcode found"));
    const ZXing::Result result = readMatrix(matrixFrame(picture), formatOf(request.symbology));
    if (!result.isValid())
        return refused(QStringLiteral("no barcode found"));
    ScanVerdict verdict;
    verdict.format = formatName(result.format());
    const std::string bytes(result.bytes().begin(), result.bytes().end());
    const std::string identifier = result.symbologyIdentifier();
    // FNC1 first: ]Q3 (]Q4 with an ECI), ]d2 (]d5).
    const bool gs1 = identifier == "]Q3" || identifier == "]Q4" || identifier == "]d2" || identifier == "]d5";
    // GS1 data is ASCII: its bytes are its text.
    const std::string read = gs1 ? bytes : result.text();
    // A Data Matrix within ISO 8859-1 carries it with no ECI, as the
    // standard's default; libzxing 1.4 guesses another character set for
    // long runs of such bytes, so they are compared as bytes.
    const std::optional<std::string> latin1 =
        isQrCode(request.symbology) || payload.gs1 ? std::nullopt : latin1Bytes(payload.data);
    const bool same = gs1 == payload.gs1 && (latin1 ? bytes == *latin1 : read == payload.data);
    if (same) {
        verdict.scans = true;
        verdict.read = request.text; // as it was written, element strings in parentheses
        return verdict;
    }
    const QString asLatin1 = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    verdict.read = shownText(latin1 ? asLatin1.toStdString() : read);
    verdict.reason = QStringLiteral("reads as %1").arg(verdict.read);
    if (gs1)
        verdict.reason += QStringLiteral(" (GS1)");
    return verdict;
}

QString ScanVerdict::statusText() const
{
    if (scans)
        return QStringLiteral("Scans as %1 (%2)").arg(read, format);
    return QStringLiteral("Will not scan: ") + reason;
}

IntendedContent intendedContent(Symbology symbology, const QString& text)
{
    switch (symbology) {
    case Symbology::Code128:
        return code128Content(text);
    case Symbology::Code39: {
        QString upper;
        for (const QChar c : text)
            upper.append(c.toUpper());
        return {toWindows1252(upper), 0};
    }
    case Symbology::UpcA:
        return {text.toStdString(), 0};
    case Symbology::UpcE: {
        const std::string six = text.toStdString();
        IntendedContent content;
        content.bytes.reserve(8);
        content.bytes += '0';
        content.bytes += six;
        content.bytes += static_cast<char>('0' + (allDigits(text, 6) ? upc::upcECheckDigit(six) : 0));
        return content;
    }
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::Itf14: {
        const std::size_t length = symbology == Symbology::Ean13 ? 13 : symbology == Symbology::Ean8 ? 8 : 14;
        const gs1::Digits number = gs1::completeNumber(text.toStdString(), length, "");
        return {number.message.empty() ? number.digits : text.toStdString(), 0};
    }
    case Symbology::Gs1128: {
        // FNC1 first (GS1), then after each variable-length field but the last.
        // What the layout drew; whether the text keeps GS1's rules was decided before.
        const gs1::ElementStrings parsed = gs1::parseElementStrings(text.toStdString(), gs1::Checking::SyntaxOnly);
        QString marked(QChar(0xB9));
        for (std::size_t i = 0; i < parsed.elements.size(); ++i) {
            const gs1::Element& e = parsed.elements[i];
            marked += QString::fromStdString(e.ai + e.data);
            if (e.variableLength && i + 1 < parsed.elements.size())
                marked += QChar(0xB9);
        }
        return code128Content(marked);
    }
    case Symbology::Code128Auto: {
        // Latin-1 and escapes, as the layout parsed them; a refused text
        // has no symbol to read.
        const Code128AutoText parsed = parseCode128AutoText(text);
        if (!parsed.problem.empty() || parsed.units.empty())
            return {{}, '0'};
        const Code128Reading reading = code128AutoReading(parsed.units);
        return {reading.bytes, reading.identifierMode};
    }
    case Symbology::Qr:
    case Symbology::Gs1Qr:
    case Symbology::DataMatrix:
    case Symbology::Gs1DataMatrix: {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = text;
        const MatrixPayload payload = matrixPayload(request, gs1::Checking::SyntaxOnly);
        const char gs1Mode = isQrCode(symbology) ? '3' : '2';
        return {payload.data, payload.gs1 ? gs1Mode : '1'};
    }
    }
    return {};
}

std::optional<QString> upcACheckDigitProblem(const QString& text)
{
    if (!allDigits(text, 12))
        return std::nullopt;
    const int expected = upc::checkDigit(text.left(11).toStdString());
    const int typed = text.back().digitValue();
    if (expected == typed)
        return std::nullopt;
    return QStringLiteral("the check digit should be %1, not %2").arg(expected).arg(typed);
}

ScanVerdict checkScan(const QImage& image, Symbology symbology, const QString& text)
{
    if (isMatrix(symbology)) {
        BarcodeRequest request;
        request.symbology = symbology;
        request.text = text;
        return checkMatrixScan(image, request);
    }
    if (std::optional<ScanVerdict> unread = refusedUnread(symbology, text))
        return *unread;
    if (image.isNull() || image.width() < 2 || image.height() < 1)
        return refused(QStringLiteral("no barcode found"));
    // Rows all alike are one line: the others would only be read again.
    const bool oneLine = rowsAllAlike(image);
    const int rows = oneLine ? 1 : image.height();
    const std::vector<uchar> gray = grayPixels(image, rows);
    return readFrame(framed(gray.data(), image.width(), rows), oneLine, symbology, text);
}

ScanVerdict checkScanLine(std::span<const std::uint8_t> line, Symbology symbology, const QString& text)
{
    if (std::optional<ScanVerdict> unread = refusedUnread(symbology, text))
        return *unread;
    if (line.size() < 2 || line.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 4))
        return refused(QStringLiteral("no barcode found"));
    return readFrame(framed(line.data(), static_cast<int>(line.size()), 1), true, symbology, text);
}

} // namespace larkspan
