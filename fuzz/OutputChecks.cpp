#include "OutputChecks.h"

#include "FuzzSupport.h"

#include <QImage>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>

namespace larkspan::fuzz {

namespace {

// "12.3456mm" as a number, or NaN.
double millimetresOf(QStringView attribute)
{
    if (!attribute.endsWith(QLatin1String("mm")))
        return std::nan("");
    bool ok = false;
    const double value = attribute.chopped(2).toDouble(&ok);
    return ok ? value : std::nan("");
}

} // namespace

void checkPicture(const QByteArray& bytes, bool png, std::int64_t width, std::int64_t height, std::optional<int> dpi)
{
    if (png)
        LARKSPAN_FUZZ_CHECK(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage picture = QImage::fromData(bytes, png ? "PNG" : "JPEG");
    LARKSPAN_FUZZ_CHECK(!picture.isNull());
    LARKSPAN_FUZZ_CHECK(picture.width() == width && picture.height() == height);
    if (dpi)
        LARKSPAN_FUZZ_CHECK(std::abs(picture.dotsPerMeterX() - *dpi / 0.0254) <= 1.0 &&
                            std::abs(picture.dotsPerMeterY() - *dpi / 0.0254) <= 1.0);
}

void checkSvg(const QByteArray& bytes, double widthMm, double heightMm)
{
    QXmlStreamReader reader(bytes);
    bool sized = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("svg")) {
            // Written to four decimals.
            const double width = millimetresOf(reader.attributes().value(QLatin1String("width")));
            const double height = millimetresOf(reader.attributes().value(QLatin1String("height")));
            LARKSPAN_FUZZ_CHECK(std::abs(width - widthMm) <= 0.00006 &&
                                std::abs(height - heightMm) <= 0.00006);
            sized = true;
        }
    }
    if (reader.hasError())
        std::fprintf(stderr, "SVG not well-formed: %s at line %lld\n", qPrintable(reader.errorString()),
                     static_cast<long long>(reader.lineNumber()));
    LARKSPAN_FUZZ_CHECK(!reader.hasError());
    LARKSPAN_FUZZ_CHECK(sized);
}

// A complete PDF of pages pages: its page tree counts them.
void checkPdf(const QByteArray& bytes, int pages)
{
    LARKSPAN_FUZZ_CHECK(bytes.startsWith("%PDF-"));
    LARKSPAN_FUZZ_CHECK(bytes.endsWith("%%EOF\n"));
    const qsizetype tree = bytes.indexOf("/Type /Pages");
    LARKSPAN_FUZZ_CHECK(tree >= 0);
    const QByteArray count = "/Count " + QByteArray::number(pages) + "\n";
    const qsizetype counted = bytes.indexOf("/Count ", tree);
    LARKSPAN_FUZZ_CHECK(counted >= 0 && bytes.mid(counted, count.size()) == count);
}

} // namespace larkspan::fuzz
