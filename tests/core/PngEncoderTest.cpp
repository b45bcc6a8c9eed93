#include "support/Decode.h"

#include "core/HeadlessGenerate.h"
#include "core/PngEncoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include <optional>

namespace larkspan::test {
namespace {

// The PNG encoder keeps every pixel and stores only the chunks PNG requires,
// in the smallest layout that holds the picture.
TEST(PngEncoder, LosslessSmallestLayoutAndNoExtraChunks)
{
    BarcodeRequest code128;
    code128.text = QStringLiteral("Coca Cola 12pk $6.99");
    BarcodeRequest upca;
    upca.symbology = Symbology::UpcA;
    upca.text = QStringLiteral("036000291452");
    QImage grey(5, 3, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    grey.setPixel(1, 1, qRgb(0, 0, 0));
    QImage colour = grey.copy();
    colour.setPixel(2, 2, qRgb(10, 200, 30));

    struct Row
    {
        const char* note;
        QImage image;
        PngLayout layout;
        int bitDepth;
        int colourType;
        std::optional<Format> format;
        const char* text;
    };
    const Row rows[] = {
        {"Code 128", renderRequest(code128).image, PngLayout::Mono1, 1, 0, Format::Code128,
         "Coca Cola 12pk $6.99"},
        {"UPC-A", renderRequest(upca).image, PngLayout::Mono1, 1, 0, Format::UpcA, "036000291452"},
        {"grey", grey, PngLayout::Gray8, 8, 0, std::nullopt, ""},
        {"colour", colour, PngLayout::Rgb8, 8, 2, std::nullopt, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        ASSERT_FALSE(row.image.isNull());
        EXPECT_EQ(pngLayoutFor(row.image), row.layout);
        const std::vector<std::uint8_t> png = encodePng(row.image);
        const QByteArray bytes(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));

        // Chunk names in order: IHDR, IDAT..., IEND, and nothing else.
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        std::vector<std::string> chunks;
        for (qsizetype at = 8; at + 8 <= bytes.size();) {
            const auto length = qFromBigEndian<quint32>(bytes.constData() + at);
            chunks.push_back(bytes.mid(at + 4, 4).toStdString());
            at += 12 + static_cast<qsizetype>(length);
        }
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front(), "IHDR");
        EXPECT_EQ(chunks.back(), "IEND");
        for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
            EXPECT_EQ(chunks[i], "IDAT");
        EXPECT_EQ(static_cast<int>(bytes[24]), row.bitDepth);
        EXPECT_EQ(static_cast<int>(bytes[25]), row.colourType);

        const QImage reread = QImage::fromData(bytes, "PNG");
        ASSERT_EQ(reread.size(), row.image.size());
        EXPECT_EQ(reread.convertToFormat(QImage::Format_RGB32), row.image.convertToFormat(QImage::Format_RGB32));
        if (row.format) {
            EXPECT_EQ(decode(reread, *row.format).text, row.text);
        }
        EXPECT_EQ(encodePng(row.image), png) << "the same pixels give the same bytes";
    }
}

} // namespace
} // namespace larkspan::test
