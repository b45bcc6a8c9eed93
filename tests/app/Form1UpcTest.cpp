// UPC through the real window: the generate command's messages, what the
// preview holds after them, and Picture2 left alone.
#include "Form1Test.h"

#include "support/Cases.h"
#include "support/Decode.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace larkspan::test {
namespace {

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// The numeric test runs before the preview is touched, the length tests after
// it has been cleared and made 109 pixels high.
TEST_F(Form1Fixture, UpcMessagesAndThePreviewAfterThem)
{
    struct Row
    {
        const char* name;
        int option;
        QString text;
        QString message;
        MessageIcon icon;
        bool previewCleared;
        // The barcode drawn before: the window's own, or a UPC symbol that
        // would show through a clearing as the picture's background.
        int earlierOption = 2;
        QString earlierText = QStringLiteral("LARKSPAN");
    };
    const Row rows[] = {
        {"UPC-A, eleven digits and a letter", 3, QStringLiteral("03600029145X"),
         QStringLiteral("Barcode must be all numeric"), MessageIcon::None, false},
        {"UPC-E, empty", 4, QString(), QStringLiteral("Barcode must be all numeric"), MessageIcon::None, false},
        {"UPC-A, five digits", 3, QStringLiteral("12345"), QStringLiteral("Barcode me be 12 digit"),
         MessageIcon::Information, true},
        {"UPC-E, seven digits", 4, QStringLiteral("1234567"), QStringLiteral("Barcode me be 6 digit"),
         MessageIcon::Information, true},
        {"UPC-A, five digits after a UPC-A", 3, QStringLiteral("12345"), QStringLiteral("Barcode me be 12 digit"),
         MessageIcon::Information, true, 3, QStringLiteral("036000291452")},
        {"UPC-E, seven digits after a UPC-E", 4, QStringLiteral("1234567"), QStringLiteral("Barcode me be 6 digit"),
         MessageIcon::Information, true, 4, QStringLiteral("123456")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh window with an earlier barcode.
        form = std::make_unique<Form1>(fake.environment);
        form->Form_Load();
        form->show();
        chooseAndGenerate(row.earlierOption, row.earlierText);
        const QImage before1 = form->document().picture1.image();
        const QImage before2 = form->document().picture2.image();
        ASSERT_FALSE(allWhite(before1));
        fake.boxes.shown.clear();

        QTest::mouseClick(option(row.option), Qt::LeftButton);
        // Set directly: the keyboard limit would cut the seven digits.
        text1()->setText(row.text);
        QTest::mouseClick(control<QPushButton>("PushButton2"), Qt::LeftButton);

        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, row.message);
        EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Larkspan"));
        EXPECT_EQ(fake.boxes.shown[0].icon, row.icon);

        const QImage after1 = form->document().picture1.image();
        if (row.previewCleared) {
            EXPECT_EQ(after1.height(), 109);
            EXPECT_EQ(after1.width(), before1.width()) << "only the height is set";
            EXPECT_TRUE(allWhite(after1));
            EXPECT_EQ(form->document().windowScaleMode(), ScaleMode::Pixels);
        } else {
            EXPECT_EQ(after1, before1);
        }
        EXPECT_EQ(control<QWidget>("Picture1")->size(), after1.size());
        EXPECT_EQ(form->document().picture2.image(), before2);
    }
}

// What the screen shows of the preview now, after the pending paints a
// modal box's event loop would make: the window's backing store, not a fresh
// rendering of the picture.
QImage previewOnScreen(Form1& form)
{
    QApplication::processEvents();
    auto* preview = form.findChild<QWidget*>(QStringLiteral("Picture1"));
    const QRect shown =
        QRect(preview->mapTo(&form, QPoint()), preview->size()) & preview->parentWidget()->geometry();
    const QPixmap screen = form.screen()->grabWindow(form.winId(), shown.x(), shown.y(), shown.width(),
                                                     shown.height());
    return screen.toImage();
}

// A message box is modal: the barcode a command has just cleared must be
// gone from the screen behind it, and its scan line with it.
TEST_F(Form1Fixture, BehindAMessageTheClearedPreviewAndItsScanLineAreGone)
{
    struct Seen
    {
        bool previewWhite = false;
        QString scanLine = QStringLiteral("(no message)");
    };
    const Cases<int, QString, int, QString, QString> rows = {
        {"UPC-E too short after a UPC-E", 4, QStringLiteral("425261"), 4, QStringLiteral("42526"),
         QStringLiteral("Barcode me be 6 digit")},
        {"UPC-A too short after a UPC-A", 3, QStringLiteral("036000291452"), 3, QStringLiteral("12345"),
         QStringLiteral("Barcode me be 12 digit")},
        {"Code 39, an illegal character after a UPC-A", 3, QStringLiteral("036000291452"), 2,
         QStringLiteral("A#B"),
         QStringLiteral("Error(54548):Illegal character for this symbology specified.")},
    };
    forEachCase(rows, [&](int earlierOption, const QString& earlier, int optionNumber, const QString& text,
                          const QString& message) {
        form = std::make_unique<Form1>(fake.environment);
        form->Form_Load();
        form->show();
        fake.boxes.onShow = nullptr;
        chooseAndGenerate(earlierOption, earlier);
        auto* scanLine = control<QLabel>("ScanStatusText");
        ASSERT_TRUE(scanLine->text().startsWith(QStringLiteral("Scans as ")));
        ASSERT_FALSE(allWhite(previewOnScreen(*form))) << "the earlier barcode is on screen";
        Seen seen;
        fake.boxes.onShow = [&](const ShownMessage&) {
            seen = {allWhite(previewOnScreen(*form)), scanLine->text()};
        };
        fake.boxes.shown.clear();
        QTest::mouseClick(option(optionNumber), Qt::LeftButton);
        text1()->setText(text);
        QTest::mouseClick(control<QPushButton>("PushButton2"), Qt::LeftButton);
        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, message);
        EXPECT_TRUE(seen.previewWhite);
        EXPECT_TRUE(seen.scanLine.isEmpty()) << seen.scanLine.toStdString();
    });
}

