#include "FakeHost.h"
#include "support/Decode.h"
#include "support/ImageProbe.h"

#include "core/BarcodeDocument.h"
#include "core/ErrorReport.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

BarcodeRequest requestFor(Symbology symbology, const QString& text)
{
    return {.text = text, .symbology = symbology};
}

TEST(GenerateCommand, Code39FillsPicture1AndCopiesItExactly)
{
    BarcodeDocument document;
    FakeHost host;
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("HELLO 123")), host);

    EXPECT_TRUE(host.boxes.shown.empty());
    EXPECT_EQ(document.windowScaleMode(), ScaleMode::Twips);
    EXPECT_EQ(document.picture1.scaleMode(), ScaleMode::Pixels);
    EXPECT_EQ(document.picture1.pixelHeight(), 56);
    EXPECT_EQ(document.picture1.pixelWidth(), 13 * 11 + 2);
    EXPECT_EQ(document.picture2.image(), document.picture1.image());
    EXPECT_EQ(host.eventPumps, 4) << "steps 112, 114, 150 and 152";
    EXPECT_EQ(host.pointers, (std::vector<MousePointer>{MousePointer::Hourglass, MousePointer::Default}));
    const Decoded decoded = decode(document.picture2.image(), Format::Code39);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "HELLO 123");
}

TEST(GenerateCommand, CopyPreviewCopiesRowZeroAndColumnZeroToo)
{
    BarcodeDocument document;
    FakeHost host;
    document.picture1.setScaleMode(ScaleMode::Pixels);
    document.picture1.fillBox(0, 0, 0, 100, Qt::black);
    document.picture1.fillBox(0, 0, 600, 0, Qt::black);
    CopyPreview(document, host);
    EXPECT_EQ(document.picture2.pixelWidth(), document.picture1.pixelWidth());
    EXPECT_EQ(document.picture2.pixelHeight(), document.picture1.pixelHeight());
    EXPECT_EQ(document.picture2.image(), document.picture1.image());
    EXPECT_TRUE(isDark(document.picture2.image().pixel(0, 0)));
}

struct UpcMessageRow
{
    const char* name;
    Symbology symbology;
    QString text;
    QString message;
    MessageIcon icon;
    bool previewCleared; // else it still shows the earlier barcode
};

class UpcInputChecks : public ::testing::TestWithParam<UpcMessageRow>
{
};

TEST_P(UpcInputChecks, ShowTheirMessageAndLeaveThePreviewAsDescribed)
{
    const UpcMessageRow& row = GetParam();
    BarcodeDocument document;
    FakeHost host;
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("EARLIER")), host);
    ASSERT_TRUE(host.boxes.shown.empty());
    const QImage earlierPreview = document.picture1.image();
    const QImage earlierCopy = document.picture2.image();

    generateBarcode(document, requestFor(row.symbology, row.text), host);
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    EXPECT_EQ(host.boxes.shown[0].text, row.message);
    EXPECT_EQ(host.boxes.shown[0].title, QStringLiteral("Larkspan"));
    EXPECT_EQ(host.boxes.shown[0].icon, row.icon);
    if (row.previewCleared) {
        EXPECT_EQ(document.picture1.pixelHeight(), 109);
        EXPECT_EQ(document.windowScaleMode(), ScaleMode::Pixels);
        EXPECT_TRUE(inkBounds(document.picture1.image(), document.picture1.image().rect()).isNull());
    } else {
        EXPECT_EQ(document.picture1.image(), earlierPreview);
    }
    EXPECT_EQ(document.picture2.image(), earlierCopy) << "UPC never touches Picture2";
}

const QString kNumeric = QStringLiteral("Barcode must be all numeric");

