#include "TextStamp.h"

#include <QFontMetrics>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace larkspan {

namespace {

// A horizontal run of text pixels, relative to the pen position.
struct Run
{
    int dy;
    int dx0;
    int dx1; // exclusive
};

// nullopt: this text cannot be stamped and is always drawn directly.
using Stamp = std::optional<std::vector<Run>>;

constexpr qsizetype kMaxStampedLength = 4;
constexpr int kMaxStampedPixelSize = 256;
constexpr std::size_t kMaxEntries = 4096; // texts per font and thread
constexpr std::size_t kMaxFonts = 256;     // per thread; later fonts are drawn directly

void drawDirect(QImage& target, const QFont& font, QPainter::RenderHints hints, QStringView text, int x,
                int baseline, QColor color, const QRect& clip)
{
    QPainter painter(&target);
    painter.setRenderHints(hints, true);
    painter.setRenderHints(~hints, false);
    painter.setClipRect(clip);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(x, baseline, text.toString());
}

// Draws text black on white with room on every side and keeps the pixels it
// set. Grey pixels (antialiasing) or pixels on the border (no room) mean the
// text cannot be stamped.
Stamp makeStamp(const QImage& target, const QFont& font, QPainter::RenderHints hints, QStringView text)
{
    const QFontMetrics metrics(font);
    const int size = std::max({metrics.height(), font.pixelSize(), 1});
    const int margin = 2 * size + 4;
    const int width = metrics.horizontalAdvance(text.toString()) + 2 * margin;
    const int height = 2 * margin + size;
    QImage scratch(width, height, QImage::Format_RGB32);
    // The target's resolution, in case the font is sized in points.
    scratch.setDotsPerMeterX(target.dotsPerMeterX());
    scratch.setDotsPerMeterY(target.dotsPerMeterY());
    scratch.fill(Qt::white);
    const int penX = margin;
    const int baseline = margin + metrics.ascent();
    drawDirect(scratch, font, hints, text, penX, baseline, Qt::black, scratch.rect());

    std::vector<Run> runs;
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < width;) {
            if (row[x] == white) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && row[x] == black)
                ++x;
            if (x < width && row[x] != white)
                return std::nullopt; // neither set nor untouched
            if (y == 0 || y == height - 1 || start == 0 || x == width)
                return std::nullopt; // may have been cut off
            runs.push_back({y - baseline, start - penX, x - penX});
        }
    }
    return runs;
}

// Everything about the font and the target that can change the pixels; far
// cheaper than QFont::key(), which formats floating-point sizes.
QString fontKey(const QImage& target, const QFont& font, QPainter::RenderHints hints)
{
    const int fields[] = {font.pixelSize(),
                          font.weight(),
                          int(font.style()),
                          int(font.styleStrategy()),
                          int(font.hintingPreference()),
                          int(font.capitalization()),
                          font.stretch(),
                          (font.kerning() ? 1 : 0) | (font.underline() ? 2 : 0) | (font.strikeOut() ? 4 : 0) |
                              (font.overline() ? 8 : 0) | (font.fixedPitch() ? 16 : 0),
                          target.dotsPerMeterX(),
                          target.dotsPerMeterY(),
                          static_cast<int>(hints.toInt())};
    QString key;
    key.reserve(96);
    key += font.family();
    key += QLatin1Char('\x1f');
    key += font.styleName();
    key += QLatin1Char('\x1f');
    key += font.families().join(QLatin1Char('\x1e'));
    for (const int field : fields) {
        key += QLatin1Char('\x1f');
        key += QString::number(field);
    }
    return key;
}

bool stampable(const QImage& target, const QFont& font)
{
    return target.format() == QImage::Format_RGB32 && (font.styleStrategy() & QFont::NoAntialias) &&
           font.pixelSize() > 0 && font.pixelSize() <= kMaxStampedPixelSize && font.letterSpacing() == 0.0 &&
           font.wordSpacing() == 0.0;
}

} // namespace

// The stamps of one font, by text.
struct TextStamper::Table
{
    std::unordered_map<std::u16string, Stamp> stamps;
};

TextStamper::TextStamper(const QImage& target, const QFont& font, QPainter::RenderHints hints)
    : font_(font), hints_(hints)
{
    if (!stampable(target, font))
        return;
    // One cache per thread: painting into scratch images needs no lock.
    thread_local std::unordered_map<QString, Table> tables;
    // The same font as last time is the usual case (one print per digit);
    // comparing fonts is cheaper than making the key.
    thread_local struct
    {
        QFont font;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        QPainter::RenderHints hints;
        Table* table = nullptr;
    } last;
    if (last.table && last.font == font && last.dotsPerMeterX == target.dotsPerMeterX() &&
        last.dotsPerMeterY == target.dotsPerMeterY() && last.hints == hints) {
        table_ = last.table;
        return;
    }
    const QString key = fontKey(target, font, hints);
    if (const auto it = tables.find(key); it != tables.end())
        table_ = &it->second;
    else if (tables.size() < kMaxFonts)
        table_ = &tables[key];
    if (table_)
        last = {font, target.dotsPerMeterX(), target.dotsPerMeterY(), hints, table_};
}

void TextStamper::draw(QImage& target, QStringView text, int x, int baseline, QColor color, const QRect& clip)
{
    if (target.isNull() || text.isEmpty())
        return;
    if (!table_ || color.alpha() != 255 || text.size() > kMaxStampedLength) {
        drawDirect(target, font_, hints_, text, x, baseline, color, clip);
        return;
    }
    const std::u16string key(text.utf16(), text.utf16() + text.size());
    auto it = table_->stamps.find(key);
    if (it == table_->stamps.end()) {
        if (table_->stamps.size() >= kMaxEntries)
            table_->stamps.clear();
        it = table_->stamps.emplace(key, makeStamp(target, font_, hints_, text)).first;
    }
    const Stamp& stamp = it->second;
    if (!stamp) {
        drawDirect(target, font_, hints_, text, x, baseline, color, clip);
        return;
    }
    const QRect area = clip.intersected(target.rect());
    if (area.isEmpty())
        return;
    const QRgb rgb = color.rgb();
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const Run& run : *stamp) {
        const int y = baseline + run.dy;
        if (y < area.top() || y > area.bottom())
            continue;
        const int left = std::max(x + run.dx0, area.left());
        const int right = std::min(x + run.dx1, area.right() + 1);
        if (left < right) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + left, row + right, rgb);
        }
    }
}

void stampText(QImage& target, const QFont& font, QPainter::RenderHints hints, QStringView text, int x,
               int baseline, QColor color, const QRect& clip)
{
    TextStamper(target, font, hints).draw(target, text, x, baseline, color, clip);
}

} // namespace larkspan
