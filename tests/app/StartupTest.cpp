#include "FakeEnvironment.h"
#include "support/Cases.h"
#include "support/CursorBytes.h"
#include "support/Decode.h"

#include "core/ErrorReport.h"
#include "app/Form1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspan::test {
namespace {

class StartupFixture : public ::testing::Test
{
protected:
    Form1& load()
    {
        fake.environment.programFolder = folder.path();
        form = std::make_unique<Form1>(fake.environment);
        form->Form_Load();
        form->show();
        return *form;
    }
    template <typename T>
    T* control(const QString& name) const
    {
        return form->findChild<T*>(name);
    }
    QLineEdit* text1() const { return control<QLineEdit>(QStringLiteral("Text1")); }
    QCheckBox* check4() const { return control<QCheckBox>(QStringLiteral("Check4")); }
    void writeBeside(const QString& relative, const QByteArray& bytes)
    {
        const QString path = folder.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    FakeEnvironment fake;
    std::unique_ptr<Form1> form;
};

TEST_F(StartupFixture, FirstRunGivesTheDefaultsAndStoresTheCaptionChoice)
{
    load();
    EXPECT_EQ(text1()->text(), QString());
    EXPECT_TRUE(check4()->isChecked());
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("Bottom"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo2"))->currentText(), QStringLiteral("Regular"));
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo1"))->count(), 2);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("Combo2"))->count(), 5);
    const std::vector<std::pair<QString, QString>> expected{{QStringLiteral("With Caption"), QStringLiteral("1")}};
    EXPECT_EQ(fake.settings.writes, expected);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Larkspan"));
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_TRUE(fake.urlOpener.opened.empty());
    EXPECT_FALSE(form->hasCursorFile());
}

TEST_F(StartupFixture, RestoresTheCaptionChoiceLeniently)
{
    struct Row
    {
        const char* stored;
        bool checked;
        bool written; // start-up wrote "With Caption" back
    };
    const Row rows[] = {{"0", false, false}, {"1", true, true}, {"1.0", true, true}, {"1abc", true, true},
                        {"2", false, false}, {"", false, false}, {"yes", false, false}, {" 1", true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        fake.settings.values = {{QStringLiteral("With Caption"), QString::fromUtf8(row.stored)}};
        fake.settings.writes.clear();
        load();
        EXPECT_EQ(check4()->isChecked(), row.checked);
        const bool wrote = !fake.settings.writes.empty();
        EXPECT_EQ(wrote, row.written);
        const QString stored = fake.settings.values[QStringLiteral("With Caption")];
        EXPECT_EQ(stored, row.written ? QStringLiteral("1") : QString::fromUtf8(row.stored));
    }
}

TEST_F(StartupFixture, ALongRestoredTextStaysWholeAndGenerates)
{
    const QString restored = QStringLiteral("Restored text that is longer than 21 characters");
    fake.settings.values[QStringLiteral("Barcode")] = restored;
    load();
    EXPECT_EQ(text1()->text(), restored);
    form->PushButton2_Click();
    EXPECT_TRUE(fake.boxes.shown.empty());
    const Decoded decoded = decode(form->document().picture2.image(), Format::Code128);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(QString::fromStdString(decoded.text), restored);
}

TEST_F(StartupFixture, EveryChangeOfTheTextAndTheBoxIsStoredAtOnce)
{
    load();
    fake.settings.writes.clear();
    QTest::keyClicks(text1(), QStringLiteral("AB"));
    QTest::mouseClick(control<QPushButton>(QStringLiteral("PushButton5")), Qt::LeftButton);
    QTest::mouseClick(check4(), Qt::LeftButton);
    QTest::mouseClick(check4(), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option4")), Qt::LeftButton);
    using W = std::pair<QString, QString>;
    const std::vector<W> expected{
        {QStringLiteral("Barcode"), QStringLiteral("A")},
        {QStringLiteral("Barcode"), QStringLiteral("AB")},
        {QStringLiteral("Barcode"), QStringLiteral("Coca Cola 12pk $6.99")},
        {QStringLiteral("With Caption"), QStringLiteral("0")},
        {QStringLiteral("With Caption"), QStringLiteral("1")},
        {QStringLiteral("Barcode"), QStringLiteral("Coca C")},
    };
    EXPECT_EQ(fake.settings.writes, expected);
}

TEST_F(StartupFixture, HelpAndExampleTexts)
{
    load();
    form->PushButton4_Click();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text,
              QStringLiteral("Questions? Please contact Team Corvella at https://www.example.test/contact/"));
    EXPECT_EQ(fake.boxes.shown[0].title, QStringLiteral("Larkspan"));
    EXPECT_EQ(fake.boxes.shown[0].icon, MessageIcon::None);

    form->PushButton5_Click();
    EXPECT_EQ(text1()->text(), QStringLiteral("Coca Cola 12pk $6.99"));
    EXPECT_EQ(text1()->text().size(), 20);
    form->PushButton2_Click();
    const Decoded decoded = decode(form->document().picture2.image(), Format::Code128);
    EXPECT_EQ(decoded.text, "Coca Cola 12pk $6.99");

    fake.boxes.shown.clear();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option3")), Qt::LeftButton);
    form->PushButton5_Click();
    form->PushButton2_Click();
    ASSERT_EQ(fake.boxes.shown.size(), 1u);
    EXPECT_EQ(fake.boxes.shown[0].text, QStringLiteral("Barcode must be all numeric"));
}

TEST_F(StartupFixture, FailingStepsOfTheCommandsAreReportedAndTheCommandGoesOn)
{
    load();
    // The help message itself fails: the report names step 100 of PushButton4_Click.
    fake.boxes.onShow = [](const ShownMessage& m) {
        if (m.title != QStringLiteral("Application Error"))
            throw std::runtime_error("Display failure");
    };
    form->PushButton4_Click();
    ASSERT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_EQ(fake.boxes.shown[1].text,
              buildErrorReport(QStringLiteral("Display failure"), QStringLiteral("PushButton4_Click"), 100,
                               QStringLiteral("help@example.test")));

    // Code 39's rejection message fails at step 154; step 156 still copies the preview.
    fake.boxes.shown.clear();
    QTest::mouseClick(control<QRadioButton>(QStringLiteral("Option2")), Qt::LeftButton);
    text1()->setText(QStringLiteral("A#B"));
    form->PushButton2_Click();
    ASSERT_EQ(fake.boxes.shown.size(), 2u);
    EXPECT_TRUE(fake.boxes.shown[1].text.contains(QStringLiteral("PushButton2_Click at line 154\r\r")));
    EXPECT_EQ(form->document().picture2.pixelHeight(), 56) << "CopyPreview ran after the failure";
    EXPECT_EQ(form->document().picture2.image(), form->document().picture1.image());
}

void moveMouse(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(StartupFixture, PointerIsTheHandOverButtonsAndTheDefaultOverTheSurfaces)
{
    writeBeside(QStringLiteral("HAND-M.CUR"), cursorFile(32, {9, 3}));
    load();
    ASSERT_TRUE(form->hasCursorFile());
    EXPECT_EQ(form->customPointer().hotSpot(), QPoint(9, 3));

    struct Row
    {
        const char* over;
        MousePointer expected;
    };
    // Each row starts from the pointer the row before left.
    const Row rows[] = {
        {"PushButton2", MousePointer::Custom}, {"Form1", MousePointer::Default},
        {"PushButton4", MousePointer::Custom}, {"Option1", MousePointer::Custom}, // no handler: unchanged
        {"Frame1", MousePointer::Default},     {"PushButton1", MousePointer::Custom},
        {"Combo1", MousePointer::Custom},      {"Frame2", MousePointer::Default},
        {"PushButton3", MousePointer::Custom}, {"Frame3", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Label2", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Label3", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Check4", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Picture1", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Text1", MousePointer::Default},
        {"PushButton5", MousePointer::Custom}, {"Shape1", MousePointer::Custom},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.over);
        QWidget* widget = std::string_view(row.over) == "Form1" ? form.get()
                                                                : control<QWidget>(QString::fromUtf8(row.over));
        ASSERT_NE(widget, nullptr);
        // A point of the control's own surface: its top-left corner area.
        moveMouse(widget, QPoint(2, 2));
        EXPECT_EQ(form->mousePointer(), row.expected);
    }
    EXPECT_EQ(form->cursor().hotSpot(), QPoint(9, 3)) << "the hand is the cursor file's picture";

    form->setMousePointer(MousePointer::Hourglass);
    moveMouse(control<QWidget>(QStringLiteral("PushButton2")), QPoint(2, 2));
    moveMouse(form.get(), QPoint(2, 2));
    EXPECT_EQ(form->mousePointer(), MousePointer::Hourglass) << "nothing replaces the hourglass";
}

TEST_F(StartupFixture, WithoutACursorFileTheHandLooksLikeTheArrow)
{
    writeBeside(QStringLiteral("HAND-M.CUR"), "not a cursor");
    load();
    EXPECT_FALSE(form->hasCursorFile());
    EXPECT_EQ(form->customPointer().shape(), Qt::ArrowCursor);
}

// A FIFO at the cursor file's name once kept start-up waiting for a writer
// for good; alarm() ends a run that would hang.
TEST_F(StartupFixture, ACursorFileThatIsNoFileIsSkipped)
{
    const Cases<std::function<void(const QString&)>> rows = {
        {"FIFO",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
    };
    forEachCase(rows, [&](const std::function<void(const QString&)>& prepare) {
        const QString path = folder.filePath(QStringLiteral("HAND-M.CUR"));
        prepare(path);
        ::alarm(10);
        load();
        ::alarm(0);
        EXPECT_FALSE(form->hasCursorFile());
        EXPECT_EQ(form->customPointer().shape(), Qt::ArrowCursor);
        EXPECT_TRUE(QFile::remove(path) || QDir(path).removeRecursively());
    });
}

TEST_F(StartupFixture, SkinFileRecoloursAndAppliesTheStyleSheet)
{
    writeBeside(QStringLiteral("x/o.cjs"), "QPushButton { font-style: italic; }");
    load();
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(form->palette().color(QPalette::Window), buttonFace);
    for (const char* name : {"Frame1", "Frame2", "Frame3", "Option1", "Option4", "Check4", "Label2", "Label3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control<QWidget>(QString::fromUtf8(name))->palette().color(QPalette::Window), buttonFace);
    }
    EXPECT_EQ(control<QWidget>(QStringLiteral("Shape1"))->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form->styleSheet(), QStringLiteral("QPushButton { font-style: italic; }"));
}

TEST_F(StartupFixture, HomePageOpensOnlyForTheSeventhHundredth)
{
    fake.random.value = 0.065;
    load();
    ASSERT_EQ(fake.urlOpener.opened.size(), 1u);
    EXPECT_EQ(fake.urlOpener.opened[0], QUrl(QStringLiteral("https://www.example.test")));
    EXPECT_EQ(fake.random.seeds, std::vector<std::uint32_t>{45296});
}

TEST_F(StartupFixture, SplashComesBeforeTheWindowIsSetUp)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QDir().mkpath(folder.path() + QStringLiteral("/Splash"));
    ASSERT_TRUE(picture.save(folder.path() + QStringLiteral("/Splash/welcome.png")));
    fake.settings.values[QStringLiteral("Barcode")] = QStringLiteral("kept");
    load();
    ASSERT_NE(form->splash(), nullptr);
    EXPECT_TRUE(form->splash()->wasShown());
    EXPECT_FALSE(form->splash()->isVisible());
    EXPECT_EQ(text1()->text(), QStringLiteral("kept"));
}

} // namespace
} // namespace larkspan::test