INSTANTIATE_TEST_SUITE_P(
    Messages, UpcInputChecks,
    ::testing::Values(
        UpcMessageRow{"ElevenDigitsAndALetter", Symbology::UpcA, QStringLiteral("03600029145X"), kNumeric,
                      MessageIcon::None, false},
        UpcMessageRow{"Empty", Symbology::UpcA, QString(), kNumeric, MessageIcon::None, false},
        UpcMessageRow{"Sign", Symbology::UpcA, QStringLiteral("+03600029145"), kNumeric, MessageIcon::None, false},
        UpcMessageRow{"DecimalPoint", Symbology::UpcA, QStringLiteral("0360.0029145"), kNumeric,
                      MessageIcon::None, false},
        UpcMessageRow{"Exponent", Symbology::UpcE, QStringLiteral("12E345"), kNumeric, MessageIcon::None, false},
        UpcMessageRow{"GroupSeparator", Symbology::UpcE, QStringLiteral("12,345"), kNumeric, MessageIcon::None,
                      false},
        UpcMessageRow{"Blank", Symbology::UpcE, QStringLiteral(" 12345"), kNumeric, MessageIcon::None, false},
        UpcMessageRow{"ArabicIndicDigits", Symbology::UpcE, QStringLiteral("\u0661\u0662\u0663\u0664\u0665\u0666"),
                      kNumeric, MessageIcon::None, false},
        UpcMessageRow{"FiveDigitsForUpcA", Symbology::UpcA, QStringLiteral("12345"),
                      QStringLiteral("Barcode me be 12 digit"), MessageIcon::Information, true},
        UpcMessageRow{"ThirteenDigitsForUpcA", Symbology::UpcA, QStringLiteral("0360002914521"),
                      QStringLiteral("Barcode me be 12 digit"), MessageIcon::Information, true},
        UpcMessageRow{"SevenDigitsForUpcE", Symbology::UpcE, QStringLiteral("1234567"),
                      QStringLiteral("Barcode me be 6 digit"), MessageIcon::Information, true}),
    [](const ::testing::TestParamInfo<UpcMessageRow>& info) { return std::string(info.param.name); });

TEST(GenerateCommand, Code39RejectionShowsTheEngineMessageAndStillCopies)
{
    BarcodeDocument document;
    FakeHost host;
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("EARLIER")), host);
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("A#B")), host);
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    EXPECT_EQ(host.boxes.shown[0].text, QStringLiteral("Error(54548):Illegal character for this symbology specified."));
    EXPECT_EQ(host.boxes.shown[0].title, QStringLiteral("Larkspan"));
    EXPECT_EQ(host.boxes.shown[0].icon, MessageIcon::None);
    EXPECT_TRUE(inkBounds(document.picture1.image(), document.picture1.image().rect()).isNull());
    EXPECT_EQ(document.picture2.image(), document.picture1.image());
}

TEST(GenerateCommand, AFailingStepIsReportedAndTheCommandGoesOn)
{
    BarcodeDocument document;
    FakeHost host;
    host.throwOnPump = 1; // the first pending-events step, 112
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("GO ON")), host);
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    EXPECT_EQ(host.boxes.shown[0].title, QStringLiteral("Application Error"));
    EXPECT_EQ(host.boxes.shown[0].text,
              buildErrorReport(QStringLiteral("Injected failure"), QStringLiteral("PushButton2_Click"), 112,
                               QStringLiteral("help@example.test")));
    const Decoded decoded = decode(document.picture2.image(), Format::Code39);
    ASSERT_TRUE(decoded.ok) << "steps after the failure still ran";
    EXPECT_EQ(decoded.text, "GO ON");
}

TEST(GenerateCommand, Code39WorksAfterAPreviewOfZeroSize)
{
    BarcodeDocument document;
    FakeHost host;
    generateBarcode(document, requestFor(Symbology::Code128, QString()), host); // draws nothing: 0 x 0
    ASSERT_EQ(document.picture1.pixelWidth(), 0);
    ASSERT_EQ(document.picture1.pixelHeight(), 0);
    generateBarcode(document, requestFor(Symbology::Code39, QStringLiteral("AFTER")), host);
    EXPECT_TRUE(host.boxes.shown.empty());
    EXPECT_EQ(document.picture1.pixelHeight(), 56);
    const Decoded decoded = decode(document.picture2.image(), Format::Code39);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "AFTER");
}

TEST(GenerateCommand, OutputImageIsPicture1ForUpcAndPicture2Otherwise)
{
    BarcodeDocument document;
    document.picture1.setPixelSize(3, 3);
    document.picture2.setPixelSize(5, 5);
    EXPECT_EQ(outputImage(document, Symbology::UpcA).size(), QSize(3, 3));
    EXPECT_EQ(outputImage(document, Symbology::UpcE).size(), QSize(3, 3));
    EXPECT_EQ(outputImage(document, Symbology::Code128).size(), QSize(5, 5));
    EXPECT_EQ(outputImage(document, Symbology::Code39).size(), QSize(5, 5));
}

TEST(IsAllDigits, AcceptsOnlyAsciiDigits)
{
    EXPECT_TRUE(isAllDigits(u"0123456789"));
    EXPECT_FALSE(isAllDigits(u""));
    EXPECT_FALSE(isAllDigits(u"12 "));
    EXPECT_FALSE(isAllDigits(u"\uFF11")); // fullwidth one
}

} // namespace
} // namespace larkspan::test
