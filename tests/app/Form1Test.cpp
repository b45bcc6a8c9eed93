#include "Form1Test.h"

#include "support/Cases.h"
#include "support/Decode.h"
#include "support/ImageProbe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace larkspan::test {

void Form1Fixture::chooseAndGenerate(int optionNumber, const QString& text)
{
    QTest::mouseClick(option(optionNumber), Qt::LeftButton);
    text1()->setText(text);
    QTest::mouseClick(control<QPushButton>("PushButton2"), Qt::LeftButton);
}

namespace {

struct ControlRow
{
    const char* name;
    const char* className;
    const char* caption; // nullptr: none to check
    const char* container;
    int left, top, width, height; // twips
};

// The window's design, twips converted at 15 per pixel.
const ControlRow kLayout[] = {
    {"PushButton4", "QPushButton", "Help", "Form1", 120, 120, 3840, 405},
    {"PushButton5", "QPushButton", "Load Sample/Example Barcode", "Form1", 4080, 120, 3840, 405},
    {"Frame1", "QGroupBox", "Barcode Type", "Form1", 120, 600, 7800, 700},
    {"Option1", "QRadioButton", "Code 128", "Frame1", 240, 300, 1185, 225},
    {"Option2", "QRadioButton", "Code 39", "Frame1", 1680, 300, 1185, 225},
    {"Option3", "QRadioButton", "UPC - A", "Frame1", 3000, 300, 1185, 225},
    {"Option4", "QRadioButton", "UPC - E", "Frame1", 4320, 300, 1185, 225},
    {"Frame3", "QGroupBox", "Text To Barcode", "Form1", 120, 1395, 7800, 800},
    {"Text1", "QLineEdit", "", "Frame3", 180, 300, 7420, 345},
    {"Frame2", "QGroupBox", "Barcode 128 Options", "Form1", 120, 2280, 7800, 1160},
    {"Check4", "QCheckBox", " With Caption", "Frame2", 225, 300, 1725, 240},
    {"Label2", "QLabel", "Alignment:", "Frame2", 225, 695, 900, 225},
    {"Combo1", "QComboBox", nullptr, "Frame2", 1215, 650, 2370, 345},
    {"Label3", "QLabel", "Style:", "Frame2", 4200, 690, 465, 225},
    {"Combo2", "QComboBox", nullptr, "Frame2", 4770, 650, 2370, 345},
    {"PushButton2", "QPushButton", "Start Generating Barcode", "Form1", 120, 3555, 7800, 405},
    {"Shape1", "QFrame", nullptr, "Form1", 120, 4080, 7800, 1725},
    {"PushButton1", "QPushButton", "Save As JPG", "Form1", 120, 5925, 3840, 405},
    {"PushButton3", "QPushButton", "Print Barcode", "Form1", 4080, 5925, 3840, 405},
};

int px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

QString captionOf(const QWidget* widget)
{
    if (const auto* b = qobject_cast<const QAbstractButton*>(widget))
        return b->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(widget))
        return g->title();
    if (const auto* l = qobject_cast<const QLabel*>(widget))
        return l->text();
    if (const auto* e = qobject_cast<const QLineEdit*>(widget))
        return e->text();
    return {};
}

TEST_F(Form1Fixture, ControlsStandWhereTheDesignPutsThem)
{
    for (const ControlRow& row : kLayout) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = control<QWidget>(row.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        EXPECT_EQ(widget->parentWidget()->objectName(), QLatin1String(row.container));
        // A caption wider than its design box widens the box to the right only.
        const QRect design(px(row.left), px(row.top), px(row.width), px(row.height));
        const bool captioned = qobject_cast<const QLabel*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
                               qobject_cast<const QCheckBox*>(widget);
        EXPECT_EQ(widget->geometry(),
                  captioned ? QRect(design.topLeft(), QSize(std::max(design.width(), widget->sizeHint().width()),
                                                            design.height()))
                            : design);
        if (row.caption) {
            EXPECT_EQ(captionOf(widget), QString::fromUtf8(row.caption));
        }
    }
}

TEST_F(Form1Fixture, WindowIsFixedWithTheDesignFonts)
{
    // The design's 536 x 430 client area and the scan-check line below it.
    EXPECT_EQ(form->size(), QSize(536, 430 + 24));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "cannot be resized";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Larkspan"));

    const QFontInfo windowFont(form->font());
    EXPECT_EQ(windowFont.family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(windowFont.bold());
    EXPECT_DOUBLE_EQ(form->font().pointSizeF(), 9.0);
    for (int n = 1; n <= 5; ++n) {
        const auto* button = control<QPushButton>(QStringLiteral("PushButton%1").arg(n).toLatin1().constData());
        EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 11.25);
        EXPECT_TRUE(button->font().bold());
        EXPECT_EQ(QFontInfo(button->font()).family(), QStringLiteral("Liberation Sans"));
    }
}

