#include "OutputLimits.h"

namespace larkspan {

std::optional<QString> pictureSizeProblem(std::int64_t width, std::int64_t height)
{
    if (width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels)
        return std::nullopt;
    return QStringLiteral("the picture would be %1 x %2 pixels; the limit is %3 pixels a side and %4 megapixels")
        .arg(width)
        .arg(height)
        .arg(kMaxPictureSide)
        .arg(kMaxPicturePixels / 1'000'000);
}

std::optional<QString> pageSizeProblem(double widthMm, double heightMm)
{
    if (widthMm <= kMaxPageMm && heightMm <= kMaxPageMm)
        return std::nullopt;
    return QStringLiteral("the page would be %1 x %2 mm; the limit is %3 mm (200 inches) a side")
        .arg(widthMm, 0, 'f', 1)
        .arg(heightMm, 0, 'f', 1)
        .arg(kMaxPageMm, 0, 'f', 0);
}

} // namespace larkspan
