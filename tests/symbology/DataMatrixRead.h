#pragma once
// A Data Matrix symbol drawn as a picture and read back by libzxing.
#include "symbology/DataMatrix.h"

#include "support/Decode.h"

#include <QImage>

namespace larkspan::test {

// `scale` pixels a module, inside a quiet zone of one module (decode adds more).
inline QImage dataMatrixImage(const DataMatrixSymbol& symbol, int scale)
{
    QImage image((symbol.columns + 2) * scale, (symbol.rows + 2) * scale, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        const int row = y / scale - 1;
        for (int x = 0; x < image.width(); ++x) {
            const int column = x / scale - 1;
            if (row >= 0 && row < symbol.rows && column >= 0 && column < symbol.columns &&
                symbol.dark(row, column))
                line[x] = 0;
        }
    }
    return image;
}

// At 2 pixels a module, then 3 and 4 where libzxing's detector misses the
// symbol (it does for a few small ones at one scale): the modules are the same.
inline Decoded readDataMatrix(const DataMatrixSymbol& symbol)
{
    Decoded read;
    for (int scale = 2; scale <= 4 && !read.ok; ++scale)
        read = decode(dataMatrixImage(symbol, scale), Format::DataMatrix);
    return read;
}

} // namespace larkspan::test
