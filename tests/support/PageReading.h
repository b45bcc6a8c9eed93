#pragma once
// PDF pages as a printer at 203 dpi would put them on paper (pdftoppm),
// every barcode on a page read by libzxing and by ZBar, and a PDF's page
// sizes as pdfinfo tells them.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace larkspan::test {

inline bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

inline QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(120'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of pdf as 8-bit grey PGM files at dpi in folder, in page order.
inline QStringList renderedPages(const QString& pdf, const QString& folder, int dpi = 203)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf, prefix});
    QStringList pages;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name))
        pages.append(QDir(folder).filePath(name));
    return pages;
}

// Every symbol libzxing finds on the picture: GS1 ones as "]C1" or "]d2"
// and their content (GS between fields), others as their text; sorted.
// Two alike on one picture trip libzxing 1.4's assertion as it weeds out
// repeats: read such pages a label at a time.
inline std::vector<std::string> zxingTexts(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setTryRotate(true);
    // libzxing 1.4 asserts when its downscaled pass finds a symbol again.
    hints.setTryDownscale(false);
    const ZXing::Results results = ZXing::ReadBarcodes(
        ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                         static_cast<int>(grey.bytesPerLine())),
        hints);
    std::vector<std::string> texts;
    for (const ZXing::Result& result : results) {
        const std::string id = result.symbologyIdentifier();
        const bool gs1 = id == "]C1" || id == "]d2" || id == "]Q3" || id == "]e0";
        texts.push_back((gs1 ? id : std::string()) + result.text());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every symbol ZBar finds in the picture file, as it prints them (GS1
// without its FNC1, UPC-A as the EAN-13 with a leading 0); sorted.
inline std::vector<std::string> zbarTexts(const QString& file)
{
    std::vector<std::string> texts;
    const QString out = toolOutput(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        texts.push_back(line.toStdString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The size of each page of pdf in mm, as "W x H" to the hundredth.
inline std::vector<std::string> pageSizesMm(const QString& pdf)
{
    const QString info =
        toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("100000"), pdf});
    std::vector<std::string> sizes;
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"));
    for (auto m = size.globalMatch(info); m.hasNext();) {
        const auto match = m.next();
        const auto mm = [](const QString& pt) { return QString::number(pt.toDouble() * 25.4 / 72, 'f', 2); };
        sizes.push_back((mm(match.captured(1)) + QStringLiteral(" x ") + mm(match.captured(2))).toStdString());
    }
    return sizes;
}

} // namespace larkspan::test
