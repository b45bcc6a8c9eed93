// The labels window's commands: reading its controls, opening data,
// previewing, exporting, printing, and remembering its choices.

#include "LabelsData.h"
#include "LabelsWindow.h"
#include "PagePreview.h"

#include "core/BarcodeRequest.h"
#include "jobs/BuiltinTemplates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

namespace larkspan {

namespace {

const QString kTitle = QStringLiteral("Labels - Larkspan");
// Larger data is no label run a window previews.
constexpr qint64 kLargestData = 64 * 1024 * 1024;

} // namespace

// Gathers every control's current state into a LabelsSetup, which refresh passes to prepareJob. It
// only reads the widgets.
LabelsSetup LabelsWindow::setup() const
{
    LabelsSetup setup;
    setup.data = dataOfTable(*data_);
    // The item data is a built-in template's name or, for an added file, its full path. Empty data
    // leaves templateName empty.
    const QString content = contents_->currentData().toString();
    setup.templateName = content.isEmpty() ? std::string() : content.toStdString();
    // The combo's index is cast straight to Symbology, so the items must stay in the enum's order.
    setup.symbology = static_cast<Symbology>(symbology_->currentIndex());
    setup.barcodeColumn = barcodeColumn_->currentText().toStdString();
    // When fit is checked, moduleMm keeps the value LabelsSetup starts with.
    if (!fitModule_->isChecked())
        setup.moduleMm = module_->value();
    // Indices 0 to 3 give 0, 90, 180 or 270 degrees; for example, index 2 gives 180.
    setup.degrees = rotation_->currentIndex() * 90;
    // Each row maps a template field (the bare name in column 0's UserRole data) to the chosen
    // data column (the combo's data, which is empty for "(none)").
    for (int row = 0; row < fields_->rowCount(); ++row) {
        const auto* column = qobject_cast<const QComboBox*>(fields_->cellWidget(row, 1));
        // Rows that lack the name item or the combo are skipped.
        if (fields_->item(row, 0) && column)
            setup.fields[fields_->item(row, 0)->data(Qt::UserRole).toString().toStdString()] =
                column->currentData().toString().toStdString();
    }
    const QString stock = stock_->currentData().toString();
    StockChoice& choice = setup.stock;
    // The data "roll" or "sheet" picks that kind. Any other value is a named stock, and the value
    // becomes its name.
    choice.kind = stock == QStringLiteral("roll")    ? StockKind::Roll
                  : stock == QStringLiteral("sheet") ? StockKind::Sheet
                                                     : StockKind::Named;
    choice.name = stock.toStdString();
    // The roll and sheet values are copied whatever the kind.
    choice.widthMm = rollWidth_->value();
    choice.heightMm = rollHeight_->value();
    choice.gapMm = rollGap_->value();
    choice.page = static_cast<QPageSize::PageSizeId>(sheetPage_->currentData().toInt());
    choice.columns = sheetColumns_->value();
    choice.rows = sheetRows_->value();
    choice.topMm = sheetTop_->value();
    choice.sideMm = sheetSide_->value();
    choice.gapAcrossMm = sheetGapAcross_->value();
    choice.gapDownMm = sheetGapDown_->value();
    // A roll always starts at its first label; startAt_ is read only for sheet and named stocks.
    choice.startAt = choice.kind == StockKind::Roll ? 1 : startAt_->value();
    setup.copies = copies_->value();
    return setup;
}

// Checks the path, reads the whole file and parses it in the format that dataFormatOf picks from
// the file name. Any failure is shown as one message and returns false, leaving the table and
// dataPath_ unchanged.
bool LabelsWindow::openData(const QString& path)
{
    QFile file(path);
    const QFileInfo info(path);
    QString problem;
    // The checks run in order and the first one that fails sets problem. The size is checked
    // before the file is opened.
    if (!info.isFile())
        problem = QStringLiteral("%1 is not a file").arg(path);
    else if (info.size() > kLargestData)
        problem = QStringLiteral("%1 is larger than 64 MB").arg(path);
    else if (!file.open(QIODevice::ReadOnly))
        problem = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
    if (problem.isEmpty()) {
        const QByteArray bytes = file.readAll();
        const std::string name = path.toStdString();
        // The string_view points into bytes and stays valid only as long as bytes does.
        std::variant<DataTable, DataProblem> read = readDataTable(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), dataFormatOf(name));
        if (const auto* bad = std::get_if<DataProblem>(&read)) {
            problem = QStringLiteral("%1:%2:%3: %4")
                          .arg(path)
                          .arg(bad->line)
                          .arg(bad->column)
                          .arg(QString::fromStdString(bad->message));
        } else {
            fillDataTable(*data_, std::get<DataTable>(read));
        }
    }
    if (!problem.isEmpty()) {
        environment_.messages.show(problem, kTitle, MessageIcon::Exclamation);
        return false;
    }
    // dataPath_ changes only after a good read, so the saveSettings call just below stores this
    // file.
    dataPath_ = path;
    dataName_->setText(info.fileName());
    dataName_->setToolTip(path);
    // columnsChanged must run before the settings are saved and the preview is refreshed, so the
    // barcode combo and the field combos list the new header.
    columnsChanged();
    saveSettings();
    scheduleRefresh();
    return true;
}

