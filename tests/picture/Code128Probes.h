#pragma once
// What the Code 128 renderer's tests read pictures with: the colours, the
// caption font's metrics and probes of rows and areas.
#include "picture/Code128Renderer.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace larkspan {

inline const QRgb kGrey = qRgb(128, 128, 128);
inline const QRgb kWhite = qRgb(255, 255, 255);
inline const QRgb kBlack = qRgb(0, 0, 0);

// Courier New 10 pt on a 96-dpi device: 8 pixels a character, cell height
// 15, internal leading 2 (checked in DeviceContextTest). Layout numbers below
// are worked from these.
inline constexpr int kCharWidth = 8;
inline constexpr int kCellHeight = 15;
inline constexpr int kInternalLeading = 2;

inline QImage greyImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

inline Code128Params request(const QString& data, const QString& caption = {})
{
    Code128Params p;
    p.DataText = data;
    p.CaptionText = caption;
    p.CaptionFontName = QStringLiteral("Courier New");
    return p;
}

// Reads count modules of width m from row y starting at x0: '1' for
// barColor, '0' for spaceColor, '?' for anything else or a module whose
// pixels differ.
inline std::string readModules(const QImage& image, int y, int x0, int count, int m = 1, QRgb barColor = kBlack,
                        QRgb spaceColor = kWhite)
{
    std::string out;
    for (int i = 0; i < count; ++i) {
        const QRgb first = image.pixel(x0 + i * m, y);
        char c = first == barColor ? '1' : first == spaceColor ? '0' : '?';
        for (int d = 1; d < m; ++d)
            if (image.pixel(x0 + i * m + d, y) != first)
                c = '?';
        out.push_back(c);
    }
    return out;
}

inline std::optional<QRect> boundsOf(const QImage& image, QRect area, const std::function<bool(QRgb)>& match)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (match(image.pixel(x, y)))
                box = box.united(QRect(x, y, 1, 1));
    if (box.isNull())
        return std::nullopt;
    return box;
}

inline bool onlyColour(const QImage& image, QRect area, QRgb colour)
{
    return !boundsOf(image, area, [&](QRgb c) { return c != colour; });
}

} // namespace larkspan
