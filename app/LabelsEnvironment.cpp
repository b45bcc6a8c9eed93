/*
 * Qt-backed versions of the labels window's open dialog, yes/no question and printer.
 * QtLabelPrinter keeps one QPrinter and the stock's page size in its State. choose must run first:
 * it sets the page and shows the print dialog. print then paints onto that same printer. The
 * parent widgets are set through setParent and are not owned.
 */
#include "LabelsEnvironment.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace larkspan {

QString QtOpenFileDialog::askOpenFileName(const QString& title, const QString& filter, const QString& folder)
{
    // ExistingFile mode allows only a file that exists. Cancelling returns an empty string.
    QFileDialog dialog(parent_, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

bool QtQuestions::ask(const QString& text, const QString& title)
{
    // No is the default button, so pressing Enter answers false.
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

struct QtLabelPrinter::State
{
    // HighResolution uses the printer's own resolution, which print scales the labels' dots to.
    QPrinter printer{QPrinter::HighResolution};
    QPageSize page;
};

QtLabelPrinter::QtLabelPrinter() : state_(std::make_unique<State>()) {}
QtLabelPrinter::~QtLabelPrinter() = default;

namespace {

// The stock's page, exactly: no nearby standard size, no margins of Qt's,
// the paper's corner at the painter's origin.
void setUpPage(QPrinter& printer, const QPageSize& page)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

} // namespace

std::optional<QMarginsF> QtLabelPrinter::choose(const QSizeF& pageMm)
{
    State& state = *state_;
    // ExactMatch keeps the stock's size as given instead of snapping it to a nearby standard page.
    state.page = QPageSize(pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    setUpPage(state.printer, state.page);
    state.printer.setDocName(QStringLiteral("Larkspan labels"));
    QPrintDialog dialog(&state.printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Labels keep their size whatever paper the dialog was left at.
    setUpPage(state.printer, state.page);
    QPageLayout layout = state.printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    // Converted to millimetres before the minimum margins are read, so they compare with the
    // stock's mm.
    return layout.minimumMargins();
}

QString QtLabelPrinter::print(std::uint64_t pages, int dpi,
                              const std::function<void(QPainter&, std::uint64_t)>& paint)
{
    QPrinter& printer = state_->printer;
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer %1 did not accept a new document").arg(printer.printerName());
    // Maps the labels' dots to the printer's device units. For example, a 1200 dpi printer with
    // dpi 300 gives a scale of 4.
    const double scale = printer.resolution() / static_cast<double>(dpi);
    for (std::uint64_t page = 0; page < pages; ++page) {
        // newPage is called only between pages. On failure the painter is ended and the message
        // names the page counted from 1.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return QStringLiteral("The printer %1 stopped at page %2")
                .arg(printer.printerName())
                .arg(page + 1);
        }
        // save and restore make every page start from the same scaled state, whatever paint left
        // behind.
        painter.save();
        painter.scale(scale, scale);
        paint(painter, page);
        painter.restore();
    }
    // A printer in its error state counts as a failure even when end() succeeds.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("The pages could not be sent to the printer %1").arg(printer.printerName());
    return {};
}

} // namespace larkspan