void LabelsWindow::openDataClicked()
{
    // The dialog opens in the folder of the last data file, or with no folder when none has been
    // opened. Cancelling changes nothing.
    const QString folder = dataPath_.isEmpty() ? QString() : QFileInfo(dataPath_).absolutePath();
    const QString path = environment_.openDialog.askOpenFileName(
        QStringLiteral("Open Data"), QStringLiteral("Data (*.csv *.tsv *.txt);;All files (*)"), folder);
    if (!path.isEmpty())
        openData(path);
}

// Rebuilds barcodeColumn_ from data_'s header. A headerless column is listed by its number from 1.
// The earlier choice is kept when a column with the same text remains; otherwise the first column
// is chosen. Finally it rebuilds the field rows.
void LabelsWindow::columnsChanged()
{
    const QString chosen = barcodeColumn_->currentText();
    // Keeps clearing and refilling the combo from emitting a change for each step along the way.
    const QSignalBlocker quiet(barcodeColumn_);
    barcodeColumn_->clear();
    for (int column = 0; column < data_->columnCount(); ++column) {
        const QTableWidgetItem* header = data_->horizontalHeaderItem(column);
        barcodeColumn_->addItem(header ? header->text() : QString::number(column + 1));
    }
    const int keep = barcodeColumn_->findText(chosen);
    barcodeColumn_->setCurrentIndex(keep >= 0 ? keep : 0);
    refillFields();
}

void LabelsWindow::contentChanged()
{
    // The "Template file…" item opens a dialog. A chosen file is added before that item and
    // selected; cancelling goes back to shownContent_, the choice last shown.
    if (contents_->currentText() == QStringLiteral("Template file…")) {
        const QString path = environment_.openDialog.askOpenFileName(
            QStringLiteral("Open Template"), QStringLiteral("Label templates (*.toml);;All files (*)"),
            QString());
        if (path.isEmpty()) {
            contents_->setCurrentIndex(shownContent_); // cancelled: as it was
        } else {
            // Inserting at count-1 places the file just before "Template file…", so after the
            // insert it sits at count-2. Its text is the file name and its data the full path.
            contents_->insertItem(contents_->count() - 1, QFileInfo(path).fileName(), path);
            contents_->setCurrentIndex(contents_->count() - 2);
        }
    }
    // Recorded so that a later cancelled dialog can return to this choice.
    shownContent_ = contents_->currentIndex();
    // Index 0 shows the first content page; every other index shows the second.
    showOnly(*contentPages_, contents_->currentIndex() == 0 ? 0 : 1);
    refillFields();
    saveSettings();
    scheduleRefresh();
}

// Rebuilds one row per field of the current template, each with a combo of the data's columns.
// Earlier choices are kept by field name. A new field defaults to the column with the same header,
// or else "(none)". An empty name or a failed load leaves the table empty.
void LabelsWindow::refillFields()
{
    const QString name = contents_->currentData().toString();
    std::map<QString, QString> chosen;
    // The choices are collected before setRowCount(0) removes the rows and their combos.
    for (int row = 0; row < fields_->rowCount(); ++row) {
        if (const auto* column = qobject_cast<const QComboBox*>(fields_->cellWidget(row, 1)))
            chosen[fields_->item(row, 0)->data(Qt::UserRole).toString()] = column->currentData().toString();
    }
    fields_->setRowCount(0);
    if (name.isEmpty())
        return;
    std::variant<LabelTemplate, std::string> loaded = jobs::loadTemplate(name.toStdString());
    if (!std::holds_alternative<LabelTemplate>(loaded))
        return; // the preview says why
    const std::vector<jobs::TemplateColumn> columns = jobs::templateColumns(std::get<LabelTemplate>(loaded));
    fields_->setRowCount(static_cast<int>(columns.size()));
    for (std::size_t row = 0; row < columns.size(); ++row) {
        const QString field = QString::fromStdString(columns[row].name);
        auto* item =
            new QTableWidgetItem(columns[row].optional ? field + QStringLiteral(" (may be empty)") : field);
        item->setData(Qt::UserRole, field);
        // With only ItemIsEnabled, the field name cannot be selected or edited.
        item->setFlags(Qt::ItemIsEnabled);
        fields_->setItem(static_cast<int>(row), 0, item);
        auto* column = new QComboBox;
        column->setAccessibleName(QStringLiteral("Column for %1").arg(field));
        // "(none)" has empty data, and setup() passes that on as the field's column.
        column->addItem(QStringLiteral("(none)"), QString());
        for (int c = 0; c < data_->columnCount(); ++c) {
            // Unlike columnsChanged, a headerless column here gets empty text and empty data.
            const QString header =
                data_->horizontalHeaderItem(c) ? data_->horizontalHeaderItem(c)->text() : QString();
            column->addItem(header, header);
        }
        const auto before = chosen.find(field);
        // For example, for field "sku" with no earlier choice, findData("sku") picks a column
        // headed "sku". If there is none, -1 becomes 0, which is "(none)".
        const int pick = column->findData(before != chosen.end() ? before->second : field);
        column->setCurrentIndex(std::max(pick, 0));
        // Any change of a field's column schedules a preview refresh.
        connect(column, &QComboBox::currentIndexChanged, this, [this] { scheduleRefresh(); });
        fields_->setCellWidget(static_cast<int>(row), 1, column);
    }
}

} // namespace larkspan