TEST_F(Form1Fixture, UpcGenerationDrawsPicture1ThatScannersReadAndLeavesPicture2)
{
    const Cases<int, QString, Format, std::string, int> rows = {
        {"UPC-A", 3, QStringLiteral("036000291452"), Format::UpcA, "036000291452", 200},
        {"UPC-E: number system 0 and the computed check digit", 4, QStringLiteral("425261"), Format::UpcE,
         "04252614", 116},
    };
    chooseAndGenerate(2, QStringLiteral("LARKSPAN"));
    const QImage code39 = form->document().picture2.image();
    ASSERT_FALSE(allWhite(code39));
    forEachCase(rows, [&](int option, const QString& text, Format format, const std::string& digits,
                          int width) {
        fake.boxes.shown.clear();
        chooseAndGenerate(option, text);
        EXPECT_TRUE(fake.boxes.shown.empty());
        const BarcodeDocument& document = form->document();
        EXPECT_EQ(document.picture1.image().size(), QSize(width, 109));
        EXPECT_EQ(control<QWidget>("Picture1")->size(), QSize(width, 109));
        EXPECT_EQ(document.picture2.image(), code39) << "Picture2 keeps the Code 39 barcode";
        const Decoded decoded = decode(document.picture1.image(), format);
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.text, digits);
    });
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// The scan-check line after each generation: what a reader makes of the
// barcode, never a message box, and nothing once the preview is cleared.
TEST_F(Form1Fixture, ScanCheckLineFollowsEveryGeneration)
{
    auto* line = control<QLabel>("ScanStatusText");
    auto* icon = control<QLabel>("ScanStatusIcon");
    ASSERT_TRUE(line && icon);
    EXPECT_EQ(line->accessibleName(), QStringLiteral("Scan check"));
    EXPECT_GE(line->parentWidget()->y(), control<QPushButton>("PushButton1")->geometry().bottom());
    const Cases<int, QString, QString> rows = {
        {"UPC-A", 3, QStringLiteral("036000291452"), QStringLiteral("Scans as 036000291452 (UPC-A)")},
        {"UPC-A, wrong check digit", 3, QStringLiteral("036000291453"),
         QStringLiteral("Will not scan: the check digit should be 2, not 3")},
        {"UPC-A refused: no barcode", 3, QStringLiteral("12345"), QString()},
        {"Code 128", 1, QStringLiteral("Coca Cola"), QStringLiteral("Scans as Coca Cola (Code 128)")},
        {"Code 39 of nothing: no barcode", 2, QString(), QString()},
    };
    forEachCase(rows, [&](int option, const QString& text, const QString& status) {
        const std::size_t boxesBefore = fake.boxes.shown.size();
        chooseAndGenerate(option, text);
        EXPECT_EQ(line->text(), status);
        EXPECT_EQ(line->accessibleDescription(), status);
        EXPECT_EQ(icon->pixmap().isNull(), status.isEmpty());
        // Only the generate command's own messages: the check adds none.
        EXPECT_EQ(fake.boxes.shown.size() - boxesBefore, text == QStringLiteral("12345") ? 1u : 0u);
    });
}

