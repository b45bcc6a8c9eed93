#include "CliHarness.h"

#include "label/LabelPages.h"
#include "label/LabelPainter.h"
#include "label/Stock.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

// Modules within each symbology's sizes, in whole printer dots, and labels
// that shorten bars, then shrink the module, then turn or refuse with the fix.

namespace larkspan::test {
namespace {

TEST(LabelSizes, ModulesAreTheNearestWholeDotsWithinTheTable)
{
    struct Row
    {
        Arguments arguments; // after --symbology NAME
        int dots;
        const char* note; // the line on standard error, "" for none
    };
    const Row rows[] = {
        // Nearest: 0.33 mm at 203 dpi is 2.64 dots, 3 dots = 0.375 mm (+14 %).
        {{"ean13", "--module", "0.33", "--dpi", "203"}, 3,
         "the module is 0.375 mm (3 dots at 203 dpi), not the 0.330 mm asked"},
        {{"ean13", "--module", "0.33", "--dpi", "300"}, 4, ""}, // 0.339 mm, within 5 %
        // Below the minimum: the fewest dots at or above it (3 dots = 0.254 < 0.264).
        {{"ean13", "--module", "0.1", "--dpi", "300"}, 4,
         "the module is 0.339 mm (4 dots at 300 dpi), not the 0.100 mm asked; EAN-13's minimum is 0.264 mm "
         "(--allow-undersize allows less)"},
        {{"ean13", "--module", "0.1", "--dpi", "300", "--allow-undersize"}, 1,
         "warning: the module 0.085 mm is below EAN-13's minimum of 0.264 mm (--allow-undersize)"},
        // Above the maximum: the most dots at or below it.
        {{"upca", "--module", "2", "--dpi", "300"}, 7,
         "the module is 0.593 mm (7 dots at 300 dpi), not the 2.000 mm asked; UPC-A's maximum is 0.660 mm"},
        {{"gs1-128", "--module", "0.33", "--dpi", "203"}, 4,
         "the module is 0.500 mm (4 dots at 203 dpi), not the 0.330 mm asked; GS1-128's minimum is 0.495 mm "
         "(--allow-undersize allows less)"},
        {{"gs1-128", "--dpi", "72"}, 2, ""}, // the nominal 0.495 mm is 1.4 dots: 2 keep the minimum
        {{"itf14", "--module", "5", "--dpi", "2400"}, 96,
         "the module is 1.016 mm (96 dots at 2400 dpi), not the 5.000 mm asked; ITF-14's maximum is 1.016 mm"},
        {{"code39", "--module", "0.1", "--dpi", "600"}, 5,
         "the module is 0.212 mm (5 dots at 600 dpi), not the 0.100 mm asked; Code 39's minimum is 0.190 mm "
         "(--allow-undersize allows less)"},
        // --scale sets pixels, not a size: exempt.
        {{"gs1-128", "--scale", "1"}, 1, ""},
    };
    for (const Row& row : rows) {
        Arguments arguments{"--symbology"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        SCOPED_TRACE(testing::PrintToString(arguments));
        arguments.insert(arguments.end(), {"--text", "1", "--output", "x.png"});
        const cli::ParseResult parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<cli::CliOptions>(parsed));
        const cli::CliOptions& options = std::get<cli::CliOptions>(parsed);
        EXPECT_EQ(options.label.pixelsPerModule(), row.dots);
        EXPECT_EQ(options.label.moduleNote(options.request.symbology, OutputFormat::Png).value_or(""), row.note);
    }
    // Vector files keep millimetres, within the table.
    const cli::CliOptions svg =
        std::get<cli::CliOptions>(parse({"--symbology", "ean8", "--text", "1", "--output", "x.svg", "--module", "0.2"}));
    EXPECT_DOUBLE_EQ(svg.label.vectorModuleMm(), 0.264);
}

TEST(LabelSizes, LabelsShortenBarsThenShrinkTheModuleThenTurnOrRefuseWithTheFix)
{
    struct Row
    {
        const char* name;
        Symbology symbology;
        const char* text;
        double widthMm, heightMm;
        int degrees;       // --rotate
        bool auto_;        // --rotate auto
        int dots;          // placed: dots a module, 0 when refused
        int placedDegrees; // placed: turned
        double barMm;      // placed: bar height in mm, 0 for the standard's
        const char* refusal;
    };
    const char* gs1 = "(01)09501101530003(10)ABC";
    const Row rows[] = {
        // 1.016 mm is 8 dots at 203 dpi; 8 make it 209 mm long, 7 fit.
        {"room to spare: the largest module that fits", Symbology::Gs1128, gs1, 200, 60, 0, false, 7, 0, 0, ""},
        // 4 dots (0.5 mm) take 37.3 mm with 32 mm bars; 31.75 mm bars fit 37.1.
        {"bars shortened to fit, module kept", Symbology::Gs1128, gs1, 120, 37.1, 0, false, 4, 0, 31.8, ""},
        {"bars no shorter than 31.75 mm: refused", Symbology::Gs1128, gs1, 120, 36, 0, false, 0, 0, 0,
         "the symbol needs 104.6 x 37.3 mm at its smallest module (0.500 mm, 4 dots at 203 dpi); the label is "
         "120.0 x 36.0 mm: give --height 30.7 or a larger label"},
        {"too narrow: refused, turning would fit", Symbology::Gs1128, gs1, 100, 150, 0, false, 0, 0, 0,
         "the symbol needs 104.6 x 37.3 mm at its smallest module (0.500 mm, 4 dots at 203 dpi); the label is "
         "100.0 x 150.0 mm: give --rotate 90 or a larger label"},
        {"turned when only that fits", Symbology::Gs1128, gs1, 100, 150, 0, true, 5, 90, 0, ""},
        {"turned as asked", Symbology::Ean13, "590123412345", 40, 50, 270, false, 5, 270, 0, ""},
        // 0.264 mm is 3.1 dots at 300 dpi: 4 dots, 27.0 mm high, and EAN bars are never cut.
        {"EAN-13 at its smallest module, too high: the height that fits is named", Symbology::Ean13,
         "590123412345", 50, 25, 0, false, 0, 0, 0,
         "the symbol needs 38.3 x 27.0 mm at its smallest module (0.339 mm, 4 dots at 300 dpi); the label is "
         "50.0 x 25.0 mm: give --height 21.3 or a larger label"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int dpi = row.symbology == Symbology::Gs1128 || row.symbology == Symbology::Code128 ? 203 : 300;
        LabelSymbolOptions options;
        const ModuleRange range = moduleRange(row.symbology, false);
        options.minDotsPerModule = minimumDots(dpi, range);
        options.maxDotsPerModule = maximumDots(dpi, range);
        options.minimumBarHeightMm = moduleSizes(row.symbology).minimumBarHeightMm;
        options.degrees = row.degrees;
        options.turnWhenNeeded = row.auto_;
        const auto fitted = fitOnLabel({.text = row.text, .symbology = row.symbology},
                                       labelRoll(row.widthMm, row.heightMm, dpi), options);
        if (*row.refusal) {
            ASSERT_TRUE(std::holds_alternative<QString>(fitted));
            EXPECT_EQ(std::get<QString>(fitted).toStdString(), row.refusal);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PlacedSymbol>(fitted)) << std::get<QString>(fitted).toStdString();
        const PlacedSymbol& placed = std::get<PlacedSymbol>(fitted);
        EXPECT_EQ(placed.dotsPerModule, row.dots);
        EXPECT_EQ(placed.degrees, row.placedDegrees);
        if (row.barMm > 0) {
            double tallest = 0;
            for (const LayoutBar& bar : placed.layout.bars)
                tallest = std::max(tallest, bar.height);
            EXPECT_NEAR(tallest * placed.dotsPerModule * 25.4 / dpi, row.barMm, 0.13); // within a dot
        }
    }
}

bool inkIn(const QImage& picture, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST(LabelSizes, TextStaysInsideThePictureAndOutOfTheQuietZones)
{
    // The longest texts: GS1-128's 48 characters with five AIs' parentheses
    // (wider than its bars at the digits' size), 200 digits of code128-auto
    // (two to 11 modules), Code 128 and Code 39 captions, and EAN/UPC,
    // whose outer digits the standard puts in the quiet zones.
    struct Row
    {
        Symbology symbology;
        QString text;
        bool digitsOutside;
    };
    const Row rows[] = {
        {Symbology::Gs1128, QStringLiteral("(01)09501101530003(11)260101(13)260101(15)260101(17)260101"), false},
        {Symbology::Gs1128, QStringLiteral("(20)12(11)260101(13)260101(15)260101(16)260101(17)260101"), false},
        {Symbology::Code128Auto, QString(200, QLatin1Char('7')), false},
        {Symbology::Code128, QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789"), false},
        {Symbology::Code39, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), false},
        {Symbology::Itf14, QStringLiteral("15400141288763"), false},
        {Symbology::Ean13, QStringLiteral("5901234123457"), true},
        {Symbology::UpcA, QStringLiteral("036000291452"), true},
        {Symbology::UpcE, QStringLiteral("123456"), true},
    };
    for (const Row& row : rows) {
        for (const int n : {1, 2, 4}) {
            SCOPED_TRACE(row.text.toStdString() + " at " + std::to_string(n));
            const SymbolLayout layout = layOutSymbol({.text = row.text, .symbology = row.symbology}, {});
            const QImage picture = rasterizeLayout(layout, n);
            const QRect all = picture.rect();
            // Nothing reaches the picture's edges but the bars at its top and
            // ITF-14's bearers at its sides: no text is cut. (At one pixel a
            // module a descender's last tenth of a pixel shades the last row.)
            if (n > 1) {
                EXPECT_FALSE(inkIn(picture, QRect(0, all.height() - 1, all.width(), 1)));
            }
            if (row.symbology != Symbology::Itf14) {
                EXPECT_FALSE(inkIn(picture, QRect(0, 0, 1, all.height())));
                EXPECT_FALSE(inkIn(picture, QRect(all.width() - 1, 0, 1, all.height())));
            }
            if (row.digitsOutside || row.symbology == Symbology::Itf14) // ITF-14's quiet zones are framed
                continue;
            const int left = static_cast<int>(layout.quietLeft * n);
            const int right = static_cast<int>(std::ceil((layout.width - layout.quietRight) * n));
            EXPECT_FALSE(inkIn(picture, QRect(0, 0, left, all.height())));
            EXPECT_FALSE(inkIn(picture, QRect(right, 0, all.width() - right, all.height())));
        }
    }
}

TEST(LabelSizes, EanAndUpcDigitsKeepAWhiteModuleBelowTheBarsAndUpcsOuterDigitsAreSmaller)
{
    for (const auto& [symbology, text] : {std::pair{Symbology::Ean13, "5901234123457"},
                                         std::pair{Symbology::UpcA, "036000291452"},
                                         std::pair{Symbology::UpcE, "123456"}}) {
        const SymbolLayout layout = layOutSymbol({.text = QLatin1String(text), .symbology = symbology}, {});
        double shortest = 1e9;
        for (const LayoutBar& bar : layout.bars)
            shortest = std::min(shortest, bar.height);
        for (const int n : {1, 2, 3, 4, 6}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(n));
            const QImage picture = rasterizeLayout(layout, n);
            // Under the first half's symbol characters, guards aside: the
            // module below the bars is white.
            const int x0 = static_cast<int>((layout.quietLeft + 3) * n);
            const int x1 = static_cast<int>((layout.quietLeft + (symbology == Symbology::UpcE ? 45 : 45)) * n);
            const int y = static_cast<int>(std::ceil(shortest * n));
            EXPECT_FALSE(inkIn(picture, QRect(x0 + (symbology == Symbology::UpcA ? 7 * n : 0), y,
                                              x1 - x0 - (symbology == Symbology::UpcA ? 7 * n : 0), n)));
        }
        if (symbology == Symbology::Ean13)
            continue;
        EXPECT_LT(layout.texts.front().size, layout.texts[1].size);
        EXPECT_LT(layout.texts.back().size, layout.texts[1].size);
    }
}

TEST(LabelSizes, StockSheetsAreCentredOnTheirPagesAndStartWhereAsked)
{
    // Every stock's labels fill its page evenly: the margins left and right,
    // and top and bottom, are equal to a hundredth of a millimetre.
    for (const Stock& stock : kStockTable) {
        SCOPED_TRACE(std::string(stock.name));
        const LabelGrid grid = stockGrid(stock, 300);
        const QSizeF page = grid.page.size(QPageSize::Millimeter);
        const double right = page.width() - grid.sideMm - (grid.columns - 1) * stock.pitchAcrossMm - stock.widthMm;
        const double bottom = page.height() - grid.topMm - (grid.rows - 1) * stock.pitchDownMm - stock.heightMm;
        EXPECT_NEAR(right, grid.sideMm, 0.01);
        EXPECT_NEAR(bottom, grid.topMm, 0.01);
        EXPECT_GE(grid.gapAcrossMm, 0);
        EXPECT_EQ(findStock(QString::fromLatin1(stock.name.data(), stock.name.size()).toUpper().toStdString()),
                  &stock);
    }
    // --start-at 20 on 3 x 8: five labels go into cells 20 to 24, the rest stay blank.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is needed (scripts/deps.sh test installs it)";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
    const RunResult run = runCli({"--batch", "-", "--symbology", "ean13", "--output", pdf.toStdString(), "--stock",
                                  "a4-3x8-70x37", "--start-at", "20"},
                                 "590123412345\n590123412346\n590123412347\n590123412348\n590123412349\n");
    ASSERT_EQ(run.status, 0) << run.err;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                  pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage page(dir.filePath(QStringLiteral("page.png"))); // a pixel a millimetre
    ASSERT_GE(page.width(), 210); // pdftoppm rounds up: 211 x 298
    for (int cell = 0; cell < 24; ++cell) {
        const QRect area(cell % 3 * 70 + 2, static_cast<int>(0.5 + cell / 3 * 37) + 2, 66, 33);
        EXPECT_EQ(inkIn(page, area), cell >= 19) << "cell " << cell + 1;
    }
}

} // namespace
} // namespace larkspan::test
