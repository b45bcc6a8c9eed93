/*
 * Builds the labels window: a scrolling side panel of data, content and stock controls beside a
 * page preview with paging, zoom, PDF export and printing. Every control that changes the job ends
 * in scheduleRefresh, which restarts a single-shot zero-interval timer. A burst of edits within
 * one pass of the event loop therefore causes one refresh, not one per edit. The controls that
 * depend on a choice sit on stacked pages, and showOnly switches between them so that a hidden
 * page takes no space. The constructor builds the controls, restores the settings and then
 * refreshes once directly. scheduleRefresh does nothing while restoring_ is set.
 */
#include "LabelsWindow.h"

#include "LabelsData.h"
#include "PagePreview.h"

#include "core/BarcodeRequest.h"
#include "jobs/BuiltinTemplates.h"
#include "label/ModuleSizes.h"
#include "label/Stock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace larkspan {

namespace {

// The content list's first entry; the built-in templates follow, then a
// template file.
const QString kOneBarcode = QStringLiteral("One barcode a label");
// This is the content list's last entry, and it carries no item data, unlike the built-in template
// entries.
const QString kTemplateFile = QStringLiteral("Template file…");

} // namespace

// Shows page index of stack, and sizes the stack to it alone: a hidden page
// keeps no room.
void showOnly(QStackedWidget& stack, int index)
{
    // Hidden pages get the Ignored size policy, so the stack's size hint comes from the current
    // page alone. Otherwise QStackedWidget would keep room for its largest page.
    for (int page = 0; page < stack.count(); ++page)
        stack.widget(page)->setSizePolicy(page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                          page == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    stack.setCurrentIndex(index);
    // Without adjustSize the stack would keep its old size until the next layout pass.
    stack.adjustSize();
}

namespace {

// Sets the object name and the accessible name, and returns the same widget so that creating and
// naming fit in one expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name, const QString& accessible)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessible);
    return widget;
}

// The range is set before the value because the spin box's default range would otherwise clamp
// values above 99.99, such as a roll's 1000 mm limit.
QDoubleSpinBox* millimetres(const QString& name, const QString& accessible, double value, double low,
                            double high)
{
    auto* box = named(new QDoubleSpinBox, name, accessible);
    box->setRange(low, high);
    box->setDecimals(2);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

// The range comes first here as well, since QSpinBox's default range stops at 99.
QSpinBox* whole(const QString& name, const QString& accessible, int value, int low, int high)
{
    auto* box = named(new QSpinBox, name, accessible);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

LabelsWindow::LabelsWindow(LabelsEnvironment& environment, QWidget* parent)
    : QMainWindow(parent), environment_(environment)
{
    setObjectName(QStringLiteral("LabelsWindow"));
    setWindowTitle(QStringLiteral("Labels - Larkspan"));
    // With a zero interval the timeout fires once control returns to the event loop. Restarting
    // the timer before then leaves only one timeout pending.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &LabelsWindow::refresh);
    buildControls();
    restoreSettings();
    // Called directly rather than scheduled, so the window opens with its preview already laid
    // out.
    refresh();
}

LabelsWindow::~LabelsWindow() = default;

void LabelsWindow::buildControls()
{
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->addWidget(buildDataGroup(), 1);
    sideLayout->addWidget(buildContentGroup());
    sideLayout->addWidget(buildStockGroup());
    auto* sideScroll = new QScrollArea;
    sideScroll->setWidget(side);
    sideScroll->setWidgetResizable(true);
    // The minimum width keeps the side panel from shrinking below its own hint, with 24 pixels to
    // spare.
    sideScroll->setMinimumWidth(side->sizeHint().width() + 24);
    auto* splitter = new QSplitter;
    splitter->addWidget(sideScroll);
    splitter->addWidget(buildPreview());
    // Only the preview grows when the window widens. The first split divides the same 1200 pixels
    // the window is resized to.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({sideScroll->minimumWidth(), 1200 - sideScroll->minimumWidth()});
    setCentralWidget(splitter);
    resize(1200, 820);
    // Both the Close and the Quit keys close only this window.
    for (const QKeySequence::StandardKey key : {QKeySequence::Close, QKeySequence::Quit}) {
        auto* closing = new QShortcut(key, this);
        connect(closing, &QShortcut::activated, this, &QWidget::close);
    }
    auto* exporting = new QShortcut(QKeySequence(QStringLiteral("Ctrl+E")), this);
    connect(exporting, &QShortcut::activated, this, &LabelsWindow::exportPdf);
    auto* printing = new QShortcut(QKeySequence::Print, this);
    connect(printing, &QShortcut::activated, this, &LabelsWindow::print);
    auto* opening = new QShortcut(QKeySequence::Open, this);
    connect(opening, &QShortcut::activated, this, &LabelsWindow::openDataClicked);
    auto* paging = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(paging, &QShortcut::activated, this, &LabelsWindow::nextPage);
    auto* back = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    connect(back, &QShortcut::activated, this, &LabelsWindow::previousPage);
}

QWidget* LabelsWindow::buildDataGroup()
{
    auto* group = new QGroupBox(QStringLiteral("&Data: one row a label"));
    auto* layout = new QVBoxLayout(group);
    auto* top = new QHBoxLayout;
    auto* open = named(new QPushButton(QStringLiteral("&Open Data…")), QStringLiteral("OpenData"),
                       QStringLiteral("Open a CSV, TSV or text file"));
    dataName_ = named(new QLabel(QStringLiteral("Typed here")), QStringLiteral("DataName"),
                      QStringLiteral("Data file"));
    top->addWidget(open);
    top->addWidget(dataName_, 1);
    layout->addLayout(top);
    // The table starts with one column headed "1", the header that typed data without a header row
    // uses.
    data_ = named(new QTableWidget(1, 1), QStringLiteral("DataTable"), QStringLiteral("Data table"));
    data_->setHorizontalHeaderLabels({QStringLiteral("1")});
    data_->horizontalHeader()->setStretchLastSection(true);
    data_->setMinimumHeight(180);
    layout->addWidget(data_, 1);
    // Makes the group title's &D mnemonic land in the table.
    group->setFocusProxy(data_);
    // After each edit the column lists are updated at once, while the layout waits for the timer.
    installDataEditing(*data_, [this] {
        columnsChanged();
        scheduleRefresh();
    });
    connect(open, &QPushButton::clicked, this, &LabelsWindow::openDataClicked);
    return group;
}

QWidget* LabelsWindow::buildContentGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Each label holds"));
    auto* layout = new QVBoxLayout(group);
    contents_ = named(new QComboBox, QStringLiteral("Contents"), QStringLiteral("What each label holds"));
    // The content list holds the one-barcode entry at index 0, then each built-in template with
    // its name as item data, then the template file entry.
    contents_->addItem(kOneBarcode);
    for (const jobs::BuiltinTemplate& builtin : jobs::builtinTemplates())
        contents_->addItem(QStringLiteral("Template: %1").arg(QString::fromUtf8(builtin.name)),
                           QString::fromUtf8(builtin.name));
    contents_->addItem(kTemplateFile);
    auto* label = new QLabel(QStringLiteral("&Holds"));
    label->setBuddy(contents_);
    auto* form = new QFormLayout;
    form->addRow(label, contents_);
    layout->addLayout(form);

    contentPages_ = new QStackedWidget;
    auto* one = new QWidget;
    auto* oneForm = new QFormLayout(one);
    symbology_ = named(new QComboBox, QStringLiteral("Symbology"), QStringLiteral("Symbology"));
    // symbologyChanged casts the current index straight to Symbology, so these items must follow
    // the enum's order.
    for (std::string_view name : kSymbologyNames)
        symbology_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    barcodeColumn_ =
        named(new QComboBox, QStringLiteral("BarcodeColumn"), QStringLiteral("Column of the barcode's text"));
    fitModule_ = named(new QCheckBox(QStringLiteral("&Largest that fits")), QStringLiteral("FitModule"),
                       QStringLiteral("Module: the largest that fits"));
    // Fitting the module is the default, so the module size box starts disabled until the box is
    // unchecked.
    fitModule_->setChecked(true);
    module_ = millimetres(QStringLiteral("Module"), QStringLiteral("Module size"), 0.33, 0.1, 5);
    module_->setDecimals(3);
    module_->setSingleStep(0.01);
    module_->setEnabled(false);
    auto* moduleRow = new QHBoxLayout;
    moduleRow->addWidget(fitModule_);
    moduleRow->addWidget(module_, 1);
    rotation_ = named(new QComboBox, QStringLiteral("Rotation"), QStringLiteral("Rotation"));
    rotation_->addItems(
        {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
    oneForm->addRow(QStringLiteral("&Symbology"), symbology_);
    oneForm->addRow(QStringLiteral("Te&xt from column"), barcodeColumn_);
    auto* moduleLabel = new QLabel(QStringLiteral("&Module"));
    // The buddy sends the &M mnemonic to the fit checkbox rather than to the spin box, which may
    // be disabled.
    moduleLabel->setBuddy(fitModule_);
    oneForm->addRow(moduleLabel, moduleRow);
    oneForm->addRow(QStringLiteral("Rotat&ion"), rotation_);
    // The one-barcode controls are page 0 of contentPages_, and the fields table becomes page 1.
    contentPages_->addWidget(one);

    fields_ = named(new QTableWidget(0, 2), QStringLiteral("Fields"),
                    QStringLiteral("Template fields and their columns"));
    fields_->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Column")});
    fields_->horizontalHeader()->setStretchLastSection(true);
    fields_->verticalHeader()->hide();
    // The fields table takes the height its rows need and no more.
    fields_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    fields_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    contentPages_->addWidget(fields_);
    layout->addWidget(contentPages_);

    // activated fires only on a user's choice, even when the same entry is chosen again, so
    // setting the index from code does not call contentChanged.
    connect(contents_, &QComboBox::activated, this, [this] { contentChanged(); });
    connect(symbology_, &QComboBox::currentIndexChanged, this, [this] { symbologyChanged(); });
    connect(barcodeColumn_, &QComboBox::currentIndexChanged, this, [this] { scheduleRefresh(); });
    connect(fitModule_, &QCheckBox::toggled, this, [this](bool fit) {
        module_->setEnabled(!fit);
        scheduleRefresh();
    });
    connect(module_, &QDoubleSpinBox::valueChanged, this, [this] { scheduleRefresh(); });
    connect(rotation_, &QComboBox::currentIndexChanged, this, [this] { scheduleRefresh(); });
    // Run once here so that the module range matches the symbology first shown.
    symbologyChanged();
    return group;
}

QWidget* LabelsWindow::buildStockGroup()
{
    auto* group = new QGroupBox(QStringLiteral("Stock"));
    auto* layout = new QVBoxLayout(group);
    stock_ = named(new QComboBox, QStringLiteral("Stock"), QStringLiteral("Label stock"));
    // Long titles show whole in the list; the box itself need not be as wide.
    stock_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    stock_->setMinimumContentsLength(24);
    // Each named stock carries its name as item data. The two entries after them carry "roll" and
    // "sheet", which stockChanged reads back.
    for (const Stock& stock : kStockTable)
        stock_->addItem(stockTitle(stock),
                        QString::fromLatin1(stock.name.data(), static_cast<qsizetype>(stock.name.size())));
    stock_->addItem(QStringLiteral("Roll, one label a page…"), QStringLiteral("roll"));
    stock_->addItem(QStringLiteral("Other sheet…"), QStringLiteral("sheet"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stoc&k"), stock_);
    layout->addLayout(form);

    stockPages_ = new QStackedWidget;
    // Page 0 is left empty for named stocks; the roll controls are page 1 and the sheet controls
    // page 2, matching the indexes in stockChanged.
    stockPages_->addWidget(new QWidget);
    auto* roll = new QWidget;
    auto* rollForm = new QFormLayout(roll);
    rollWidth_ = millimetres(QStringLiteral("RollWidth"), QStringLiteral("Label width"), 50, 5, 1000);
    rollHeight_ = millimetres(QStringLiteral("RollHeight"), QStringLiteral("Label height"), 25, 5, 1000);
    rollGap_ = millimetres(QStringLiteral("RollGap"), QStringLiteral("Gap between labels"), 0, 0, 100);
    rollForm->addRow(QStringLiteral("&Width"), rollWidth_);
    rollForm->addRow(QStringLiteral("H&eight"), rollHeight_);
    rollForm->addRow(QStringLiteral("&Gap"), rollGap_);
    stockPages_->addWidget(roll);
    auto* sheet = new QWidget;
    auto* sheetForm = new QFormLayout(sheet);
    sheetPage_ = named(new QComboBox, QStringLiteral("SheetPage"), QStringLiteral("Sheet size"));
    sheetPage_->addItem(QStringLiteral("A4"), static_cast<int>(QPageSize::A4));
    sheetPage_->addItem(QStringLiteral("US Letter"), static_cast<int>(QPageSize::Letter));
    sheetColumns_ = whole(QStringLiteral("SheetColumns"), QStringLiteral("Columns"), 3, 1, 20);
    sheetRows_ = whole(QStringLiteral("SheetRows"), QStringLiteral("Rows"), 8, 1, 40);
    sheetTop_ = millimetres(QStringLiteral("SheetTop"), QStringLiteral("Top and bottom margin"), 10, 0, 100);
    sheetSide_ = millimetres(QStringLiteral("SheetSide"), QStringLiteral("Side margins"), 10, 0, 100);
    sheetGapAcross_ =
        millimetres(QStringLiteral("SheetGapAcross"), QStringLiteral("Gap between columns"), 0, 0, 50);
    sheetGapDown_ = millimetres(QStringLiteral("SheetGapDown"), QStringLiteral("Gap between rows"), 0, 0, 50);
    sheetForm->addRow(QStringLiteral("&Page"), sheetPage_);
    sheetForm->addRow(QStringLiteral("&Columns"), sheetColumns_);
    sheetForm->addRow(QStringLiteral("&Rows"), sheetRows_);
    sheetForm->addRow(QStringLiteral("&Top margin"), sheetTop_);
    sheetForm->addRow(QStringLiteral("Side margi&n"), sheetSide_);
    sheetForm->addRow(QStringLiteral("Gap &across"), sheetGapAcross_);
    sheetForm->addRow(QStringLiteral("Gap do&wn"), sheetGapDown_);
    stockPages_->addWidget(sheet);
    layout->addWidget(stockPages_);

    // Its maximum of 999 applies only until stockChanged narrows it to the chosen stock's cell
    // count.
    startAt_ = whole(QStringLiteral("StartAt"), QStringLiteral("Start at label"), 1, 1, 999);
    copies_ = whole(QStringLiteral("Copies"), QStringLiteral("Copies of each label"), 1, 1, 9999);
    auto* counts = new QFormLayout;
    counts->addRow(QStringLiteral("Start at la&bel"), startAt_);
    counts->addRow(QStringLiteral("Copies o&f each"), copies_);
    layout->addLayout(counts);

    connect(stock_, &QComboBox::currentIndexChanged, this, [this] { stockChanged(); });
    for (QDoubleSpinBox* box :
         {rollWidth_, rollHeight_, rollGap_, sheetTop_, sheetSide_, sheetGapAcross_, sheetGapDown_})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { scheduleRefresh(); });
    for (QSpinBox* box : {startAt_, copies_})
        connect(box, &QSpinBox::valueChanged, this, [this] { scheduleRefresh(); });
    // Columns and rows go through stockChanged rather than straight to a refresh, because they
    // change startAt's maximum.
    for (QSpinBox* box : {sheetColumns_, sheetRows_})
        connect(box, &QSpinBox::valueChanged, this, [this] { stockChanged(); });
    connect(sheetPage_, &QComboBox::currentIndexChanged, this, [this] { scheduleRefresh(); });
    // Sets the first stock page and startAt's maximum before any settings are restored.
    stockChanged();
    return group;
}

QWidget* LabelsWindow::buildPreview()
{
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    auto* bar = new QHBoxLayout;
    previous_ = named(new QPushButton(QStringLiteral("◀")), QStringLiteral("PreviousPage"),
                      QStringLiteral("Previous page"));
    next_ =
        named(new QPushButton(QStringLiteral("▶")), QStringLiteral("NextPage"), QStringLiteral("Next page"));
    pageLine_ = named(new QLabel, QStringLiteral("PageLine"), QStringLiteral("Page shown"));
    zoom_ = named(new QComboBox, QStringLiteral("Zoom"), QStringLiteral("Zoom"));
    // An item data of 0.0 stands for fitting the whole page; the other entries carry a scale
    // factor and read "50 %" to "400 %".
    zoom_->addItem(QStringLiteral("Whole page"), 0.0);
    for (const double zoom : {0.5, 1.0, 2.0, 4.0})
        zoom_->addItem(QStringLiteral("%1 %").arg(zoom * 100), zoom);
    export_ = named(new QPushButton(QStringLiteral("Export PDF…")), QStringLiteral("ExportPdf"),
                    QStringLiteral("Export PDF"));
    print_ =
        named(new QPushButton(QStringLiteral("Print…")), QStringLiteral("Print"), QStringLiteral("Print"));
    export_->setToolTip(QStringLiteral("Export PDF (Ctrl+E)"));
    print_->setToolTip(QStringLiteral("Print (Ctrl+P)"));
    previous_->setToolTip(QStringLiteral("Previous page (Ctrl+Page Up)"));
    next_->setToolTip(QStringLiteral("Next page (Ctrl+Page Down)"));
    bar->addWidget(previous_);
    bar->addWidget(pageLine_);
    bar->addWidget(next_);
    bar->addWidget(zoom_);
    bar->addStretch(1);
    bar->addWidget(export_);
    bar->addWidget(print_);
    layout->addLayout(bar);
    preview_ = new PagePreview;
    auto* scroll = named(new QScrollArea, QStringLiteral("PreviewArea"), QStringLiteral("Preview"));
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(scroll, 1);
    countLine_ = named(new QLabel, QStringLiteral("CountLine"), QStringLiteral("Labels and pages"));
    layout->addWidget(countLine_);
    refused_ = named(new QListWidget, QStringLiteral("Refused"), QStringLiteral("Refused labels"));
    refused_->setMaximumHeight(110);
    refused_->setToolTip(QStringLiteral("Choose a line to go to its row"));
    layout->addWidget(refused_);
    // A refusal leads to its row, to be mended there.
    connect(refused_, &QListWidget::currentRowChanged, this, [this](int line) {
        if (line >= 0)
            selectRecord(*data_,
                         static_cast<std::size_t>(refused_->item(line)->data(Qt::UserRole).toULongLong()));
    });
    connect(previous_, &QPushButton::clicked, this, &LabelsWindow::previousPage);
    connect(next_, &QPushButton::clicked, this, &LabelsWindow::nextPage);
    // Zoom only redraws the current page; the job is not laid out again.
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { showPage(); });
    connect(export_, &QPushButton::clicked, this, &LabelsWindow::exportPdf);
    connect(print_, &QPushButton::clicked, this, &LabelsWindow::print);
    return panel;
}

void LabelsWindow::symbologyChanged()
{
    // The module range is capped at 5 mm, the box's maximum when it was built: a symbology
    // allowing up to 10 mm still stops at 5. Narrowing the range also clamps the current value
    // into it.
    const auto symbology = static_cast<Symbology>(symbology_->currentIndex());
    const ModuleRange range = moduleRange(symbology, false);
    module_->setRange(range.minimumMm, std::min(range.maximumMm, 5.0));
    module_->setToolTip(
        QStringLiteral("%1 to %2 mm").arg(range.minimumMm).arg(std::min(range.maximumMm, 5.0)));
    scheduleRefresh();
}

void LabelsWindow::stockChanged()
{
    // kind is the item data of the chosen entry: a stock's name, "roll" or "sheet".
    const QString kind = stock_->currentData().toString();
    // Page 2 is shown for "sheet", page 1 for "roll", and the empty page 0 for a named stock.
    showOnly(*stockPages_, kind == QStringLiteral("roll") ? 1 : kind == QStringLiteral("sheet") ? 2 : 0);
    startAt_->setEnabled(kind != QStringLiteral("roll"));
    // The start position goes no further than the sheet's last label.
    const Stock* named = findStock(kind.toStdString());
    // startAt's maximum is the named stock's cell count, the other sheet's columns times rows (3 x
    // 8 gives 24), or 1 for a roll. Lowering the maximum clamps the current value into range.
    startAt_->setMaximum(named                             ? named->columns * named->rows
                         : kind == QStringLiteral("sheet") ? sheetColumns_->value() * sheetRows_->value()
                                                           : 1);
    scheduleRefresh();
}

void LabelsWindow::scheduleRefresh()
{
    // Restarting a pending timer folds this request into the refresh already waiting, and while
    // settings are being restored no refresh is queued.
    if (!restoring_)
        refreshTimer_.start();
}

} // namespace larkspan