// "Barcode must be all numeric" leaves the preview as it was, and Save and
// Print still output it: its scan line stays, a warning included.
TEST_F(Form1Fixture, ARefusedUpcTextKeepsTheScanLineOfThePreview)
{
    const Cases<int, QString, int, QString, QString> rows = {
        {"an unscannable UPC-A, then a letter in the text", 3, QStringLiteral("036000291453"), 3,
         QStringLiteral("03600029145X"), QStringLiteral("Will not scan: the check digit should be 2, not 3")},
        {"a Code 39, then UPC-E with an empty text", 2, QStringLiteral("LARKSPAN"), 4, QString(),
         QStringLiteral("Scans as LARKSPAN (Code 39)")},
    };
    auto* line = control<QLabel>("ScanStatusText");
    auto* icon = control<QLabel>("ScanStatusIcon");
    forEachCase(rows, [&](int earlierOption, const QString& earlier, int optionNumber, const QString& text,
                          const QString& status) {
        chooseAndGenerate(earlierOption, earlier);
        ASSERT_EQ(line->text().toStdString(), status.toStdString());
        const QImage preview = form->document().picture1.image();
        const QImage iconBefore = icon->pixmap().toImage();
        fake.boxes.shown.clear();
        chooseAndGenerate(optionNumber, text);
        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, QStringLiteral("Barcode must be all numeric"));
        EXPECT_EQ(form->document().picture1.image(), preview);
        EXPECT_EQ(line->text().toStdString(), status.toStdString());
        EXPECT_EQ(line->accessibleDescription(), status);
        EXPECT_EQ(icon->pixmap().toImage(), iconBefore);
    });
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// A UPC symbol is taller than the preview's box: it is clipped inside the
// border, which stays drawn, and nothing shows below it.
TEST_F(Form1Fixture, ThePreviewStaysInsideItsBorder)
{
    const QRect box = control<QFrame>("Shape1")->geometry();
    const auto rowsAtTheBottom = [&] {
        const QImage window = form->grab().toImage();
        return window.copy(box.left(), box.bottom(), box.width(), 3); // the border and below
    };
    const QImage empty = rowsAtTheBottom();
    chooseAndGenerate(3, QStringLiteral("036000291452"));
    ASSERT_GT(form->document().picture1.pixelHeight() + control<QWidget>("Picture1")->mapTo(form.get(), QPoint()).y(),
              box.bottom()) << "the symbol reaches past the box";
    EXPECT_EQ(rowsAtTheBottom(), empty);
}

} // namespace
} // namespace larkspan::test
