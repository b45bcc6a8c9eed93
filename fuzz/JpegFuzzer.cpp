// SavePictureAsJPG with pictures of any size up to 512 x 512 pixels, any
// pixel format and contents, and every quality from 0 to 255.
#include "FuzzSupport.h"

#include "output/JpegExport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstring>

namespace {

constexpr QImage::Format kFormats[] = {QImage::Format_RGB32,  QImage::Format_ARGB32,
                                       QImage::Format_RGB888, QImage::Format_Grayscale8,
                                       QImage::Format_Mono,   QImage::Format_Indexed8,
                                       QImage::Format_RGBA64, QImage::Format_ARGB32_Premultiplied};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const int width = input.ConsumeIntegralInRange<int>(0, 512);
    const int height = input.ConsumeIntegralInRange<int>(0, 512);
    const auto quality = input.ConsumeIntegral<std::uint8_t>();
    const QImage::Format format = input.PickValueInArray(kFormats);
    const bool replaceExisting = input.ConsumeBool();
    const std::string pixels = input.ConsumeRemainingBytesAsString();

    QImage picture;
    if (width > 0 && height > 0) {
        picture = QImage(width, height, format);
        LARKSPAN_FUZZ_CHECK(!picture.isNull());
        if (format == QImage::Format_Indexed8) {
            QList<QRgb> table;
            for (int i = 0; i < 256; ++i)
                table.append(qRgb(i, 255 - i, i / 2));
            picture.setColorTable(table);
        }
        // The input's bytes repeated over the whole picture.
        const auto total = static_cast<std::size_t>(picture.sizeInBytes());
        auto* bits = picture.bits();
        if (pixels.empty())
            std::memset(bits, 0, total);
        for (std::size_t at = 0; !pixels.empty() && at < total; at += pixels.size())
            std::memcpy(bits + at, pixels.data(), std::min(pixels.size(), total - at));
    }

    const QString folder = larkspan::fuzz::scratchFolder() + QStringLiteral("/jpeg");
    static const bool made = QDir().mkpath(folder);
    LARKSPAN_FUZZ_CHECK(made);
    const QString target = folder + QStringLiteral("/out.jpg");
    const QByteArray before("an earlier file");
    if (replaceExisting)
        larkspan::fuzz::writeFile(target, before);
    else
        QFile::remove(target);

    bool saved = false;
    try {
        larkspan::SavePictureAsJPG(picture, target, quality);
        saved = true;
    } catch (const larkspan::JpegExportError& error) {
        LARKSPAN_FUZZ_CHECK(QByteArray(error.what()).startsWith("Cannot save the image. GDI+ Error:"));
    }
    // Only an empty picture may fail here, and a failure leaves what was there.
    LARKSPAN_FUZZ_CHECK(saved == !picture.isNull());
    if (saved) {
        const QImage back(target, "JPG");
        LARKSPAN_FUZZ_CHECK(back.width() == width && back.height() == height);
    } else if (replaceExisting) {
        QFile file(target);
        LARKSPAN_FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == before);
    } else {
        LARKSPAN_FUZZ_CHECK(!QFile::exists(target));
    }
    // No temporary file is left beside the target either way.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    LARKSPAN_FUZZ_CHECK(left.size() == (saved || replaceExisting ? 1 : 0));
    return 0;
}
