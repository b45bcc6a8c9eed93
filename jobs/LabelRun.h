#pragma once

// A label run: every record of a data table (times its copies) laid out from
// a template, or as one barcode, each barcode of each label read back, and
// the labels placed on the pages of a PDF or written one file a label. Both
// front ends call this, the command line and the window, so the same data,
// template and stock give the same bytes from either.
//
//   LabelJob job;                      // what and where, below
//   job.content = std::move(model);    // a LabelTemplate, or a OneBarcode
//   job.data = &table;                 // core/DataTable
//   job.sheet = LabelSheet::roll(100, 150);
//   job.output.pdfPath = "labels.pdf";
//   MyEvents events;                   // told in label order, on the calling thread
//   const RunOutcome outcome = runLabels(job, events);
//
// A window previews pages without writing anything: pageCount() and
// paintPage() lay out the labels of one page and paint them onto any
// QPainter (a QImage from renderPage(), a widget); the PDF is runLabels()
// with the same job.

#include "label/LabelPages.h"
#include "label/Stock.h"
#include "label/Template.h"
#include "label/TemplateLayout.h"
#include "output/ImageOutput.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace larkspan::jobs {

// One barcode a label, filling the label: its symbology and what it carries
// (a placeholder pattern, "{1}" for plain lines' one field, "{sku}" for a
// column).
struct OneBarcode
{
    Symbology symbology = Symbology::Code128;
    std::string data = "{1}";
    bool humanReadable = true;
    std::optional<double> moduleMm = std::nullopt; // nullopt: the largest whole-dot module that fits
    int degrees = 0;                // clockwise: 0, 90, 180 or 270
};

// Where labels go: one a page (a roll), or the cells of a sheet.
struct LabelSheet
{
    LabelGrid grid; // cells in mm, the page, dpi, firstCell (start at)
    // A roll's blank feed under each label, mm: the page is then the label
    // and the gap below it (continuous stock); 0: the page is the label, and
    // a printer that senses gaps finds them itself.
    double gapMm = 0;

    // One label of width x height mm a page at dpi, with gapMm under it.
    static LabelSheet roll(double widthMm, double heightMm, double gapMm = 0, int dpi = 300);
    // A stock's sheet, starting at its startAt'th label (from 1, row by row).
    static LabelSheet stock(const Stock& stock, int startAt = 1, int dpi = 300);
    bool isRoll() const { return grid.columns * grid.rows == 1; }
    // The page as a PDF has it, mm: the sheet, or the roll's label and gap.
    QSizeF pageMm() const;
};

struct LabelOutput
{
    std::string pdfPath; // one PDF of every label; or, when empty:
    std::string folder;  // one file a label, numbered by label (00001.png ...)
    OutputFormat format = OutputFormat::Png; // Png or Svg in a folder
    bool replace = false; // replace existing files of the run's names
};

struct LabelJob
{
    std::variant<LabelTemplate, OneBarcode> content;
    const DataTable* data = nullptr; // outlives the run
    int copies = 1;                  // of every label, >= 1
    std::string copiesColumn;        // a column of whole numbers, copies of that row; both multiply
    LabelSheet sheet;
    LabelOutput output;
    bool verify = true; // every barcode read back before its label is placed
    gs1::Checking checking = gs1::Checking::Full;
    int jobs = 1; // threads laying labels out, 1 to 256
};

// What happens, told in label order from the calling thread.
class RunEvents
{
public:
    virtual ~RunEvents() = default;
    // Label number label (from 1) of record (from 0) is placed or written.
    virtual void written(std::uint64_t label, std::size_t record) = 0;
    // A row's labels are refused: "row N: what and where". labels is how
    // many labels the row would have made.
    virtual void refused(std::size_t record, std::uint64_t labels, const QString& message) = 0;
    // A label was made, with something to tell ("row N: warning: ...").
    virtual void warned(std::size_t record, const QString& message) = 0;
};

struct RunOutcome
{
    std::uint64_t written = 0; // labels now in the PDF or folder
    std::uint64_t refused = 0; // labels of refused rows
    std::uint64_t refusedRows = 0;
    // The failure that stopped the run, in one line ("cannot write PATH:
    // reason"); a PDF that failed is not there, so written is 0 then.
    std::string writeError;
    bool stopped() const { return !writeError.empty(); }
};

// Whether the job can run at all, before anything is made: a copies column
// that is not a column, a template whose label does not fit the sheet's
// cells. One line, or nullopt.
std::optional<std::string> jobProblem(const LabelJob& job);

// Runs the job: every record in order, its copies as consecutive labels, the
// PDF streamed to its file (atomically: it appears whole or not at all) or
// the files written one by one (an existing name stops the run unless
// output.replace). Needs a QGuiApplication. Never throws.
RunOutcome runLabels(const LabelJob& job, RunEvents& events);

// Lays out and reads back every label as runLabels does, writing nothing:
// written counts the labels a run would place. For a preview's count.
RunOutcome checkLabels(const LabelJob& job, RunEvents& events);

// The labels a job makes, refused rows included (a copies column that is
// no number counts as --copies), and the pages they fill, start at counted:
// refused rows take no cell, so a run may fill fewer.
std::uint64_t labelCount(const LabelJob& job);
std::uint64_t pageCount(const LabelJob& job);

// Paints page (from 0) of the job as the PDF has it, painter's device units
// being the sheet's dots (grid.dpi), the page's top-left corner at the
// origin. White is not painted. The records before the page are laid out to
// find its first label (refused rows take no cell), on the calling thread;
// their refusals and warnings go to events when given. Returns the labels
// painted: 0 past the last page.
std::uint64_t paintPage(QPainter& painter, const LabelJob& job, std::uint64_t page, RunEvents* events = nullptr);
// The page as a white 8-bit grey picture at the sheet's dpi.
QImage renderPage(const LabelJob& job, std::uint64_t page);

} // namespace larkspan::jobs
