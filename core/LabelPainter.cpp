#include "LabelPainter.h"

#include "symbology/Fonts.h"

#include <QFontMetricsF>

#include <cmath>

namespace larkspan {

QFont labelFont(const LayoutText& text, int pixelSize, bool raster)
{
    QFont font;
    switch (text.face) {
    case TextFace::OcrB:
        // The plain cut of the family (the others are Sharp, Outline and
        // Inverted forms of it).
        font.setFamily(QStringLiteral("OCR B"));
        font.setStyleName(QStringLiteral("Regular"));
        break;
    case TextFace::Window:
        font.setFamily(resolveFontFamily(QStringLiteral("Arial")));
        font.setBold(true);
        break;
    case TextFace::Caption:
        font.setFamily(resolveFontFamily(QStringLiteral("Courier New")));
        font.setBold((text.style & 1) != 0);
        font.setItalic((text.style & 2) != 0);
        font.setUnderline((text.style & 4) != 0);
        break;
    }
    font.setPixelSize(std::max(1, pixelSize));
    font.setStyleStrategy(raster ? QFont::NoAntialias : QFont::PreferDefault);
    font.setHintingPreference(raster ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    return font;
}

void paintLayout(QPainter& painter, const SymbolLayout& layout, QPointF origin, double unitsPerModule,
                 bool wholeUnits)
{
    const auto at = [&](double modules, double offset) {
        const double v = offset + modules * unitsPerModule;
        return wholeUnits ? std::round(v) : v;
    };
    for (const LayoutBar& bar : layout.bars) {
        const double left = at(bar.x, origin.x());
        const double top = at(bar.top, origin.y());
        painter.fillRect(QRectF(left, top, at(bar.x + bar.width, origin.x()) - left,
                                at(bar.top + bar.height, origin.y()) - top),
                         Qt::black);
    }
    painter.setPen(Qt::black);
    for (const LayoutText& text : layout.texts) {
        const QFont font =
            labelFont(text, static_cast<int>(std::lround(text.size * unitsPerModule)), wholeUnits);
        painter.setFont(font);
        const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text.text);
        double x = origin.x() + text.centreX * unitsPerModule - advance / 2;
        double y = origin.y() + text.baseline * unitsPerModule;
        if (wholeUnits) {
            x = std::round(x);
            y = std::round(y);
        }
        painter.drawText(QPointF(x, y), text.text);
    }
}

QImage rasterizeLayout(const SymbolLayout& layout, int pixelsPerModule)
{
    if (layout.bars.empty())
        return {};
    const int n = std::max(1, pixelsPerModule);
    QImage image(static_cast<int>(std::ceil(layout.width * n - 1e-6)),
                 static_cast<int>(std::ceil(layout.height * n - 1e-6)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintLayout(painter, layout, QPointF(0, 0), n, true);
    return image;
}

} // namespace larkspan
