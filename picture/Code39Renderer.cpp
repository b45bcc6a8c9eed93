#include "Code39Renderer.h"

#include "symbology/Code39.h"
#include "symbology/CodePage1252.h"
#include "RenderErrors.h"

#include <QString>

#include <cmath>
#include <stdexcept>

namespace larkspan {

namespace {

// Upper case one character at a time, so a character never turns into two
// (the sharp s stays itself and is then rejected like any other letter
// Code 39 lacks).
QString upperCasePerChar(QStringView text)
{
    QString upper;
    upper.reserve(text.size());
    for (const QChar c : text)
        upper.append(c.toUpper());
    return upper;
}

} // namespace

int DrawCode39(QStringView text, DrawingSurface& picture)
{
    if (text.isEmpty()) {
        picture.cls();
        return RenderOk;
    }

    const QString upper = upperCasePerChar(text);
    const auto symbol = code39Encode(toWindows1252(upper));

    picture.setScaleMode(ScaleMode::Pixels);
    picture.setPicture(std::nullopt);
    picture.cls();
    if (!symbol)
        return ErrIllegalCharacter;

    const float moduleExact = static_cast<float>(picture.scaleHeight()) / 40.0f;
    const int module = std::max(1, static_cast<int>(std::nearbyint(moduleExact)));
    const int modulePitch = 15 * module; // the width budget per module, in the runtime's 16-bit integers
    if (modulePitch > 32767)
        throw std::overflow_error("Overflow");

    const auto textHeight = static_cast<float>(picture.textHeight(upper));
    const auto textWidth = static_cast<float>(picture.textWidth(upper));

    const float barTop = static_cast<float>(picture.scaleTop());
    const float barBottom = barTop + static_cast<float>(picture.scaleHeight()) - 1.5f * textHeight;

    // Provisional width: 16.5 modules per character of the symbol string, more
    // than the 13 each needs, so the whole symbol lies inside the image while
    // it is drawn.
    const auto symbolChars = static_cast<float>(upper.size() + 2);
    picture.setWidth(1.1f * symbolChars * static_cast<float>(modulePitch) *
                     static_cast<float>(picture.outerPerInnerX()));

    float x = static_cast<float>(picture.scaleLeft());
    for (const ModuleRun& run : symbol->runs) {
        const float w = static_cast<float>(run.modules * module);
        // Each box includes its end column; the next box starts there and
        // paints over it, so every element ends up exactly w wide.
        picture.fillBox(x, barTop, x + w, barBottom, run.bar ? QColor(Qt::black) : QColor(Qt::white));
        x += w;
    }

    picture.setWidth((x + static_cast<float>(module)) * static_cast<float>(picture.outerPerInnerX()));

    picture.setCurrentX((static_cast<float>(picture.scaleWidth()) - textWidth) / 2.0f);
    picture.setCurrentY(barBottom + 0.25f * textHeight);
    picture.print(upper);
    return RenderOk;
}

} // namespace larkspan
