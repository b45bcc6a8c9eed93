#include "JpegExport.h"

#include "AtomicFile.h"

#include <turbojpeg.h>

#include <QSysInfo>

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

struct Encoded
{
    TjBuffer data;
    unsigned long size = 0;
};

Encoded encode(const QImage& picture, int quality)
{
    TjHandle handle(tjInitCompress());
    if (!handle)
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
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // 4:4:4: the bars are one pixel at their narrowest, and chroma
    // subsampling would only average colour over 2 x 2 blocks for nothing;
    // keeping all three planes at full size stores any colour a picture may
    // carry exactly as drawn and stays a plain baseline JFIF file.
    const int result = tjCompress2(handle.get(), rgb.isNull() ? nullptr : rgb.constBits(), rgb.width(),
                                   static_cast<int>(rgb.bytesPerLine()), rgb.height(), pixelFormat, &out,
                                   &outSize, TJSAMP_444, quality, 0);
    Encoded encoded{TjBuffer(out), outSize};
    if (result != 0) {
        const int code = tjGetErrorCode(handle.get());
        fail(code != TJERR_WARNING ? code : kEncoderFatal);
    }
    return encoded;
}

} // namespace

JpegExportError::JpegExportError(int failureCode, const std::string& description)
    : std::runtime_error(description), failureCode_(failureCode)
{
}

std::vector<std::uint8_t> encodeJpeg(const QImage& picture, std::uint8_t quality)
{
    const Encoded encoded = encode(picture, quality > 100 ? 100 : quality);
    return {encoded.data.get(), encoded.data.get() + encoded.size};
}

void SavePictureAsJPG(const QImage& picture, const QString& fileName, std::uint8_t quality)
{
    // Encode first: a picture the encoder refuses never touches the disk.
    const std::vector<std::uint8_t> bytes = encodeJpeg(picture, quality);
    const std::error_code error = writeFileAtomically(fileName.toUtf8().toStdString(), bytes,
                                                      {Existing::Replace, Durability::Synced});
    if (error)
        fail(error.value());
}

} // namespace larkspan
