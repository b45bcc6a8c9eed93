#include "app/FakeEnvironment.h"

#include "services/Splash.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

namespace larkspan::test {
namespace {

TEST(SplashLayout, FramesANineHundredBySixHundredPicture)
{
    const SplashLayout layout = computeSplashLayout(900, 600);
    EXPECT_EQ(layout.window, QRect(0, 0, 900, 900));
    EXPECT_EQ(layout.image1, QRect(0, 0, 900, 900));
    EXPECT_EQ(layout.check1, QRect(120, 505, 4215, 375));
    EXPECT_EQ(layout.lines[0], QLine(0, 0, 0, 10000));
    EXPECT_EQ(layout.lines[1], QLine(0, 0, 10000, 0));
    EXPECT_EQ(layout.lines[2], QLine(890, 0, 890, 10000));
    EXPECT_EQ(layout.lines[3], QLine(0, 890, 10000, 890));
}

TEST(LeadingNumber, ReadsTheLeadingNumberLeniently)
{
    struct Row
    {
        const char* text;
        double expected;
    };
    const Row rows[] = {{"1", 1},      {"0", 0},    {"1.0", 1},  {"1abc", 1}, {"2", 2},   {"", 0},
                        {"abc", 0},    {" 1 ", 1},  {"-1", -1},  {"+3x", 3},  {".5", 0.5}, {"1e2", 100},
                        {"1e", 1},     {"1.", 1},   {"--1", 0},  {"1e999", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(row.text)), row.expected);
    }
}

class SplashFixture : public ::testing::Test
{
public:
    // A picture of 60 x 40 pixels: 900 x 600 twips.
    void addPicture(const QString& name, QSize size = {60, 40})
    {
        QDir().mkpath(folder());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ASSERT_TRUE(image.save(folder() + name, "PNG"));
    }
    void addFile(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString folder() const { return dir.path() + QStringLiteral("/Splash/"); }

    // Shows the splash; each event pump moves the clock on by a quarter second.
    std::unique_ptr<Splash> show(bool developmentRun = false)
    {
        clock.step = 0;
        auto splash = std::make_unique<Splash>(SplashContext{settings, clock,
                                                             [this] {
                                                                 ++pumps;
                                                                 clock.now += 0.25;
                                                                 if (onPump)
                                                                     onPump();
                                                             },
                                                             dir.path(), developmentRun, 15.0});
        current = splash.get();
        splash->SplashShow();
        return splash;
    }

    QTemporaryDir dir;
    MemorySettings settings;
    ManualClock clock;
    int pumps = 0;
    std::function<void()> onPump;
    Splash* current = nullptr;
};

TEST_F(SplashFixture, CasesWithoutASplash)
{
    struct Row
    {
        const char* name;
        std::function<void(SplashFixture&)> prepare;
    };
    const Row rows[] = {
        {"no folder", [](SplashFixture&) {}},
        {"empty folder", [](SplashFixture& f) { QDir().mkpath(f.folder()); }},
        {"switched off", [](SplashFixture& f) {
             f.addPicture(QStringLiteral("a.png"));
             f.settings.values[QStringLiteral("ShowAgain")] = QStringLiteral("1");
         }},
        {"not a picture", [](SplashFixture& f) { f.addFile(QStringLiteral("a.jpg"), "this is no picture"); }},
        {"hidden file alone", [](SplashFixture& f) { f.addPicture(QStringLiteral(".a.png")); }},
        {"only a folder", [](SplashFixture& f) { QDir().mkpath(f.folder() + QStringLiteral("a.png")); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder()).removeRecursively();
        settings.values.clear();
        pumps = 0;
        row.prepare(*this);
        const auto splash = show();
        EXPECT_FALSE(splash->wasShown());
        EXPECT_EQ(pumps, 0) << "start-up goes on at once";
        EXPECT_TRUE(settings.writes.empty());
    }
}

TEST_F(SplashFixture, ShowsTheFirstPictureByNameForFourSeconds)
{
    addPicture(QStringLiteral("b.png"), {30, 30});
    addPicture(QStringLiteral("a.png"));
    bool visibleWhileWaiting = false;
    onPump = [this, &visibleWhileWaiting] { visibleWhileWaiting = current->isVisible(); };
    const auto splash = show();
    ASSERT_TRUE(splash->wasShown());
    EXPECT_TRUE(splash->picturePath().endsWith(QStringLiteral("/a.png")));
    EXPECT_TRUE(visibleWhileWaiting);
    EXPECT_FALSE(splash->isVisible()) << "hidden when the pause is over";
    EXPECT_EQ(pumps, 16) << "4 seconds in quarter-second steps";
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("Larkspan"));
    EXPECT_EQ(splash->size(), QSize(60, 60));
    const auto* check = splash->findChild<QCheckBox*>(QStringLiteral("Check1"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("Hide this at next startup"));
    EXPECT_EQ(check->geometry(), QRect(8, 34, 281, 25));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Image1"))->geometry(), QRect(0, 0, 60, 60));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SplashFixture, DevelopmentRunsWaitFourTenthsOfASecond)
{
    addPicture(QStringLiteral("a.png"));
    const auto splash = show(true);
    ASSERT_TRUE(splash->wasShown());
    EXPECT_EQ(pumps, 2);
}

TEST_F(SplashFixture, TickingTheBoxTurnsTheSplashOffForGood)
{
    addPicture(QStringLiteral("a.png"));
    int clicks = 0;
    onPump = [this, &clicks] {
        if (clicks++ == 3)
            current->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    };
    show();
    EXPECT_EQ(settings.values[QStringLiteral("ShowAgain")], QStringLiteral("1"));

    pumps = 0;
    onPump = nullptr;
    const auto again = show();
    EXPECT_FALSE(again->wasShown());
}

TEST_F(SplashFixture, TickingAndUntickingLeavesZero)
{
    addPicture(QStringLiteral("a.png"));
    int pump = 0;
    onPump = [this, &pump] {
        ++pump;
        if (pump == 2 || pump == 5)
            current->findChild<QCheckBox*>(QStringLiteral("Check1"))->click();
    };
    show();
    ASSERT_EQ(settings.writes.size(), 2u);
    EXPECT_EQ(settings.writes[0].second, QStringLiteral("1"));
    EXPECT_EQ(settings.writes[1].second, QStringLiteral("0"));
}

} // namespace
} // namespace larkspan::test

namespace larkspan::test {
namespace {

// The first picture by name ignoring case, ties by the exact name.
TEST(SplashOrder, FirstByNameIgnoringCase)
{
    struct Row
    {
        QStringList files;
        const char* first;
    };
    const Row rows[] = {
        {{QStringLiteral("B.png"), QStringLiteral("a.png")}, "a.png"},
        {{QStringLiteral("b.png"), QStringLiteral("A.png"), QStringLiteral("c.png")}, "A.png"},
        {{QStringLiteral("a.png"), QStringLiteral("A.png")}, "A.png"},
    };
    for (const Row& row : rows) {
        QTemporaryDir dir;
        for (const QString& name : row.files) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(firstSplashPicture(dir.path()), dir.filePath(QString::fromLatin1(row.first)));
    }
}

} // namespace
} // namespace larkspan::test
