#include "JpegExport.h"

#include "AtomicFile.h"

#include <turbojpeg.h>

#include <QSysInfo>

#include <cstring>
#include <memory>
#include <string>

namespace larkspan {

namespace {

const std::string kFailureText = "Cannot save the image. GDI+ Error:";

// TurboJPEG reports a fatal error with this code; it also stands for a
// handle that could not be created, where there is no handle to ask.
constexpr int kEncoderFatal = TJERR_FATAL;

struct TjHandleDeleter
{
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjHandleDeleter>;

struct TjBufferDeleter
{
    void operator()(unsigned char* buffer) const { tjFree(buffer); }
};
using TjBuffer = std::unique_ptr<unsigned char, TjBufferDeleter>;

[[noreturn]] void fail(int failureCode)
{
    throw JpegExportError(failureCode, kFailureText + std::to_string(failureCode));
}

// A file operation's failure: the number users have always quoted, then the
// system's own words, which say what it means.
[[noreturn]] void failWithSystemError(int errorNumber)
{
    throw JpegExportError(errorNumber, saveFailureText(errorNumber));
}

// One encoder and one output buffer per thread, kept between pictures: a
// batch encodes thousands, and setting up TurboJPEG and a buffer the size of
// the worst case cost more than encoding a small barcode. The options are
// set on every call, so what one picture leaves in them cannot change the
// next.
constexpr unsigned long kKeptBufferBytes = 4ul << 20;

struct ThreadEncoder
{
    TjHandle handle;
    TjBuffer buffer;
    unsigned long capacity = 0;
};

std::vector<std::uint8_t> encode(const QImage& picture, int quality)
{
    thread_local ThreadEncoder encoder;
    if (!encoder.handle)
        encoder.handle.reset(tjInitCompress());
    if (!encoder.handle)
        fail(kEncoderFatal);

    // The encoder refuses a 0 x 0 picture itself (null buffer, zero size), so
    // an empty picture fails like any other bad input and no file is made.
    // The drawn pictures are 32-bit RGB, which the encoder reads as they are
    // (blue, green, red, unused in memory order): the same red, green and blue
    // as a converted copy, so the same bytes, without the copy.
    QImage rgb;
    int pixelFormat = TJPF_RGB;
    if (picture.format() == QImage::Format_RGB32 && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        rgb = picture;
        pixelFormat = TJPF_BGRX;
    } else if (!picture.isNull()) {
        rgb = picture.convertToFormat(QImage::Format_RGB888);
    }
    // The largest JPEG a picture of this size can give, so the encoder
    // writes into the kept buffer and never has to grow it. A big picture
    // gets a buffer of its own from the encoder instead, so a thread never
    // holds on to megabytes.
    const unsigned long needed = rgb.isNull() ? 0 : tjBufSize(rgb.width(), rgb.height(), TJSAMP_444);
    const bool kept = needed > 0 && needed <= kKeptBufferBytes;
    if (kept && needed > encoder.capacity) {
        encoder.buffer.reset(tjAlloc(static_cast<int>(needed)));
        encoder.capacity = encoder.buffer ? needed : 0;
    }
    unsigned char* out = kept ? encoder.buffer.get() : nullptr;
    unsigned long outSize = kept ? encoder.capacity : 0;
    // 4:4:4: the bars are one pixel at their narrowest, and chroma
    // subsampling would only average colour over 2 x 2 blocks for nothing;
    // keeping all three planes at full size stores any colour a picture may
    // carry exactly as drawn and stays a plain baseline JFIF file.
    const int result = tjCompress2(encoder.handle.get(), rgb.isNull() ? nullptr : rgb.constBits(), rgb.width(),
                                   static_cast<int>(rgb.bytesPerLine()), rgb.height(), pixelFormat, &out,
                                   &outSize, TJSAMP_444, quality, out ? TJFLAG_NOREALLOC : 0);
    // A buffer the encoder made itself (a picture too big for the kept one)
    // is ours to free, and only after its bytes are copied out.
    const TjBuffer own(out != encoder.buffer.get() ? out : nullptr);
    if (result != 0) {
        const int code = tjGetErrorCode(encoder.handle.get());
        // A handle that failed is not trusted with the next picture.
        encoder.handle.reset();
        fail(code != TJERR_WARNING ? code : kEncoderFatal);
    }
    return {out, out + outSize};
}

} // namespace

std::string saveFailureText(int errorNumber)
{
    return kFailureText + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")";
}

JpegExportError::JpegExportError(int failureCode, const std::string& description)
    : std::runtime_error(description), failureCode_(failureCode)
{
}

std::vector<std::uint8_t> encodeJpeg(const QImage& picture, std::uint8_t quality)
{
    return encode(picture, quality > 100 ? 100 : quality);
}

void SavePictureAsJPG(const QImage& picture, const QString& fileName, std::uint8_t quality)
{
    // Encode first: a picture the encoder refuses never touches the disk.
    const std::vector<std::uint8_t> bytes = encodeJpeg(picture, quality);
    const std::error_code error = writeFileAtomically(fileName.toUtf8().toStdString(), bytes,
                                                      {Existing::Replace, Durability::Synced});
    if (error)
        failWithSystemError(error.value());
}

} // namespace larkspan
