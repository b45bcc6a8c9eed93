// Label layouts of the matrix symbols: QR Code, Data Matrix and their GS1
// forms, one bar for each run of dark modules in a row, the quiet zone on
// all four sides and, when asked, the text under or over it.
#include "LayoutParts.h"

#include "core/MatrixPayload.h"
#include "core/TextLimits.h"
#include "symbology/DataMatrix.h"
#include "symbology/QrCode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <variant>

namespace larkspan {

namespace {

// The caption's em: 2.5 mm (capitals 1.8 mm high, as GS1 asks of
// human-readable text at the least), kept between 4 and 10 modules so that
// a picture of small modules still shows it and one of large modules does
// not print a poster.
constexpr double kMatrixTextMm = 2.5;
constexpr double kLeastTextModules = 4.0;
constexpr double kMostTextModules = 10.0;
// A line of text may be wider than the symbol, up to this many characters
// (an element string such as (01)09501101530003 on one line): the symbol is
// then centred over it.
constexpr qsizetype kWidestLine = 24;

qr::Options qrOptions(const BarcodeRequest& request, bool gs1)
{
    qr::Options options;
    options.level = request.matrix.qrLevel;
    if (request.matrix.qrVersion > 0) {
        options.minVersion = request.matrix.qrVersion;
        options.maxVersion = request.matrix.qrVersion;
    }
    options.gs1 = gs1;
    return options;
}

DataMatrixOptions dataMatrixOptions(const BarcodeRequest& request)
{
    DataMatrixOptions options;
    options.shape = request.matrix.dmShape == MatrixShape::Rectangle ? DataMatrixShape::Rectangle
                    : request.matrix.dmShape == MatrixShape::Any     ? DataMatrixShape::Any
                                                                     : DataMatrixShape::Square;
    options.rows = request.matrix.dmRows;
    options.columns = request.matrix.dmColumns;
    return options;
}

// A symbol's modules, whichever encoder made them.
struct Grid
{
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> modules; // row by row, 1 dark
    bool dark(int row, int column) const
    {
        return modules[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)] != 0;
    }
};

// payload's symbol for request, or the encoder's refusal.
std::variant<Grid, std::string> encodeAnew(const BarcodeRequest& request, const MatrixPayload& payload)
{
    if (isQrCode(request.symbology)) {
        auto encoded = qr::encodeText(payload.data, qrOptions(request, payload.gs1));
        if (auto* refusal = std::get_if<std::string>(&encoded))
            return std::move(*refusal);
        qr::Symbol& symbol = std::get<qr::Symbol>(encoded);
        return Grid{symbol.size, symbol.size, std::move(symbol.modules)};
    }
    DataMatrixResult encoded = payload.gs1 ? encodeDataMatrixGs1(payload.elements, dataMatrixOptions(request))
                                           : encodeDataMatrix(payload.data, dataMatrixOptions(request));
    if (auto* refusal = std::get_if<std::string>(&encoded))
        return std::move(*refusal);
    DataMatrixSymbol& symbol = std::get<DataMatrixSymbol>(encoded);
    return Grid{symbol.rows, symbol.columns, std::move(symbol.modules)};
}

// The text check (matrixTextProblem) and the layout encode the same symbol
// one after the other on a batch's thread: the last one is kept, for what
// decides it (the symbology, the data and the options), and not made twice.
std::variant<Grid, std::string> encodeMatrix(const BarcodeRequest& request, const MatrixPayload& payload)
{
    struct Last
    {
        bool qr = false;
        bool gs1 = false;
        std::string data;
        char level = 0;
        int version = 0;
        MatrixShape shape = MatrixShape::Square;
        int rows = 0;
        int columns = 0;
        std::variant<Grid, std::string> symbol;
        bool operator==(const Last& other) const
        {
            return qr == other.qr && gs1 == other.gs1 && data == other.data && level == other.level &&
                   version == other.version && shape == other.shape && rows == other.rows &&
                   columns == other.columns;
        }
    };
    thread_local Last last;
    const MatrixOptions& matrix = request.matrix;
    Last now{isQrCode(request.symbology),
             payload.gs1,
             payload.data,
             matrix.qrLevel,
             matrix.qrVersion,
             matrix.dmShape,
             matrix.dmRows,
             matrix.dmColumns,
             {}};
    if (!(now == last)) {
        now.symbol = encodeAnew(request, payload);
        last = std::move(now);
    }
    return last.symbol;
}

// Why a text over a batch's longest kept line cannot be drawn: the same
// words for the whole text as for the part a batch keeps of it.
QString overLongText(Symbology symbology)
{
    const QString most = isQrCode(symbology)
                             ? QStringLiteral("QR Code holds at most 7089 digits or 2953 bytes")
                             : QStringLiteral("Data Matrix holds at most 3116 digits or 1556 bytes");
    return most + QStringLiteral("; the text is over %1 bytes").arg(kLongestKeptTextBytes);
}

// A caption's characters as the label faces draw them: control characters
// as spaces, and beyond Latin-1 (which the faces may lack, and a batch's
// threads must not go looking for in other fonts) a '?', one for a
// character beyond the basic plane.
QString drawable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            shown += QLatin1Char(' ');
        else if (c > 0xFF)
            shown += QLatin1Char('?');
        else
            shown += QChar(c);
    }
    return shown;
}

