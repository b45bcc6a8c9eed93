#include "app/FakeEnvironment.h"

#include "services/WindowServices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

#include <sys/stat.h>

namespace larkspan::test {
namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

TEST(CenterForm, PlacesTheWindowHalfTheDifferenceFromTheEdges)
{
    struct Row
    {
        QSizeF screen, window;
        QPointF expected;
    };
    const Row rows[] = {
        {{28800, 16200}, {28800, 16200}, {0, 0}},          // exactly the screen's size
        {{28800, 16200}, {29400, 16200}, {-300, 0}},       // 600 twips wider: no clamping
        {{28800, 16200}, {8160, 6870}, {10320, 4665}},     // the main window with its frame
        {{1000, 1000}, {1, 2}, {499.5, 499}},              // halves stay halves
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.window.width() << "x" << row.window.height());
        EXPECT_EQ(centeredPosition(row.screen, row.window), row.expected);
    }
}

TEST(FileExists, IsTrueForWhatTheFileSystemCanDate)
{
    QTemporaryDir dir;
    const QString readOnly = dir.filePath(QStringLiteral("read-only.txt"));
    writeFile(readOnly, "x");
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    struct Row
    {
        QString path;
        bool expected;
    };
    const Row rows[] = {
        {QString(), false},
        {readOnly, true},
        {dir.path(), true},
        {dir.filePath(QStringLiteral("missing")), false},
        {dir.filePath(QStringLiteral("missing/deeper/file")), false},
        {QString::fromUtf8("bad\0path", 8), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(FileExists(row.path), row.expected);
    }
}

TEST(IsOrdinaryFile, ExcludesFoldersHiddenFilesAndSpecialFiles)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain.jpg")), "x");
    writeFile(dir.filePath(QStringLiteral(".hidden.jpg")), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(isOrdinaryFile(dir.filePath(QStringLiteral("plain.jpg"))));
    EXPECT_FALSE(isOrdinaryFile(dir.filePath(QStringLiteral(".hidden.jpg"))));
    EXPECT_FALSE(isOrdinaryFile(dir.filePath(QStringLiteral("folder"))));
    EXPECT_FALSE(isOrdinaryFile(fifo));
    EXPECT_FALSE(isOrdinaryFile(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(isOrdinaryFile(QString()));
}

// A skin component that records the member calls it receives.
class RecordingSkin final : public SkinFramework
{
public:
    QVariant get(int member) const override
    {
        calls.push_back(QStringLiteral("get %1").arg(member));
        return member == 1 ? QVariant(options) : QVariant();
    }
    void set(int member, const QVariant& value) override
    {
        calls.push_back(QStringLiteral("set %1 %2").arg(member).arg(value.toString()));
        if (member == 1)
            options = value.toInt();
    }
    void call(int member, const QVariantList& arguments) override
    {
        QStringList shown;
        for (const QVariant& a : arguments)
            shown << (a.value<QWidget*>() ? QStringLiteral("<window>") : a.toString());
        calls.push_back(QStringLiteral("call %1 (%2)").arg(member).arg(shown.join(QLatin1Char(','))));
    }
    mutable QStringList calls;
    int options = 6;
};

// A window with one control of each kind that the skin does and does not recolour.
struct SkinWindow
{
    SkinWindow()
    {
        window.setObjectName(QStringLiteral("Form1"));
        auto* frame = new QGroupBox(QStringLiteral("Frame"), &window);
        new QRadioButton(QStringLiteral("Option"), frame);
        new QCheckBox(QStringLiteral("Check"), frame);
        new QLabel(QStringLiteral("Label"), frame);
        edit = new QLineEdit(frame);
        button = new QPushButton(QStringLiteral("Push"), &window);
        for (QWidget* w : window.findChildren<QWidget*>()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::white);
            w->setPalette(p);
        }
    }
    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
};

TEST(ApplySkin, AbsentFolderOrSpecialFileLeavesTheWindowAlone)
{
    struct Row
    {
        const char* name;
        std::function<void(const QString& skinPath)> prepare;
    };
    const Row rows[] = {
        {"absent", [](const QString&) {}},
        {"folder", [](const QString& path) { QDir().mkpath(path); }},
        {"pipe",
         [](const QString& path) {
             QDir().mkpath(QFileInfo(path).absolutePath());
             ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        row.prepare(skinFilePath(dir.path()));
        SkinWindow w;
        RecordingSkin skin;
        ApplySkin(w.window, dir.path(), skin);
        EXPECT_TRUE(skin.calls.isEmpty()) << "the component is never touched";
        for (QWidget* child : w.window.findChildren<QWidget*>()) {
            EXPECT_EQ(child->palette().color(QPalette::Window), QColor(Qt::white));
        }
    }
}

TEST(ApplySkin, PresentRecoloursAndCallsTheFiveMembersInOrder)
{
    QTemporaryDir dir;
    writeFile(skinFilePath(dir.path()), "QPushButton { color: red; }");
    SkinWindow w;
    RecordingSkin skin;
    ApplySkin(w.window, dir.path(), skin);

    const QString path = dir.path() + QStringLiteral("/x/o.cjs");
    EXPECT_EQ(skin.calls, (QStringList{QStringLiteral("call 2 (%1,)").arg(path), QStringLiteral("get 1"),
                                       QStringLiteral("set 1 7"), QStringLiteral("set 5 true"),
                                       QStringLiteral("set 10 true"), QStringLiteral("call 3 (<window>)")}));
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(w.window.palette().color(QPalette::Window), buttonFace);
    for (const char* kind : {"QGroupBox", "QRadioButton", "QCheckBox", "QLabel"}) {
        SCOPED_TRACE(kind);
        for (QWidget* child : w.window.findChildren<QWidget*>()) {
            if (child->inherits(kind) && !child->inherits("QLineEdit")) {
                EXPECT_EQ(child->palette().color(QPalette::Window), buttonFace);
            }
        }
    }
    EXPECT_EQ(w.edit->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(w.button->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(StyleSheetSkin, LoadsTheFileAndAppliesItToTheWindow)
{
    QTemporaryDir dir;
    const QString path = skinFilePath(dir.path());
    writeFile(path, "QWidget#Form1 { background: #102030; }");
    SkinWindow w;
    StyleSheetSkin skin;
    ApplySkin(w.window, dir.path(), skin);
    EXPECT_EQ(w.window.styleSheet(), QStringLiteral("QWidget#Form1 { background: #102030; }"));
    EXPECT_EQ(skin.get(1).toInt(), 1);
    EXPECT_TRUE(skin.get(5).toBool());
    EXPECT_TRUE(skin.get(10).toBool());
    EXPECT_THROW(skin.get(4), std::invalid_argument);
}

TEST(OpenHomePageAtRandom, OpensForSevenAndForNoOtherDraw)
{
    ManualClock clock;
    clock.timeOfDay = 43200.75;
    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        ScriptedRandom random;
        random.value = (n - 1) / 100.0 + 0.004; // inside the n-th hundredth
        RecordingUrlOpener opener;
        OpenHomePageAtRandom(random, clock, opener, QStringLiteral("https://www.example.test"));
        EXPECT_EQ(random.seeds, std::vector<std::uint32_t>{43200}) << "reseeded from the time of day";
        if (n == 7) {
            ASSERT_EQ(opener.opened.size(), 1u);
            EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("https://www.example.test")));
        } else {
            EXPECT_TRUE(opener.opened.empty());
        }
    }
}

} // namespace
} // namespace larkspan::test
