#include "Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>
#include <string>
#include <stdexcept>

namespace larkspan {

namespace {

constexpr double kTwipsPerInch = 1440.0;

} // namespace

// The open document: the printer and, once something has been painted, the
// painter that holds the page until endDoc sends it.
struct QtPrinter::State
{
    std::optional<QPrinter> printer;
    std::optional<QPainter> painter;
    ScaleMode scaleMode = ScaleMode::Twips;
};

QtPrinter::QtPrinter() : state_(std::make_unique<State>()) {}

// The painter goes before the printer it paints on: members of State are
// destroyed in reverse order.
QtPrinter::~QtPrinter() = default;

namespace {

// The default printer of the system, opened for a new document on first use.
QPrinter& openPrinter(std::optional<QPrinter>& printer)
{
    if (printer)
        return *printer;
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull())
        throw std::runtime_error("No default printer is set up on this system");
    printer.emplace(defaultPrinter, QPrinter::HighResolution);
    if (!printer->isValid()) {
        printer.reset();
        throw std::runtime_error("The default printer " + defaultPrinter.printerName().toStdString() +
                                 " cannot be used");
    }
    printer->setFullPage(false); // (0, 0) is the corner of the printable area
    // ...the printer's: Qt starts a page with margins of its own (10 pt), which
    // only margins as small as the printer allows replace.
    const QPageLayout layout = printer->pageLayout();
    printer->setPageMargins(layout.minimumMargins(), layout.units());
    printer->setDocName(QStringLiteral("Larkspan"));
    return *printer;
}

} // namespace

void QtPrinter::setScaleMode(ScaleMode mode)
{
    openPrinter(state_->printer);
    state_->scaleMode = mode;
}

void QtPrinter::setCopies(int copies)
{
    QPrinter& printer = openPrinter(state_->printer);
    if (copies < 1)
        throw std::invalid_argument("Invalid procedure call or argument");
    printer.setCopyCount(copies);
}

void QtPrinter::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    QPrinter& printer = openPrinter(state_->printer);
    if (!state_->painter) {
        state_->painter.emplace();
        if (!state_->painter->begin(&printer)) {
            const std::string name = printer.printerName().toStdString();
            state_->painter.reset();
            state_->printer.reset();
            throw std::runtime_error("The default printer " + name + " did not accept a new document");
        }
    }
    // Twips to the printer's own dots; pixel coordinates are dots already.
    const double perUnit =
        state_->scaleMode == ScaleMode::Twips ? printer.resolution() / kTwipsPerInch : 1.0;
    if (picture.isNull())
        return; // an empty picture paints nothing, the page stays
    state_->painter->drawImage(QRectF(x * perUnit, y * perUnit, width * perUnit, height * perUnit), picture);
}

void QtPrinter::endDoc()
{
    openPrinter(state_->printer);
    // Ending the painter submits the job. Whatever happens, the next command
    // starts a fresh document.
    const bool sent = !state_->painter || state_->painter->end();
    state_->painter.reset();
    state_->printer.reset();
    if (!sent)
        throw std::runtime_error("The page could not be sent to the printer");
}

} // namespace larkspan
