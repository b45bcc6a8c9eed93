#pragma once
// QR Code results unwrapped (a refusal fails the test) and symbols drawn as
// a picture and read back by libzxing.
#include "symbology/QrCode.h"

#include "support/Decode.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <variant>

namespace larkspan::test {

inline qr::Symbol symbolOf(const std::variant<qr::Symbol, std::string>& result)
{
    if (const auto* refusal = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "refused: " << *refusal;
        return {};
    }
    return std::get<qr::Symbol>(result);
}

inline qr::Message messageOf(const std::variant<qr::Plan, std::string>& result)
{
    if (const auto* refusal = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << "refused: " << *refusal;
        return {};
    }
    return std::get<qr::Plan>(result).message;
}

// Three pixels a module and four modules of quiet zone, as printed.
inline Decoded readBack(const qr::Symbol& symbol)
{
    constexpr int kScale = 3;
    constexpr int kQuiet = 4;
    QImage image((symbol.size + 2 * kQuiet) * kScale, (symbol.size + 2 * kQuiet) * kScale,
                 QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int r = 0; r < symbol.size; ++r)
        for (int c = 0; c < symbol.size; ++c)
            for (int y = 0; symbol.dark(r, c) && y < kScale; ++y)
                for (int x = 0; x < kScale; ++x)
                    image.scanLine((r + kQuiet) * kScale + y)[(c + kQuiet) * kScale + x] = 0;
    return decode(image, Format::QrCode, 0);
}

} // namespace larkspan::test
