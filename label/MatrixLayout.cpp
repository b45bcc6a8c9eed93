// Label layouts of the matrix symbols: QR Code and GS1 QR Code, one bar for
// each run of dark modules in a row, the quiet zone on all four sides and,
// when asked, the text under or over it.
#include "LayoutParts.h"

#include "core/MatrixPayload.h"
#include "core/TextLimits.h"
#include "symbology/QrCode.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace larkspan {

namespace {

// The caption's em: 2.5 mm (capitals 1.8 mm high, as GS1 asks of
// human-readable text at the least), kept between 4 and 10 modules so that
// a picture of small modules still shows it and one of large modules does
// not print a poster.
constexpr double kMatrixTextMm = 2.5;
constexpr double kLeastTextModules = 4.0;
constexpr double kMostTextModules = 10.0;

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
void placeModules(const qr::Symbol& symbol, double left, double top, SymbolLayout& layout)
{
    for (int row = 0; row < symbol.size; ++row) {
        for (int col = 0; col < symbol.size;) {
            if (!symbol.dark(row, col)) {
                ++col;
                continue;
            }
            const int first = col;
            while (col < symbol.size && symbol.dark(row, col))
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
    // Past a batch's longest kept line: the same words for the whole text as
    // for the part a batch keeps of it.
    if (static_cast<std::size_t>(request.text.toUtf8().size()) >= kLongestKeptTextBytes)
        return QStringLiteral("QR Code holds at most 7089 digits or 2953 bytes; the text is over %1 bytes")
            .arg(kLongestKeptTextBytes);
    if (request.symbology == Symbology::Qr && !request.matrix.digitalLink) {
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
    const auto plan = qr::planText(payload.data, qrOptions(request, payload.gs1));
    if (const auto* refusal = std::get_if<std::string>(&plan))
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
    auto encoded = qr::encodeText(payload.data, qrOptions(request, payload.gs1));
    if (const auto* refusal = std::get_if<std::string>(&encoded))
        throw std::invalid_argument(*refusal);
    const qr::Symbol& symbol = std::get<qr::Symbol>(encoded);

    SymbolLayout layout;
    layout.matrix = true;
    layout.quietLeft = quiet;
    layout.quietRight = quiet;
    layout.width = symbol.size + 2.0 * quiet;
    const double symbolHeight = symbol.size + 2.0 * quiet;
    QStringList lines;
    LayoutText text;
    if (request.withCaption) {
        // Element strings in OCR-B, as under GS1-128; a text in the caption face and style.
        const bool elements = request.symbology == Symbology::Gs1Qr || request.matrix.digitalLink;
        text.face = elements ? TextFace::OcrB : TextFace::Caption;
        text.style = elements ? 0 : request.captionStyle & 7;
        text.size = std::clamp(kMatrixTextMm / options.moduleMm, kLeastTextModules, kMostTextModules);
        const double advance = (elements ? kOcrBAdvance : kMonospacedAdvance) * text.size;
        // A module clear at each end, as under the linear symbols.
        lines = wrapped(payload.shown,
                        std::max<qsizetype>(1, static_cast<qsizetype>((layout.width - 2) / advance)));
    }
    const double step = (kCapHeight + kDescent) * text.size + kTextGap;
    const double band = lines.isEmpty() ? 0.0 : static_cast<double>(lines.size()) * step + kTextGap;
    const bool onTop = request.captionPosition == 1;
    const double symbolTop = onTop ? band : 0.0;
    placeModules(symbol, quiet, symbolTop + quiet, layout);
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