TEST_F(Form1Fixture, FramesLabelsOptionsAndBackdropAreWhite)
{
    for (const char* name : {"Form1", "Frame1", "Frame2", "Frame3", "Option1", "Option2", "Option3", "Option4",
                             "Check4", "Label2", "Label3", "Shape1"}) {
        SCOPED_TRACE(name);
        const QWidget* widget = std::string_view(name) == "Form1" ? form.get() : control<QWidget>(name);
        EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_TRUE(widget->autoFillBackground());
    }
}

// Run at QT_SCALE_FACTOR 1, 1.5 and 2 (see CMakeLists.txt).
TEST_F(Form1Fixture, EveryCaptionShowsWholeAndOverlapsNoNeighbour)
{
    for (const char* name : {"Option1", "Option2", "Option3", "Option4", "Check4", "Label2", "Label3"}) {
        SCOPED_TRACE(name);
        const QWidget* widget = control<QWidget>(name);
        EXPECT_LE(widget->sizeHint().width(), widget->width());
        for (const QObject* sibling : widget->parentWidget()->children()) {
            const auto* other = qobject_cast<const QWidget*>(sibling);
            if (other != nullptr && other != widget) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry())) << other->objectName().toStdString();
            }
        }
    }
}

TEST_F(Form1Fixture, FramesAreWhiteInsideTheirBorder)
{
    form->show();
    const QImage window = form->grab().toImage();
    // Right of the last control in each frame: nothing but the frame's own fill.
    for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
        SCOPED_TRACE(name);
        const QWidget* frame = control<QWidget>(name);
        const QRect inside = QRect(frame->mapTo(form.get(), QPoint(0, 0)), frame->size()).adjusted(4, 24, -4, -4);
        const QPoint spot(inside.right() - 2, inside.bottom() - 2);
        EXPECT_EQ(window.pixelColor(spot), QColor(Qt::white)) << spot.x() << "," << spot.y();
    }
}

TEST_F(Form1Fixture, PicturesHaveNoBorderAndPicture2LiesOutsideTheClientArea)
{
    const QWidget* picture1 = control<QWidget>("Picture1");
    const QWidget* picture2 = control<QWidget>("Picture2");
    EXPECT_EQ(QRect(picture1->mapTo(form.get(), QPoint(0, 0)), picture1->size()),
              QRect(px(160), px(4200), px(7725), px(1515)));
    EXPECT_EQ(picture2->geometry(), QRect(px(120), px(7320), px(525), px(495)));
    EXPECT_GE(picture2->y(), form->height());
    EXPECT_EQ(form->document().picture1.pixelWidth(), picture1->width());
}

TEST_F(Form1Fixture, OpeningRunsNoneOfTheSymbologyHandlers)
{
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_EQ(form->textLimit(), 0);
    EXPECT_TRUE(control<QGroupBox>("Frame2")->isEnabled());
    const QString longText(40, QLatin1Char('x'));
    QTest::keyClicks(text1(), longText);
    EXPECT_EQ(text1()->text(), longText) << "no limit until a button is chosen";
    EXPECT_EQ(form->request().symbology, Symbology::Code128);
    EXPECT_TRUE(form->request().withCaption);
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), QStringLiteral("Bottom"));
    EXPECT_EQ(control<QComboBox>("Combo2")->currentText(), QStringLiteral("Regular"));
}

TEST_F(Form1Fixture, SymbologyButtonsCutTheTextAndSetTheLimits)
{
    struct Row
    {
        int option;
        int textBefore;
        int textAfter;
        int limit;
        bool frame2;
    };
    // Cuts only for UPC; a longer text survives Code 128 and Code 39.
    const Row rows[] = {
        {3, 20, 12, 12, false}, {1, 12, 12, 21, true}, {4, 20, 6, 6, false},
        {2, 25, 25, 21, false}, {1, 25, 25, 21, true}, {3, 9, 9, 12, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "Option" << row.option << " with " << row.textBefore);
        const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").left(row.textBefore);
        text1()->setText(text);
        QTest::mouseClick(option(row.option), Qt::LeftButton);
        EXPECT_EQ(text1()->text(), text.left(row.textAfter));
        EXPECT_EQ(form->textLimit(), row.limit);
        EXPECT_EQ(control<QGroupBox>("Frame2")->isEnabled(), row.frame2);
        // Choosing another button first, so the next row's click is a change.
        QTest::mouseClick(option(row.option == 4 ? 1 : row.option + 1), Qt::LeftButton);
    }
}

