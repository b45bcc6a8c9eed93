#include "PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace larkspan {

namespace {

constexpr QRgb kRgbMask = 0x00FFFFFF;
constexpr std::size_t kMaxKeptBytes = 1u << 20; // scratch kept per thread for the next picture

// The file layout libpng writes with level 9 and no filter, which the files
// have always had: the same pixels must keep giving the same bytes.
constexpr int kLevel = 9;
constexpr int kFastLevel = 1;
constexpr int kMemLevel = 8;
constexpr int kMaxWindowBits = 15;
constexpr std::size_t kIdatSize = 8192; // libpng's compression buffer: one full IDAT chunk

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

// Packs one RGB32 row as 1-bit grey, most significant bit first, 1 white
// (the lowest blue bit tells once the pixel is black or white); the padding
// bits of the last byte stay 0. Returns false, leaving out undefined, if a
// pixel is neither pure black nor pure white.
bool packMonoRow(const QRgb* in, int width, std::uint8_t* out)
{
    QRgb other = 0;
    const int whole = width / 8;
    for (int i = 0; i < whole; ++i) {
        const QRgb* p = in + 8 * i;
        unsigned byte = 0;
        for (int k = 0; k < 8; ++k) {
            const QRgb v = p[k] & kRgbMask;
            other |= (v != 0 && v != kRgbMask) ? 1u : 0u;
            byte = byte << 1 | (v & 1);
        }
        out[i] = static_cast<std::uint8_t>(byte);
    }
    if (const int rest = width % 8; rest > 0) {
        unsigned byte = 0;
        for (int k = 0; k < rest; ++k) {
            const QRgb v = in[8 * whole + k] & kRgbMask;
            other |= (v != 0 && v != kRgbMask) ? 1u : 0u;
            byte |= (v & 1) << (7 - k);
        }
        out[whole] = static_cast<std::uint8_t>(byte);
    }
    return other == 0;
}

// One output row of the chosen layout from one RGB32 row.
void packRow(const QRgb* in, int width, PngLayout layout, std::uint8_t* out)
{
    switch (layout) {
    case PngLayout::Mono1:
        packMonoRow(in, width, out);
        break;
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

std::size_t rowBytesOf(PngLayout layout, int width)
{
    const auto w = static_cast<std::size_t>(width);
    return layout == PngLayout::Mono1 ? (w + 7) / 8 : layout == PngLayout::Gray8 ? w : 3 * w;
}

// The same for an 8-bit grey picture (the labels' pictures): 1-bit when
// every pixel is 0 or 255, otherwise 8-bit grey, a repeated row copied.
PngLayout packGrayRows(const QImage& gray, std::vector<std::uint8_t>& data)
{
    const int width = gray.width();
    const int height = gray.height();
    const auto rowBytes = static_cast<std::size_t>(width);
    const std::size_t monoStride = (rowBytes + 7) / 8 + 1;
    data.resize(monoStride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = gray.constScanLine(y);
        std::uint8_t* out = data.data() + monoStride * static_cast<std::size_t>(y);
        out[0] = 0;
        if (y > 0 && std::memcmp(line, gray.constScanLine(y - 1), rowBytes) == 0) {
            std::memcpy(out + 1, out + 1 - monoStride, monoStride - 1);
            continue;
        }
        unsigned other = 0;
        for (int byte = 0; 8 * byte < width; ++byte) {
            unsigned packed = 0;
            const int end = std::min(8, width - 8 * byte);
            for (int k = 0; k < 8; ++k) {
                const uchar v = k < end ? line[8 * byte + k] : 0;
                other |= (v != 0 && v != 0xFF) ? 1u : 0u;
                packed = packed << 1 | (v & 1u);
            }
            out[1 + byte] = static_cast<std::uint8_t>(packed);
        }
        if (other != 0) {
            const std::size_t stride = rowBytes + 1;
            data.resize(stride * static_cast<std::size_t>(height));
            for (int row = 0; row < height; ++row) {
                data[stride * static_cast<std::size_t>(row)] = 0;
                std::memcpy(data.data() + stride * static_cast<std::size_t>(row) + 1, gray.constScanLine(row),
                            rowBytes);
            }
            return PngLayout::Gray8;
        }
    }
    return PngLayout::Mono1;
}

// The image data as deflate reads it: each row behind its filter byte (0, none).
// A row equal to the one above packs to the same bytes, so it is copied. The
// pictures are nearly always black and white, so every row is first packed
// as 1-bit while checking that it is; only if a pixel is not is the layout
// looked for again.
PngLayout packRows(const QImage& rgb, std::vector<std::uint8_t>& data)
{
    const int width = rgb.width();
    const int height = rgb.height();
    const auto pixelBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    const auto pack = [&](PngLayout layout) {
        const std::size_t stride = rowBytesOf(layout, width) + 1;
        data.resize(stride * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const uchar* line = rgb.constScanLine(y);
            std::uint8_t* out = data.data() + stride * static_cast<std::size_t>(y);
            out[0] = 0;
            if (y > 0 && std::memcmp(line, rgb.constScanLine(y - 1), pixelBytes) == 0)
                std::memcpy(out + 1, out + 1 - stride, stride - 1);
            else if (layout == PngLayout::Mono1 && !packMonoRow(reinterpret_cast<const QRgb*>(line), width, out + 1))
                return false;
            else if (layout != PngLayout::Mono1)
                packRow(reinterpret_cast<const QRgb*>(line), width, layout, out + 1);
        }
        return true;
    };
    if (pack(PngLayout::Mono1))
        return PngLayout::Mono1;
    const PngLayout layout = layoutOf(rgb);
    pack(layout);
    return layout;
}

// libpng's choice of window for dataSize bytes of image data: the smallest
// that still sees all of it (plus deflate's 262-byte lookahead).
int windowBitsFor(std::size_t dataSize)
{
    int bits = kMaxWindowBits;
    if (dataSize <= 16384) {
        unsigned half = 1u << (bits - 1);
        while (dataSize + 262 <= half) {
            half >>= 1;
            --bits;
        }
    }
    return bits;
}

// libpng rewrites the zlib header of the first IDAT chunk to announce the
// smallest window that holds dataSize bytes; inflate needs no lookahead.
void shrinkAnnouncedWindow(std::uint8_t* header, std::size_t dataSize)
{
    unsigned cmf = header[0];
    if (dataSize > 16384 || (cmf & 0x0f) != 8 || (cmf & 0xf0) > 0x70)
        return;
    unsigned info = cmf >> 4;
    unsigned half = 1u << (info + 7);
    if (dataSize > half)
        return;
    do {
        half >>= 1;
        --info;
    } while (info > 0 && dataSize <= half);
    cmf = (cmf & 0x0f) | (info << 4);
    header[0] = static_cast<std::uint8_t>(cmf);
    unsigned flags = header[1] & 0xe0;
    flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
    header[1] = static_cast<std::uint8_t>(flags);
}

// Deflate streams kept per thread, one per window size, reset for each
// picture: setting one up clears and allocates a few hundred kilobytes, and
// a reset stream compresses exactly like a new one.
class Deflaters
{
public:
    Deflaters() = default;
    Deflaters(const Deflaters&) = delete;
    Deflaters& operator=(const Deflaters&) = delete;
    ~Deflaters()
    {
        for (auto& stream : streams_) {
            if (stream)
                deflateEnd(stream.get());
        }
    }

    z_stream& ready(int windowBits, int level)
    {
        auto& stream = streams_.at(static_cast<std::size_t>(windowBits) + (level == kLevel ? 0 : kMaxWindowBits + 1));
        if (stream) {
            if (deflateReset(stream.get()) != Z_OK)
                throw std::runtime_error("PNG encoder: cannot reset the compressor");
            return *stream;
        }
        auto fresh = std::make_unique<z_stream>();
        if (deflateInit2(fresh.get(), level, Z_DEFLATED, windowBits, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("PNG encoder: cannot start the compressor");
        stream = std::move(fresh);
        return *stream;
    }

private:
    std::array<std::unique_ptr<z_stream>, 2 * (kMaxWindowBits + 1)> streams_; // level 9, then level 1
};

void putUint32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value >> 24);
    out[at + 1] = static_cast<std::uint8_t>(value >> 16);
    out[at + 2] = static_cast<std::uint8_t>(value >> 8);
    out[at + 3] = static_cast<std::uint8_t>(value);
}

// Opens a chunk: room for its length, then its type. Returns where it starts.
std::size_t openChunk(std::vector<std::uint8_t>& out, const char (&type)[5])
{
    const std::size_t start = out.size();
    out.resize(start + 4);
    out.insert(out.end(), type, type + 4);
    return start;
}

// Closes the chunk opened at start: its length, then the CRC of type and data.
void closeChunk(std::vector<std::uint8_t>& out, std::size_t start)
{
    const std::size_t length = out.size() - start - 8;
    putUint32(out, start, static_cast<std::uint32_t>(length));
    const uLong crc = crc32(0L, out.data() + start + 4, static_cast<uInt>(length + 4));
    const std::size_t end = out.size();
    out.resize(end + 4);
    putUint32(out, end, static_cast<std::uint32_t>(crc));
}

} // namespace

PngLayout pngLayoutFor(const QImage& image)
{
    return layoutOf(asRgb32(image));
}

std::vector<std::uint8_t> encodePng(const QImage& image, PngEffort effort)
{
    if (image.isNull())
        throw std::invalid_argument("cannot encode an empty picture as PNG");
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const QImage rgb = grey ? image : asRgb32(image);
    const auto width = static_cast<std::uint32_t>(rgb.width());
    const auto height = static_cast<std::uint32_t>(rgb.height());

    thread_local std::vector<std::uint8_t> data;
    const PngLayout layout = grey ? packGrayRows(rgb, data) : packRows(rgb, data);
    const std::size_t rowBytes = rowBytesOf(layout, rgb.width());
    // libpng sizes the window by the data size, but counts any picture of
    // 32768 or more rows or row bytes as large.
    const std::size_t dataSize = rowBytes < 32768 && height < 32768 ? data.size() : 0xffffffffu;

    std::vector<std::uint8_t> out;
    // Signature, IHDR, IEND and one IDAT's framing; most pictures fit in one.
    out.reserve(64 + std::min(kIdatSize, compressBound(static_cast<uLong>(data.size()))));
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), std::begin(kSignature), std::end(kSignature));

