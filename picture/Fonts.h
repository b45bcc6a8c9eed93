#pragma once

#include <QFont>
#include <QString>

namespace larkspan {

// The faces the program names (Arial, Courier New) served by their
// metric-compatible Liberation faces; any other face passes through.
QString resolveFontFamily(const QString& face);

// A font for drawing into images: pixel size = points at 96 dpi rounded to a
// whole pixel (the character height a 96-dpi screen gets), no antialiasing so
// captions are crisp and the same on every machine. points > 0.
QFont makeImageFont(const QString& face, double points, bool bold = false, bool italic = false);

} // namespace larkspan
