#include "Fonts.h"

#include "DrawingSurface.h"

#include <cmath>

namespace larkspan {

QString resolveFontFamily(const QString& face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (face.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (face.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return face;
}

QFont makeImageFont(const QString& face, double points, bool bold, bool italic)
{
    QFont font(resolveFontFamily(face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * kSurfaceDpi / 72.0))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace larkspan