TEST_F(Form1Fixture, KeyboardLimitStopsTypingButKeepsALongerText)
{
    QTest::mouseClick(option(2), Qt::LeftButton);
    text1()->clear();
    QTest::keyClicks(text1(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(text1()->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));

    const QString restored(30, QLatin1Char('R'));
    text1()->setText(restored);
    QTest::keyClick(text1(), Qt::Key_A);
    EXPECT_EQ(text1()->text(), restored);
    QTest::keyClick(text1(), Qt::Key_Backspace);
    EXPECT_EQ(text1()->text(), restored.left(29));

    // A paste keeps only what fits.
    text1()->setText(QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    QApplication::clipboard()->setText(QStringLiteral("123456"));
    text1()->setCursorPosition(2);
    QTest::keySequence(text1(), QKeySequence::Paste);
    EXPECT_EQ(text1()->text(), QStringLiteral("AB123CDEFGHIJKLMNOPQR"));
    EXPECT_EQ(text1()->cursorPosition(), 5);
}

// Edits over a selection: what is inserted is cut to what still fits, so a
// longer text the program set can shrink but never grow.
TEST_F(Form1Fixture, KeyboardLimitHoldsForEditsOverASelection)
{
    struct Row
    {
        const char* note;
        int option;
        QString start;      // set by the program
        int from, length;   // the selection
        bool paste;         // else typed
        QString inserted;
        QString result;
    };
    const QString thirty(30, QLatin1Char('R'));
    const Row rows[] = {
        {"typed over 5 of 30: nothing fits", 2, thirty, 0, 5, false, QStringLiteral("x"), QString(25, QLatin1Char('R'))},
        {"pasted over 5 of 30: nothing fits", 2, thirty, 0, 5, true, QStringLiteral("abcdefghij"),
         QString(25, QLatin1Char('R'))},
        {"pasted over 2 of 19: cut to 4", 2, QStringLiteral("ABCDEFGHIJKLMNOPQRS"), 1, 2, true,
         QStringLiteral("123456"), QStringLiteral("A1234DEFGHIJKLMNOPQRS")},
        {"UPC-A: pasted over 2 of 10 digits", 3, QStringLiteral("0360002914"), 8, 2, true, QStringLiteral("98765"),
         QStringLiteral("036000299876")},
        {"typed over 1 of 21: fits", 1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), 20, 1, false, QStringLiteral("z"),
         QStringLiteral("ABCDEFGHIJKLMNOPQRSTz")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.note);
        QTest::mouseClick(option(row.option), Qt::LeftButton);
        text1()->setText(row.start);
        text1()->setSelection(row.from, row.length);
        if (row.paste) {
            QApplication::clipboard()->setText(row.inserted);
            QTest::keySequence(text1(), QKeySequence::Paste);
        } else {
            QTest::keyClicks(text1(), row.inserted);
        }
        EXPECT_EQ(text1()->text(), row.result);
    }
}

// The limit counts UTF-16 code units, as the box always has (an emoji two),
// and never keeps half a surrogate pair: a character that does not fit whole
// is left out, and the stored text is the box's.
TEST_F(Form1Fixture, KeyboardLimitNeverSplitsACharacter)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
    const QString beam = QString::fromUtf8("\xF0\x9F\x98\x81"); // U+1F601, the same first unit
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    enum class Edit { Typed, Composed, Pasted };
    const Cases<QString, int, Edit, QString, QString> rows = {
        {"typed at 20 of 21: left out", twenty, 20, Edit::Typed, grin, twenty},
        {"composed by an input method at 20: left out", twenty, 20, Edit::Composed, grin, twenty},
        {"pasted at 20: left out", twenty, 20, Edit::Pasted, grin, twenty},
        {"typed at 19: fits", twenty.left(19), 19, Edit::Typed, grin, twenty.left(19) + grin},
        {"pasted at 18: the letter and the emoji fit, not the last letter", twenty.left(18), 18, Edit::Pasted,
         QLatin1Char('a') + grin + QLatin1Char('b'), twenty.left(18) + QLatin1Char('a') + grin},
        {"pasted at 19: the letter fits, not the emoji", twenty.left(19), 19, Edit::Pasted,
         QLatin1Char('a') + grin, twenty.left(19) + QLatin1Char('a')},
        {"typed before an emoji that shares its first unit: left out", twenty.left(18) + grin, 18,
         Edit::Typed, beam, twenty.left(18) + grin},
    };
    QTest::mouseClick(option(2), Qt::LeftButton); // Code 39: 21
    forEachCase(rows, [&](const QString& start, int cursor, Edit edit, const QString& inserted,
                          const QString& result) {
        text1()->setText(start);
        text1()->setCursorPosition(cursor);
        if (edit == Edit::Typed) {
            QTest::sendKeyEvent(QTest::Click, text1(), Qt::Key_unknown, inserted, Qt::NoModifier);
        } else if (edit == Edit::Composed) {
            QInputMethodEvent commit;
            commit.setCommitString(inserted);
            QApplication::sendEvent(text1(), &commit);
        } else {
            QApplication::clipboard()->setText(inserted);
            QTest::keySequence(text1(), QKeySequence::Paste);
        }
        EXPECT_EQ(text1()->text().toStdString(), result.toStdString());
        EXPECT_EQ(fake.settings.values[QStringLiteral("Barcode")], text1()->text());
    });

    // Choosing UPC-A cuts to 12 units, but not through an emoji.
    text1()->setText(QStringLiteral("01234567890") + grin);
    QTest::mouseClick(option(3), Qt::LeftButton);
    EXPECT_EQ(text1()->text().toStdString(), "01234567890");
}

