#include "OutputCommands.h"

#include "core/StepRunner.h"

#include "output/JpegExport.h"

namespace larkspan {

namespace {

// The white backdrop Shape1 of the main window, fixed by its design.
constexpr double kShape1WidthTwips = 7800.0;
constexpr double kShape1HeightTwips = 1725.0;

constexpr std::uint8_t kJpegQuality = 80;

const QString kSaveTitle = QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files");
const QString kSaveFilter = QStringLiteral("JPEG Files (*.jpg)|*.jpg|");

// A Shape1 length read in the window's current scale unit.
double inWindowUnit(const BarcodeDocument& document, double twips)
{
    return document.windowScaleMode() == ScaleMode::Pixels ? twips / document.twipsPerPixel() : twips;
}

} // namespace

void runSaveCommand(const BarcodeDocument& document, Symbology selected, SaveFileDialog& dialog,
                    CommandHost& host)
{
    StepRunner run(QStringLiteral("PushButton1_Click"), host.messages(), host.supportEmail());
    QString fileName;
    QString title;
    QString filter;
    run.step(106, [&] { fileName.clear(); });
    run.step(108, [&] { title = kSaveTitle; });
    run.step(110, [&] { filter = kSaveFilter; });
    run.step(112, [&] { fileName = dialog.askSaveFileName(title, filter, fileName); });
    if (run.test(114, [&] { return fileName.isEmpty(); }))
        return;
    if (run.test(116, [&] { return isUpc(selected); })) {
        run.step(118, [&] { SavePictureAsJPG(document.picture1.image(), fileName, kJpegQuality); });
        return;
    }
    run.step(120, [&] { SavePictureAsJPG(document.picture2.image(), fileName, kJpegQuality); });
}

void runPrintCommand(BarcodeDocument& document, Symbology selected, Printer& printer, CommandHost& host)
{
    StepRunner run(QStringLiteral("PushButton3_Click"), host.messages(), host.supportEmail());
    if (run.test(106, [&] { return !isUpc(selected); })) {
        run.step(108, [&] { document.setWindowScaleMode(ScaleMode::Twips); });
        run.step(110, [&] { printer.setScaleMode(ScaleMode::Twips); });
    } else if (run.test(112, [&] { return isUpc(selected); })) {
        run.step(114, [&] { document.setWindowScaleMode(ScaleMode::Pixels); });
        run.step(116, [&] { printer.setScaleMode(ScaleMode::Pixels); });
    }
    // One copy: the command prints one page whatever the queue's default.
    run.step(118, [&] { printer.setCopies(1); });
    if (run.test(120, [&] { return isUpc(selected); })) {
        run.step(122, [&] {
            // Read in screen pixels, used as the printer's dots.
            printer.paintPicture(document.picture1.image(), 0, 0,
                                 inWindowUnit(document, kShape1WidthTwips) + 1000,
                                 inWindowUnit(document, kShape1HeightTwips) + 1000);
        });
    } else if (run.test(124, [&] { return !isUpc(selected); })) {
        run.step(126, [&] {
            printer.paintPicture(document.picture2.image(), 0, 0, inWindowUnit(document, kShape1WidthTwips),
                                 inWindowUnit(document, kShape1HeightTwips));
        });
    }
    run.step(128, [&] { printer.endDoc(); });
}

} // namespace larkspan