    std::size_t chunk = openChunk(out, "IHDR");
    out.resize(out.size() + 8);
    putUint32(out, chunk + 8, width);
    putUint32(out, chunk + 12, height);
    out.push_back(layout == PngLayout::Mono1 ? 1 : 8);     // bit depth
    out.push_back(layout == PngLayout::Rgb8 ? 2 : 0);      // colour type: RGB or grey
    out.insert(out.end(), {0, 0, 0});                      // deflate, adaptive filtering, no interlace
    closeChunk(out, chunk);

    // IDAT chunks of kIdatSize bytes each, the last one shorter, never empty.
    thread_local Deflaters deflaters;
    z_stream& z = deflaters.ready(windowBitsFor(dataSize), effort == PngEffort::Fast ? kFastLevel : kLevel);
    // How the input is split between calls does not change what deflate writes.
    z.next_in = data.data();
    std::size_t unread = data.size();
    bool first = true;
    // Compressed into a scratch chunk first: growing out by a whole chunk
    // would clear and often move 8 KB for the hundred bytes a symbol takes.
    thread_local std::array<std::uint8_t, kIdatSize> idat;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        z.next_out = idat.data();
        z.avail_out = static_cast<uInt>(idat.size());
        do {
            if (z.avail_in == 0) {
                z.avail_in = static_cast<uInt>(std::min<std::size_t>(unread, std::numeric_limits<uInt>::max()));
                unread -= z.avail_in;
            }
            result = deflate(&z, unread > 0 ? Z_NO_FLUSH : Z_FINISH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                throw std::runtime_error("PNG encoder: compression failed");
        } while (result != Z_STREAM_END && z.avail_out > 0);
        const std::size_t produced = idat.size() - z.avail_out;
        if (produced == 0)
            break; // the stream ended exactly at a chunk's end
        if (first)
            shrinkAnnouncedWindow(idat.data(), dataSize);
        first = false;
        chunk = openChunk(out, "IDAT");
        out.insert(out.end(), idat.data(), idat.data() + produced);
        closeChunk(out, chunk);
    }

    chunk = openChunk(out, "IEND");
    closeChunk(out, chunk);
    if (data.capacity() > kMaxKeptBytes)
        std::vector<std::uint8_t>().swap(data); // a rare large picture keeps no memory
    return out;
}

} // namespace larkspan
