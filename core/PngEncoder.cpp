#include "PngEncoder.h"

#include <png.h>

#include <stdexcept>

namespace larkspan {

namespace {

constexpr QRgb kRgbMask = 0x00FFFFFF;

QImage asRgb32(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image; // shared, no copy
    return image.convertToFormat(QImage::Format_RGB32);
}

PngLayout layoutOf(const QImage& rgb)
{
    const int width = rgb.width();
    const int height = rgb.height();
    // First the common case, in a loop without branches the compiler can
    // vectorise: is every pixel black or white?
    bool mono = true;
    for (int y = 0; y < height && mono; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb other = 0;
        for (int x = 0; x < width; ++x) {
            const QRgb v = row[x] & kRgbMask;
            other |= (v != 0 && v != kRgbMask) ? 1u : 0u;
        }
        mono = other == 0;
    }
    if (mono)
        return PngLayout::Mono1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]))
                return PngLayout::Rgb8;
        }
    }
    return PngLayout::Gray8;
}

// Owns libpng's write state; libpng reports errors by longjmp, which must not
// cross C++ frames with destructors, so errors throw from the handler instead.
class PngWriteStruct
{
public:
    PngWriteStruct()
    {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &onError, &onWarning);
        if (png_)
            info_ = png_create_info_struct(png_);
        if (!png_ || !info_) {
            png_destroy_write_struct(png_ ? &png_ : nullptr, nullptr);
            throw std::runtime_error("cannot start the PNG encoder");
        }
    }
    ~PngWriteStruct() { png_destroy_write_struct(&png_, &info_); }
    PngWriteStruct(const PngWriteStruct&) = delete;
    PngWriteStruct& operator=(const PngWriteStruct&) = delete;

    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    [[noreturn]] static void onError(png_structp, png_const_charp message)
    {
        throw std::runtime_error(std::string("PNG encoder: ") + message);
    }
    static void onWarning(png_structp, png_const_charp) {}

    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// One output row of the chosen layout from one RGB32 row.
void packRow(const QRgb* in, int width, PngLayout layout, std::uint8_t* out)
{
    switch (layout) {
    case PngLayout::Mono1: {
        // Most significant bit first; 1 is white (the lowest blue bit tells,
        // as every pixel is 0x000000 or 0xFFFFFF). The padding bits of the
        // last byte stay 0 so the bytes never depend on stale memory.
        const int whole = width / 8;
        for (int i = 0; i < whole; ++i) {
            const QRgb* p = in + 8 * i;
            out[i] = static_cast<std::uint8_t>((p[0] & 1) << 7 | (p[1] & 1) << 6 | (p[2] & 1) << 5 |
                                               (p[3] & 1) << 4 | (p[4] & 1) << 3 | (p[5] & 1) << 2 |
                                               (p[6] & 1) << 1 | (p[7] & 1));
        }
        if (const int rest = width % 8; rest > 0) {
            std::uint8_t last = 0;
            for (int x = 0; x < rest; ++x)
                last |= static_cast<std::uint8_t>((in[8 * whole + x] & 1) << (7 - x));
            out[whole] = last;
        }
        break;
    }
    case PngLayout::Gray8:
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<std::uint8_t>(qBlue(in[x]));
        break;
    case PngLayout::Rgb8:
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<std::uint8_t>(qRed(in[x]));
            out[3 * x + 1] = static_cast<std::uint8_t>(qGreen(in[x]));
            out[3 * x + 2] = static_cast<std::uint8_t>(qBlue(in[x]));
        }
        break;
    }
}

} // namespace

PngLayout pngLayoutFor(const QImage& image)
{
    return layoutOf(asRgb32(image));
}

std::vector<std::uint8_t> encodePng(const QImage& image)
{
    if (image.isNull())
        throw std::invalid_argument("cannot encode an empty picture as PNG");
    const QImage rgb = asRgb32(image);
    const PngLayout layout = layoutOf(rgb);
    const int width = rgb.width();
    const int height = rgb.height();

    std::vector<std::uint8_t> out;
    out.reserve(1024);
    PngWriteStruct writer;
    png_set_write_fn(writer.png(), &out, &appendBytes, &flushNothing);
    const int bitDepth = layout == PngLayout::Mono1 ? 1 : 8;
    const int colorType = layout == PngLayout::Rgb8 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(writer.png(), writer.info(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Barcode rows repeat and bars are runs: no filter lets deflate match
    // whole earlier rows; fixed settings keep the bytes reproducible.
    png_set_filter(writer.png(), PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer.png(), 9);
    png_write_info(writer.png(), writer.info());

    const std::size_t rowBytes = layout == PngLayout::Mono1   ? static_cast<std::size_t>((width + 7) / 8)
                                 : layout == PngLayout::Gray8 ? static_cast<std::size_t>(width)
                                                              : static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        packRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), width, layout, row.data());
        png_write_row(writer.png(), row.data());
    }
    png_write_end(writer.png(), nullptr);
    return out;
}

} // namespace larkspan
