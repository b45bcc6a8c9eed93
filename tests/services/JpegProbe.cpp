#include "services/JpegProbe.h"

#include <QFile>

#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace larkspan::test {

namespace {

// Table K.1, luminance quantisation, natural order.
constexpr std::array<int, 64> kLuminanceK1 = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99,
};
static_assert(kLuminanceK1.size() == 64);

// Table K.2, chrominance quantisation, natural order.
constexpr std::array<int, 64> kChrominanceK2 = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};
static_assert(kChrominanceK2.size() == 64);

// Position in natural order of each entry as a DQT segment stores it: the
// zig-zag walk of Figure A.6, diagonal by diagonal, alternating direction.
std::array<int, 64> zigZagToNatural()
{
    std::array<int, 64> order{};
    int k = 0;
    for (int sum = 0; sum <= 14; ++sum) {
        const int low = std::max(0, sum - 7);
        const int high = std::min(sum, 7);
        for (int i = 0; i <= high - low; ++i) {
            const int row = sum % 2 == 1 ? low + i : high - i;
            order[k++] = row * 8 + (sum - row);
        }
    }
    return order;
}

struct TjDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};

} // namespace

QuantTable standardQuantTable(int table, int quality)
{
    quality = std::clamp(quality, 1, 100);
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    const std::array<int, 64>& basic = table == 0 ? kLuminanceK1 : kChrominanceK2;
    QuantTable scaled{};
    for (int i = 0; i < 64; ++i)
        scaled[i] = std::clamp((basic[i] * scale + 50) / 100, 1, 255);
    return scaled;
}

JpegFile readJpeg(const QByteArray& bytes)
{
    JpegFile file;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        file.error = "no SOI marker";
        return file;
    }
    // Walk the header segments up to the first scan.
    static const std::array<int, 64> natural = zigZagToNatural();
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF) {
            file.error = "marker expected at " + std::to_string(at);
            return file;
        }
        const int marker = data[at + 1];
        const int length = data[at + 2] << 8 | data[at + 3];
        if (at + 2 + length > size) {
            file.error = "segment runs past the end";
            return file;
        }
        const unsigned char* body = data + at + 4;
        if (marker == 0xDA)
            break;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            file.frameMarkers.push_back(marker);
        if (marker == 0xDB) {
            for (int p = 0; p < length - 2;) {
                const int precision = body[p] >> 4;
                const int id = body[p] & 0x0F;
                file.quantPrecision = std::max(file.quantPrecision, precision);
                QuantTable table{};
                for (int k = 0; k < 64; ++k)
                    table[natural[k]] = precision == 0 ? body[p + 1 + k]
                                                       : (body[p + 1 + 2 * k] << 8 | body[p + 2 + 2 * k]);
                file.quantTables[id] = table;
                p += 1 + 64 * (precision == 0 ? 1 : 2);
            }
        }
        at += 2 + length;
    }

    std::unique_ptr<void, TjDeleter> handle(tjInitDecompress());
    auto* source = const_cast<unsigned char*>(data);
    if (tjDecompressHeader3(handle.get(), source, static_cast<unsigned long>(size), &file.width, &file.height,
                            &file.subsampling, &file.colorspace) != 0) {
        file.error = tjGetErrorStr2(handle.get());
        return file;
    }
    QImage pixels(file.width, file.height, QImage::Format_RGB888);
    if (tjDecompress2(handle.get(), source, static_cast<unsigned long>(size), pixels.bits(), file.width,
                      static_cast<int>(pixels.bytesPerLine()), file.height, TJPF_RGB, 0) != 0) {
        file.error = tjGetErrorStr2(handle.get());
        return file;
    }
    file.pixels = pixels;
    file.ok = true;
    return file;
}

JpegFile readJpegFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        JpegFile missing;
        missing.error = "cannot open " + path.toStdString();
        return missing;
    }
    return readJpeg(in.readAll());
}

QImage thresholded(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = line[x] < 128 ? 0 : 255;
    }
    return out;
}

} // namespace larkspan::test
