#include "support/CursorBytes.h"

namespace larkspan::test {

namespace {

void put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>(v >> 16));
}

} // namespace

// A Windows cursor file as the format defines it: icon directory of type 2,
// one entry with the hot spot, a 32-bit bitmap (rows bottom-up, height
// doubled for the mask) and its AND mask. The picture is white with a black
// square at the top-left quarter.
QByteArray cursorFile(int side, QPoint hotSpot)
{
    QByteArray pixels;
    for (int row = side - 1; row >= 0; --row) {
        for (int x = 0; x < side; ++x) {
            const bool dark = x < side / 2 && row < side / 2;
            put32(pixels, dark ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    const int maskStride = ((side + 31) / 32) * 4;
    const QByteArray mask(maskStride * side, '\0');

    QByteArray image;
    put32(image, 40);
    put32(image, side);
    put32(image, side * 2);
    put16(image, 1);
    put16(image, 32);
    put32(image, 0);
    put32(image, static_cast<quint32>(pixels.size() + mask.size()));
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    image += pixels + mask;

    QByteArray file;
    put16(file, 0);
    put16(file, 2);
    put16(file, 1);
    file.append(static_cast<char>(side));
    file.append(static_cast<char>(side));
    file.append('\0');
    file.append('\0');
    put16(file, hotSpot.x());
    put16(file, hotSpot.y());
    put32(file, static_cast<quint32>(image.size()));
    put32(file, 22);
    return file + image;
}

} // namespace larkspan::test
