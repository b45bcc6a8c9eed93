#include "support/ImageProbe.h"

#include "symbology/CodePage1252.h"
#include "picture/DrawingSurface.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <functional>
#include <stdexcept>
#include <string>

namespace larkspan::test {
namespace {

TEST(RoundToPixel, HalvesGoToTheEvenNeighbour)
{
    struct Row
    {
        double value;
        int expected;
    };
    const Row rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(roundToPixel(row.value), row.expected);
    }
}

TEST(DrawingSurface, BoxCoversBothCorners)
{
    DrawingSurface surface(10, 4);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.fillBox(2, 1, 5, 2, Qt::black);
    EXPECT_EQ(rowBits(surface.image(), 0), "0000000000");
    EXPECT_EQ(rowBits(surface.image(), 1), "0011110000");
    EXPECT_EQ(rowBits(surface.image(), 2), "0011110000");
    EXPECT_EQ(rowBits(surface.image(), 3), "0000000000");
}

TEST(DrawingSurface, ALaterBoxPaintsOverTheEndColumnOfAnEarlierOne)
{
    DrawingSurface surface(6, 1);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.fillBox(0, 0, 2, 0, Qt::black);
    surface.fillBox(2, 0, 3, 0, Qt::white);
    EXPECT_EQ(rowBits(surface.image(), 0), "110000");
}

TEST(DrawingSurface, BoxesReversedOrOutsideAreClipped)
{
    DrawingSurface surface(4, 2);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.fillBox(10, 0, 2, 5, Qt::black);
    surface.fillBox(-5, -5, -1, -1, Qt::black);
    EXPECT_EQ(rowBits(surface.image(), 0), "0011");
    EXPECT_EQ(rowBits(surface.image(), 1), "0011");
}

TEST(DrawingSurface, FractionalCoordinatesRoundHalvesToEven)
{
    DrawingSurface surface(8, 1);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.fillBox(0.5, 0, 2.5, 0, Qt::black); // columns 0 to 2
    surface.fillBox(5.5, 0, 6.4, 0, Qt::black); // column 6
    EXPECT_EQ(rowBits(surface.image(), 0), "11100010");
}

TEST(DrawingSurface, SizesFollowTheContainerUnit)
{
    DrawingSurface surface;
    surface.setContainerScaleMode(ScaleMode::Twips);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.setWidth(7725);
    surface.setHeight(1515);
    EXPECT_EQ(surface.pixelWidth(), 515);
    EXPECT_EQ(surface.pixelHeight(), 101);
    EXPECT_DOUBLE_EQ(surface.width(), 7725);
    EXPECT_DOUBLE_EQ(surface.scaleWidth(), 515);
    EXPECT_DOUBLE_EQ(surface.outerPerInnerX(), 15);

    surface.setContainerScaleMode(ScaleMode::Pixels);
    surface.setHeight(109);
    EXPECT_EQ(surface.pixelHeight(), 109);
    EXPECT_DOUBLE_EQ(surface.outerPerInnerY(), 1);

    surface.setScaleMode(ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(surface.scaleHeight(), 109 * 15);
}

TEST(DrawingSurface, KeepsItsSizeWhenZeroInOneDirection)
{
    DrawingSurface surface;
    surface.setContainerScaleMode(ScaleMode::Pixels);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.setWidth(515);
    EXPECT_EQ(surface.pixelWidth(), 515);
    EXPECT_EQ(surface.pixelHeight(), 0);
    EXPECT_TRUE(surface.image().isNull());
    surface.setHeight(3);
    EXPECT_EQ(surface.image().size(), QSize(515, 3));
    EXPECT_DOUBLE_EQ(surface.outerPerInnerX(), 1);
}

TEST(DrawingSurface, ResizingKeepsWhatFitsAndFillsNewAreaWithBackground)
{
    DrawingSurface surface(4, 1);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.setContainerScaleMode(ScaleMode::Pixels);
    surface.fillBox(0, 0, 3, 0, Qt::black);
    surface.setWidth(2);
    surface.setWidth(6);
    EXPECT_EQ(rowBits(surface.image(), 0), "110000");
}

TEST(DrawingSurface, RefusesSizesBeyondTheLimit)
{
    DrawingSurface surface(4, 4);
    surface.setContainerScaleMode(ScaleMode::Pixels);
    EXPECT_THROW(surface.setWidth(kMaxSurfacePixels + 1), std::length_error);
    EXPECT_EQ(surface.pixelWidth(), 4);
    EXPECT_NO_THROW(surface.setWidth(-20));
    EXPECT_EQ(surface.pixelWidth(), 0);
}

// The pixels are made lazily and shared between surfaces; what a surface
// shows must still follow every step, and an image handed out never changes.
TEST(DrawingSurface, LazyPixelsFollowEveryStep)
{
    struct Row
    {
        const char* name;
        std::function<void(DrawingSurface&, DrawingSurface&)> steps; // on a 6 x 2 surface and a second one
        std::string row0, row1;
    };
    const auto box = [](DrawingSurface& s, double x1, double x2, QColor c) { s.fillBox(x1, 0, x2, 1, c); };
    const Row rows[] = {
        {"cleared after drawing", [&](auto& s, auto&) { box(s, 0, 5, Qt::black); s.cls(); }, "000000", "000000"},
        {"shrunk, drawn, grown: the new area is background",
         [&](auto& s, auto&) { box(s, 4, 5, Qt::black); s.setPixelSize(3, 2); box(s, 0, 0, Qt::black);
                               s.setPixelSize(6, 2); },
         "100000", "100000"},
        {"white on a cleared surface, then black beside it",
         [&](auto& s, auto&) { box(s, 0, 5, Qt::white); s.fillBox(2, 1, 3, 1, Qt::black); }, "000000", "001100"},
        {"drawn inside pixelsWithin's area, then beside it",
         [&](auto& s, auto&) {
             s.cls();
             QImage& pixels = s.pixelsWithin(QRect(1, 0, 3, 1));
             for (int x = 1; x <= 3; ++x)
                 pixels.setPixel(x, 0, qRgb(0, 0, 0));
             s.fillBox(5, 1, 5, 1, Qt::black);
         },
         "011100", "000001"},
        {"a copy of another surface's image, that one drawn on after",
         [&](auto& s, auto& other) { box(other, 1, 2, Qt::black); s.drawImage(other.image()); box(other, 0, 5, Qt::black); },
         "011000", "011000"},
        {"an image taken from it is not changed by later drawing",
         [&](auto& s, auto& other) { box(s, 0, 0, Qt::black); other.drawImage(s.image()); s.cls(); box(s, 5, 5, Qt::black);
                                     s.drawImage(other.image(), 2, 0); },
         "001000", "001000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DrawingSurface surface(6, 2);
        DrawingSurface other(6, 2);
        for (DrawingSurface* s : {&surface, &other})
            s->setScaleMode(ScaleMode::Pixels);
        const QImage before = surface.image();
        row.steps(surface, other);
        EXPECT_EQ(rowBits(surface.image(), 0), row.row0);
        EXPECT_EQ(rowBits(surface.image(), 1), row.row1);
        EXPECT_EQ(rowBits(before, 0), "000000") << "an image handed out earlier stays as it was";
    }
}

TEST(DrawingSurface, ClsShowsTheBackgroundPicture)
{
    DrawingSurface surface(4, 1);
    surface.setScaleMode(ScaleMode::Pixels);
    QImage background(2, 1, QImage::Format_RGB32);
    background.fill(Qt::black);
    surface.fillBox(3, 0, 3, 0, Qt::black);
    surface.setPicture(background);
    EXPECT_EQ(rowBits(surface.image(), 0), "1100"); // setting it repaints
    surface.fillBox(3, 0, 3, 0, Qt::black);
    surface.cls();
    EXPECT_EQ(rowBits(surface.image(), 0), "1100");
    surface.setPicture(std::nullopt);
    EXPECT_EQ(rowBits(surface.image(), 0), "0000");
}

TEST(DrawingSurface, PrintPutsTheTopLeftOfTheTextAtTheCurrentPoint)
{
    DrawingSurface surface(120, 60);
    surface.setScaleMode(ScaleMode::Pixels);
    surface.setFontSize(10);
    surface.setCurrentX(30);
    surface.setCurrentY(20);
    const double height = surface.textHeight(u"H");
    surface.print(u"H");
    const QRect ink = inkBounds(surface.image(), surface.image().rect());
    ASSERT_FALSE(ink.isNull());
    // The glyph sits inside its cell: below the top, left edge within its bearing.
    EXPECT_GE(ink.top(), 20);
    EXPECT_LT(ink.bottom(), 20 + height);
    EXPECT_GE(ink.left(), 30);
    EXPECT_LE(ink.left(), 32);
    EXPECT_DOUBLE_EQ(surface.currentX(), 0);
    EXPECT_DOUBLE_EQ(surface.currentY(), 20 + height);
    EXPECT_EQ(countGrey(surface.image()), 0) << "text is drawn without antialiasing";
}

TEST(DrawingSurface, FontIsLiberationSansBoldAtPointsOn96Dpi)
{
    DrawingSurface surface;
    surface.setFontSize(10);
    EXPECT_EQ(surface.font().pixelSize(), 13);
    EXPECT_TRUE(surface.font().bold());
    EXPECT_EQ(QFontInfo(surface.font()).family(), QStringLiteral("Liberation Sans"));
    surface.setFontSize(6);
    EXPECT_EQ(surface.font().pixelSize(), 8);
    EXPECT_THROW(surface.setFontSize(0), std::invalid_argument);
}

TEST(DrawingSurface, TextExtentsFollowTheScaleUnit)
{
    DrawingSurface surface(10, 10);
    surface.setFontSize(10);
    surface.setScaleMode(ScaleMode::Pixels);
    const double pixels = surface.textWidth(u"HELLO");
    EXPECT_GT(pixels, 20);
    surface.setScaleMode(ScaleMode::Twips);
    EXPECT_DOUBLE_EQ(surface.textWidth(u"HELLO"), pixels * 15);
}

TEST(CodePage1252, MapsEveryCharacterToOneByte)
{
    struct Row
    {
        const char16_t* text;
        std::string expected;
    };
    const Row rows[] = {
        {u"AZ az 09", "AZ az 09"},
        {u"\u00B2\u00B3\u00B9\u00BC", "\xB2\xB3\xB9\xBC"},  // Latin-1 half: same codes
        {u"\u20AC\u2122\u0178", "\x80\x99\x9F"},            // the code page's own 0x80 to 0x9F
        {u"\u4E2D\u0100", "\x81\x81"},                      // outside the code page
        {u"\U0001F600", "\x81\x81"},                        // a surrogate pair: both halves
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
        EXPECT_EQ(toWindows1252(QStringView(row.text)), row.expected);
    }
}

} // namespace
} // namespace larkspan::test