// Each entry of shown on lines of at most perLine characters, broken at a
// space in a line's second half where there is one.
QStringList wrapped(const QStringList& shown, qsizetype perLine)
{
    QStringList lines;
    for (const QString& entry : shown) {
        const QString text = drawable(entry);
        for (qsizetype at = 0; at < text.size();) {
            if (text.size() - at <= perLine) {
                lines.append(text.mid(at));
                break;
            }
            const qsizetype space = text.lastIndexOf(QLatin1Char(' '), at + perLine);
            if (space > at + perLine / 2) {
                lines.append(text.mid(at, space - at));
                at = space + 1;
            } else {
                lines.append(text.mid(at, perLine));
                at += perLine;
            }
        }
    }
    return lines;
}

// The dark modules of each row as bars, the symbol's top left corner at
// (left, top).
void placeModules(const Grid& symbol, double left, double top, SymbolLayout& layout)
{
    for (int row = 0; row < symbol.rows; ++row) {
        for (int col = 0; col < symbol.columns;) {
            if (!symbol.dark(row, col)) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < symbol.columns && symbol.dark(row, col))
                ++col;
            layout.bars.push_back({left + first, static_cast<double>(col - first), top + row, 1.0});
        }
    }
}

} // namespace

namespace layout {

std::optional<QString> matrixTextProblem(const BarcodeRequest& request, gs1::Checking checking,
                                         QStringList* warnings)
{
    if (static_cast<std::size_t>(request.text.toUtf8().size()) >= kLongestKeptTextBytes)
        return overLongText(request.symbology);
    if (!isGs1Matrix(request.symbology) && !request.matrix.digitalLink) {
        qsizetype character = 0;
        for (qsizetype i = 0; i < request.text.size(); ++i) {
            if (!request.text[i].isLowSurrogate())
                ++character;
            if (request.text[i].unicode() == 0xFFFD)
                return QStringLiteral("character %1 is U+FFFD, which stands for bytes that were not UTF-8")
                    .arg(character);
        }
    }
    MatrixPayload payload = matrixPayload(request, checking);
    if (!payload.problem.isEmpty())
        return payload.problem;
    // Encoded whole: the layout then takes the symbol kept (encodeMatrix).
    const auto encoded = encodeMatrix(request, payload);
    if (const auto* refusal = std::get_if<std::string>(&encoded))
        return QString::fromStdString(*refusal);
    if (warnings != nullptr)
        warnings->append(payload.warnings);
    return std::nullopt;
}

SymbolLayout layOutMatrix(const BarcodeRequest& request, int quiet, const LayoutOptions& options)
{
    // The text's rules were checked by labelTextProblem at the user's level;
    // here only what makes a symbol at all.
    const MatrixPayload payload = matrixPayload(request, gs1::Checking::SyntaxOnly);
    if (!payload.problem.isEmpty())
        throw std::invalid_argument(payload.problem.toStdString());
    auto encoded = encodeMatrix(request, payload);
    if (const auto* refusal = std::get_if<std::string>(&encoded))
        throw std::invalid_argument(*refusal);
    const Grid& symbol = std::get<Grid>(encoded);

    SymbolLayout layout;
    layout.matrix = true;
    layout.matrixQuiet = quiet;
    layout.width = symbol.columns + 2.0 * quiet;
    const double symbolHeight = symbol.rows + 2.0 * quiet;
    QStringList lines;
    LayoutText text;
    if (request.withCaption) {
        // Element strings in OCR-B, as under GS1-128; a text in the caption face and style.
        const bool elements = isGs1Matrix(request.symbology) || request.matrix.digitalLink;
        text.face = elements ? TextFace::OcrB : TextFace::Caption;
        text.style = elements ? 0 : request.captionStyle & 7;
        text.size = std::clamp(kMatrixTextMm / options.moduleMm, kLeastTextModules, kMostTextModules);
        const double advance = (elements ? kOcrBAdvance : kMonospacedAdvance) * text.size;
        // A module clear at each end, as under the linear symbols.
        qsizetype longest = 0;
        for (const QString& entry : payload.shown)
            longest = std::max(longest, entry.size());
        const qsizetype perLine =
            std::max({qsizetype{1}, static_cast<qsizetype>((layout.width - 2) / advance),
                      std::min(longest, kWidestLine)});
        lines = wrapped(payload.shown, perLine);
        layout.width = std::max(layout.width, std::ceil(static_cast<double>(perLine) * advance + 2));
    }
    // The symbol on whole modules, centred over wider text.
    const double left = std::floor((layout.width - symbol.columns) / 2);
    layout.quietLeft = left;
    layout.quietRight = layout.width - symbol.columns - left;
    const double step = (kCapHeight + kDescent) * text.size + kTextGap;
    const double band = lines.isEmpty() ? 0.0 : static_cast<double>(lines.size()) * step + kTextGap;
    const bool onTop = request.captionPosition == 1;
    const double symbolTop = onTop ? band : 0.0;
    placeModules(symbol, left, symbolTop + quiet, layout);
    layout.height = symbolHeight + band;
    double baseline = (onTop ? 0.0 : symbolHeight) + kTextGap + kCapHeight * text.size;
    for (const QString& line : lines) {
        text.text = line;
        text.centreX = layout.width / 2;
        text.baseline = baseline;
        layout.texts.push_back(text);
        baseline += step;
    }
    return layout;
}

} // namespace layout

} // namespace larkspan
