// The labels window's preview, export and printing, and the choices it
// remembers between runs.

#include "LabelsData.h"
#include "LabelsWindow.h"
#include "PagePreview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QThread>

#include <set>

namespace larkspan {

namespace {

const QString kTitle = QStringLiteral("Labels - Larkspan");
// Keys within the window's own settings section. The Stock value is the stock kind, followed by
// its values when it is a roll or sheet, joined with ':'.
const QString kTemplateKey = QStringLiteral("Template");
const QString kStockKey = QStringLiteral("Stock");
const QString kDataKey = QStringLiteral("DataFile");
// Converts between millimetres and dots at the grid's dpi.
constexpr double kMmPerInch = 25.4;

// What a run tells, kept for the count line, the list and the table.
class RunReport final : public jobs::RunEvents
{
public:
    // Written labels are ignored. Refused records go into records for the row marks, while
    // warnings appear only in messages.
    void written(std::uint64_t, std::size_t) override {}
    void refused(std::size_t record, std::uint64_t, const QString& message) override
    {
        messages.emplace_back(record, message);
        records.insert(record);
    }
    void warned(std::size_t record, const QString& message) override
    {
        messages.emplace_back(record, message);
    }

    std::vector<std::pair<std::size_t, QString>> messages; // by record, in label order
    std::set<std::size_t> records;
};

QString counted(std::uint64_t count, const char* one, const char* many)
{
    // For example, counted(1, "label", "labels") gives "1 label" and a count of 0 gives "0
    // labels".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "1 to 3, 7 and 22" of label numbers in order.
QString numberRanges(const std::vector<std::uint64_t>& numbers)
{
    QStringList parts;
    // Collects runs of consecutive numbers. For example, {1,2,3,7,22} gives "1 to 3", "7" and
    // "22", joined as "1 to 3, 7 and 22". One part is returned on its own, and no numbers give an
    // empty string.
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        parts << (j == i ? QString::number(numbers[i])
                         : QStringLiteral("%1 to %2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

std::uint64_t cellsPerPage(const LabelGrid& grid)
{
    // Both values are widened before multiplying, so the product cannot overflow int.
    return static_cast<std::uint64_t>(grid.columns) * static_cast<std::uint64_t>(grid.rows);
}

// The page of a job at pxPerMm for a screen of ratio dpr, with the cells
// outlined faintly so that the stock shows.
QImage drawPreview(const jobs::LabelJob& job, std::uint64_t page, double pxPerMm, qreal dpr)
{
    // The image is the page's mm times pxPerMm times dpr in pixels, and at least 1×1. The painter
    // is then scaled so one unit is a dot at grid.dpi. For example, pxPerMm 4 at 300 dpi gives a
    // scale of 4×25.4/300 ≈ 0.339.
    const QSizeF pageMm = job.sheet.pageMm();
    QImage image((pageMm * pxPerMm * dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const LabelGrid& grid = job.sheet.grid;
    painter.scale(pxPerMm * kMmPerInch / grid.dpi, pxPerMm * kMmPerInch / grid.dpi);
    QPen outline(QColor(200, 200, 200));
    // A cosmetic pen stays one pixel wide at any scale.
    outline.setCosmetic(true);
    outline.setStyle(Qt::DashLine);
    painter.setPen(outline);
    const double dotsPerMm = grid.dpi / kMmPerInch;
    // Every cell on the page is outlined, used or not, before paintPage draws the labels over the
    // outlines.
    for (int cell = 0; cell < static_cast<int>(cellsPerPage(grid)); ++cell)
        painter.drawRect(
            QRectF(cellCorner(grid, cell), QSizeF(grid.labelWidthMm, grid.labelHeightMm) * dotsPerMm));
    jobs::paintPage(painter, job, page);
    return image;
}

} // namespace

// Saves the settings and prepares a job from setup(). When preparing fails, the job and counts are
// cleared, the problem goes to the count line and all row marks are removed. Otherwise checkLabels
// fills the counts, the refusal list (each item holding its record in UserRole) and the row marks.
void LabelsWindow::refresh()
{
    saveSettings();
    refused_->clear();
    std::variant<PreparedJob, QString> prepared = prepareJob(setup());
    if (const auto* problem = std::get_if<QString>(&prepared)) {
        job_.reset();
        placed_ = 0;
        pages_ = 0;
        countLine_->setText(*problem);
        markRefusedRows(*data_, {});
        showPage();
        return;
    }
    job_ = std::make_unique<PreparedJob>(std::get<PreparedJob>(std::move(prepared)));
    RunReport report;
    const jobs::RunOutcome checked = jobs::checkLabels(job_->job, report);
    placed_ = checked.written;
    const LabelGrid& grid = job_->job.sheet.grid;
    // Pages count the cells skipped before firstCell as well as the labels. For example, firstCell
    // 5 with 10 labels on 3×4 cells gives 15 cells, which is 2 pages.
    const std::uint64_t cells = static_cast<std::uint64_t>(grid.firstCell) + placed_;
    pages_ = placed_ == 0 ? 0 : (cells + cellsPerPage(grid) - 1) / cellsPerPage(grid);
    countLine_->setText(QStringLiteral("%1 on %2, %3 refused")
                            .arg(counted(placed_, "label", "labels"), counted(pages_, "page", "pages"))
                            .arg(checked.refused));
    for (const auto& [record, message] : report.messages) {
        auto* item = new QListWidgetItem(message, refused_);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(record)));
    }
    markRefusedRows(*data_, report.records);
    // Keeps the current page within the new count, and uses 0 when there are no pages.
    page_ = pages_ == 0 ? 0 : std::min(page_, pages_ - 1);
    showPage();
}

// The page line and buttons are updated first, so they are right even without a job or pages.
void LabelsWindow::showPage()
{
    pageLine_->setText(pages_ == 0 ? QStringLiteral("No pages")
                                   : QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pages_));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pages_);
    export_->setEnabled(placed_ > 0);
    print_->setEnabled(placed_ > 0);
    if (!job_ || pages_ == 0) {
        preview_->setPage(QImage());
        return;
    }
    const QSizeF pageMm = job_->job.sheet.pageMm();
    // Zoom data scales to physical size; for example, 1.0 at 96 dpi gives about 3.78 px a mm. Data
    // of zero or less selects fit-to-view below.
    double pxPerMm = zoom_->currentData().toDouble() * logicalDpiX() / kMmPerInch;
    if (pxPerMm <= 0) {
        // preview_'s grandparent is taken as the scroll area; if it is not one, the window's size
        // is used. For example, a 630×830 viewport and a 100×150 mm page give min(6, 5.33), so
        // 5.33 px a mm, and never less than 0.5.
        const auto* area = qobject_cast<QScrollArea*>(preview_->parentWidget()->parentWidget());
        const QSize room = (area ? area->viewport()->size() : size()) - QSize(30, 30);
        pxPerMm = std::max(0.5, std::min(room.width() / pageMm.width(), room.height() / pageMm.height()));
    }
    preview_->setPage(drawPreview(job_->job, page_, pxPerMm, devicePixelRatioF()));
}

void LabelsWindow::nextPage()
{
    if (page_ + 1 < pages_) {
        ++page_;
        showPage();
    }
}

void LabelsWindow::previousPage()
{
    if (page_ > 0) {
        --page_;
        showPage();
    }
}

QString LabelsWindow::countLine() const
{
    return countLine_->text();
}

QStringList LabelsWindow::refusals() const
{
    QStringList lines;
    for (int row = 0; row < refused_->count(); ++row)
        lines << refused_->item(row)->text();
    return lines;
}

QImage LabelsWindow::previewImage() const
{
    return preview_->page();
}

void LabelsWindow::exportPdf()
{
    // With nothing placed, the count line is shown, which holds the problem or the zero count.
    if (!job_ || placed_ == 0) {
        environment_.messages.show(countLine_->text(), kTitle, MessageIcon::Exclamation);
        return;
    }
    const QString path = environment_.saveDialog.askSaveFileName(
        QStringLiteral("Export PDF"), QStringLiteral("PDF files|*.pdf|All files|*|"),
        QStringLiteral("labels.pdf"));
    if (path.isEmpty())
        return;
    // A copy of the job, so the PDF path and thread count don't change the job the preview uses.
    jobs::LabelJob job = job_->job;
    job.output.pdfPath = path.toStdString();
    job.output.replace = true; // the dialog asked before replacing
    // std::max keeps at least one thread.
    job.jobs = std::max(1, QThread::idealThreadCount());
    RunReport report;
    const jobs::RunOutcome outcome = jobs::runLabels(job, report);
    // A stopped run shows only its writeError and no summary.
    if (outcome.stopped()) {
        environment_.messages.show(QString::fromStdString(outcome.writeError), kTitle,
                                   MessageIcon::Exclamation);
        return;
    }
    environment_.messages.show(
        QStringLiteral("%1 written to %2, %3 refused")
            .arg(counted(outcome.written, "label", "labels"), QFileInfo(path).fileName())
            .arg(outcome.refused),
        kTitle, MessageIcon::Information);
}

// Returns an empty string when every placed label lies inside the printable area. Otherwise it
// returns one message listing the label numbers counted from 1.
QString LabelsWindow::unprintableLabels(const jobs::LabelJob& job, const QMarginsF& margins) const
{
    const LabelGrid& grid = job.sheet.grid;
    const QSizeF pageMm = job.sheet.pageMm();
    const QRectF printable(QPointF(margins.left(), margins.top()),
                           QSizeF(pageMm.width() - margins.left() - margins.right(),
                                  pageMm.height() - margins.top() - margins.bottom()));
    const double mmPerDot = kMmPerInch / grid.dpi;
    std::vector<std::uint64_t> outside;
    for (std::uint64_t label = 0; label < placed_; ++label) {
        // Labels continue from firstCell and wrap each page. For example, firstCell 3 with 12
        // cells a page puts label index 10 in cell 13 % 12 = 1.
        const std::uint64_t cell = (static_cast<std::uint64_t>(grid.firstCell) + label) % cellsPerPage(grid);
        // cellCorner gives dots, which mmPerDot turns into mm to match the margins.
        const QRectF box(cellCorner(grid, static_cast<int>(cell)) * mmPerDot,
                         QSizeF(grid.labelWidthMm, grid.labelHeightMm));
        // A hundredth of a millimetre is rounding, not ink.
        if (!printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(box))
            outside.push_back(label + 1);
    }
    if (outside.empty())
        return {};
    return QStringLiteral("%1 %2 partly in the margins this printer cannot print on (%3, %4, %5 and %6 mm "
                          "at the left, top, right and bottom): what lies there will not be printed.")
        .arg(outside.size() == 1 ? QStringLiteral("Label") : QStringLiteral("Labels"),
             numberRanges(outside) + (outside.size() == 1 ? QStringLiteral(" lies") : QStringLiteral(" lie")))
        .arg(margins.left(), 0, 'f', 1)
        .arg(margins.top(), 0, 'f', 1)
        .arg(margins.right(), 0, 'f', 1)
        .arg(margins.bottom(), 0, 'f', 1);
}

// Needs a job with placed labels. A cancelled print dialog prints nothing. Labels reaching into
// margins the printer cannot print on are named, and the user chooses whether to go on. Then all
// pages_ pages are painted at the grid's dpi.
void LabelsWindow::print()
{
    if (!job_ || placed_ == 0) {
        environment_.messages.show(countLine_->text(), kTitle, MessageIcon::Exclamation);
        return;
    }
    const jobs::LabelJob& job = job_->job;
    const std::optional<QMarginsF> margins = environment_.printer.choose(job.sheet.pageMm());
    if (!margins)
        return;
    if (const QString outside = unprintableLabels(job, *margins); !outside.isEmpty()) {
        if (!environment_.questions.ask(outside + QStringLiteral("\n\nPrint anyway?"), kTitle))
            return;
    }
    const QString error =
        environment_.printer.print(pages_, job.sheet.grid.dpi, [&job](QPainter& painter, std::uint64_t page) {
            jobs::paintPage(painter, job, page);
        });
    if (!error.isEmpty())
        environment_.messages.show(error, kTitle, MessageIcon::Exclamation);
}

void LabelsWindow::restoreSettings()
{
    // restoring_ stops saveSettings while the restored controls trigger their handlers, so
    // half-restored values are not written back.
    restoring_ = true;
    const QString content = environment_.settings.read(kTemplateKey, QString());
    if (!content.isEmpty()) {
        int index = contents_->findData(content);
        // A stored template file missing from the list is added before "Template file…", but only
        // if it still exists.
        if (index < 0 && QFileInfo(content).isFile()) {
            contents_->insertItem(contents_->count() - 1, QFileInfo(content).fileName(), content);
            index = contents_->count() - 2;
        }
        if (index >= 0)
            contents_->setCurrentIndex(index);
    }
    showOnly(*contentPages_, contents_->currentIndex() == 0 ? 0 : 1);
    // The value reads "roll:width:height:gap",
    // "sheet:page:columns:rows:top:side:gapAcross:gapDown", or the kind alone. A field count that
    // doesn't match leaves the controls as they are.
    const QStringList stock = environment_.settings.read(kStockKey, QString()).split(QLatin1Char(':'));
    if (const int index = stock_->findData(stock.value(0)); index >= 0)
        stock_->setCurrentIndex(index);
    if (stock.value(0) == QStringLiteral("roll") && stock.size() == 4) {
        rollWidth_->setValue(stock[1].toDouble());
        rollHeight_->setValue(stock[2].toDouble());
        rollGap_->setValue(stock[3].toDouble());
    } else if (stock.value(0) == QStringLiteral("sheet") && stock.size() == 8) {
        // A page name that is not found falls back to the first page.
        sheetPage_->setCurrentIndex(std::max(0, sheetPage_->findText(stock[1])));
        sheetColumns_->setValue(stock[2].toInt());
        sheetRows_->setValue(stock[3].toInt());
        sheetTop_->setValue(stock[4].toDouble());
        sheetSide_->setValue(stock[5].toDouble());
        sheetGapAcross_->setValue(stock[6].toDouble());
        sheetGapDown_->setValue(stock[7].toDouble());
    }
    // stockChanged runs once, after every stock control has been set.
    stockChanged();
    const QString data = environment_.settings.read(kDataKey, QString());
    if (!data.isEmpty() && QFileInfo(data).isFile())
        openData(data);
    // Runs even when no data file opened, so the barcode combo and the fields match the table as
    // it stands.
    columnsChanged();
    restoring_ = false;
}

void LabelsWindow::saveSettings() const
{
    if (restoring_)
        return;
    environment_.settings.write(kTemplateKey, contents_->currentData().toString());
    const QString kind = stock_->currentData().toString();
    QStringList stock{kind};
    // For example, a 50×30 mm roll with a 2 mm gap is saved as "roll:50:30:2". A named stock is
    // saved as its kind alone.
    if (kind == QStringLiteral("roll"))
        stock << QString::number(rollWidth_->value()) << QString::number(rollHeight_->value())
              << QString::number(rollGap_->value());
    else if (kind == QStringLiteral("sheet"))
        stock << sheetPage_->currentText() << QString::number(sheetColumns_->value())
              << QString::number(sheetRows_->value()) << QString::number(sheetTop_->value())
              << QString::number(sheetSide_->value()) << QString::number(sheetGapAcross_->value())
              << QString::number(sheetGapDown_->value());
    environment_.settings.write(kStockKey, stock.join(QLatin1Char(':')));
    // An empty dataPath_ writes nothing, so a stored data file stays until another is opened.
    if (!dataPath_.isEmpty())
        environment_.settings.write(kDataKey, dataPath_);
}

} // namespace larkspan