TEST_F(Form1Fixture, Code39GenerationDrawsIntoPicture1AndCopiesIntoPicture2)
{
    chooseAndGenerate(2, QStringLiteral("Larkspan-39"));
    EXPECT_TRUE(fake.boxes.shown.empty());
    const BarcodeDocument& document = form->document();
    EXPECT_EQ(document.picture1.pixelHeight(), 56);
    EXPECT_EQ(document.picture2.image(), document.picture1.image());
    EXPECT_EQ(control<QWidget>("Picture1")->size(), document.picture1.image().size());
    EXPECT_EQ(form->mousePointer(), MousePointer::Default);
    const Decoded decoded = decode(document.picture2.image(), Format::Code39);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, "LARKSPAN-39");
}

TEST_F(Form1Fixture, Code39RejectionShowsAPlainBox)
{
    chooseAndGenerate(2, QStringLiteral("user@example"));
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text,
              QStringLiteral("Error(54548):Illegal character for this symbology specified."));
    EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Larkspan"));
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::None);
}

TEST_F(Form1Fixture, UpcInputMessagesComeFromTheWindow)
{
    const Cases<int, QString, QString> rows = {
        {"UPC-A with letters", 3, QStringLiteral("1234567890AB"), QStringLiteral("Barcode must be all numeric")},
        {"UPC-A empty", 3, QString(), QStringLiteral("Barcode must be all numeric")},
        {"UPC-A of 5 digits", 3, QStringLiteral("12345"), QStringLiteral("Barcode me be 12 digit")},
        {"UPC-E of 4 digits", 4, QStringLiteral("1234"), QStringLiteral("Barcode me be 6 digit")},
    };
    forEachCase(rows, [&](int option, const QString& text, const QString& message) {
        fake.boxes.shown.clear();
        chooseAndGenerate(option, text);
        ASSERT_EQ(fake.boxes.shown.size(), 1u);
        EXPECT_EQ(fake.boxes.shown[0].text, message);
    });
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// The keyboard and the clipboard: typing starts in the text box, Enter
// generates, Ctrl+C copies the box's selection or else the picture that
// "Save As JPG" would write, as the preview's "Copy" does.
TEST_F(Form1Fixture, KeyboardAndClipboard)
{
    EXPECT_EQ(form->focusWidget(), text1());
    option(2)->click();
    text1()->setText(QStringLiteral("HELLO"));
    QTest::keyClick(text1(), Qt::Key_Return);
    EXPECT_EQ(control<QLabel>("ScanStatusText")->text(), QStringLiteral("Scans as HELLO (Code 39)"));
    const QImage saved = outputImage(form->document(), Symbology::Code39);
    ASSERT_FALSE(saved.isNull());

    text1()->deselect();
    QTest::keyClick(text1(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(fake.clipboard.images.size(), 1u);
    EXPECT_EQ(fake.clipboard.images[0], saved);

    QGuiApplication::clipboard()->clear();
    text1()->setSelection(0, 3);
    QTest::keyClick(text1(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fake.clipboard.images.size(), 1u) << "the selection, not the picture";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("HEL"));

    auto* copy = form->findChild<QAction*>(QStringLiteral("CopyPicture"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy"));
    copy->trigger();
    ASSERT_EQ(fake.clipboard.images.size(), 2u);
    EXPECT_EQ(fake.clipboard.images[1], saved);
}

} // namespace
} // namespace larkspan::test
