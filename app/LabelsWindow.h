#pragma once

// "Labels - Larkspan": labels from a table of data, one barcode a label or a
// template, on a roll or a sheet, previewed page by page by the same label
// layer the command line draws with, exported as the same PDF or printed at
// 100 %.

#include "LabelsEnvironment.h"
#include "LabelsSetup.h"

#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace larkspan {

class PagePreview;

void showOnly(QStackedWidget& stack, int index);

class LabelsWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit LabelsWindow(LabelsEnvironment& environment, QWidget* parent = nullptr);
    ~LabelsWindow() override;

    // The controls as they stand, read into a setup.
    LabelsSetup setup() const;
    // The preview's page (from 0), how many there are, and the count line.
    std::uint64_t page() const { return page_; }
    std::uint64_t pages() const { return pages_; }
    QString countLine() const;
    QStringList refusals() const;
    // The preview as drawn last, at the zoom shown.
    QImage previewImage() const;
    // Reads a data file as "Open Data..." does; false, with a message box,
    // when it cannot be read.
    bool openData(const QString& path);

public slots:
    void openDataClicked();
    void exportPdf();
    void print();
    void nextPage();
    void previousPage();
    // Lays the labels out anew: after any edit, once the events settle.
    void refresh();

private:
    void buildControls();
    QWidget* buildDataGroup();
    QWidget* buildContentGroup();
    QWidget* buildStockGroup();
    QWidget* buildPreview();
    void restoreSettings();
    void saveSettings() const;
    void contentChanged();
    void symbologyChanged();
    void stockChanged();
    void columnsChanged();
    void refillFields();
    void scheduleRefresh();
    void showPage();
    // Labels of the job whose cells the printer cannot reach, named for a
    // warning ("labels 1 to 3 and 22 on page 1"), or empty.
    QString unprintableLabels(const jobs::LabelJob& job, const QMarginsF& margins) const;

    LabelsEnvironment& environment_;
    QTimer refreshTimer_;
    QString dataPath_;
    QTableWidget* data_ = nullptr;
    QLabel* dataName_ = nullptr;
    QComboBox* contents_ = nullptr;
    QStackedWidget* contentPages_ = nullptr;
    QComboBox* symbology_ = nullptr;
    QComboBox* barcodeColumn_ = nullptr;
    QCheckBox* fitModule_ = nullptr;
    QDoubleSpinBox* module_ = nullptr;
    QComboBox* rotation_ = nullptr;
    QTableWidget* fields_ = nullptr;
    QComboBox* stock_ = nullptr;
    QStackedWidget* stockPages_ = nullptr;
    QDoubleSpinBox* rollWidth_ = nullptr;
    QDoubleSpinBox* rollHeight_ = nullptr;
    QDoubleSpinBox* rollGap_ = nullptr;
    QComboBox* sheetPage_ = nullptr;
    QSpinBox* sheetColumns_ = nullptr;
    QSpinBox* sheetRows_ = nullptr;
    QDoubleSpinBox* sheetTop_ = nullptr;
    QDoubleSpinBox* sheetSide_ = nullptr;
    QDoubleSpinBox* sheetGapAcross_ = nullptr;
    QDoubleSpinBox* sheetGapDown_ = nullptr;
    QSpinBox* startAt_ = nullptr;
    QSpinBox* copies_ = nullptr;
    PagePreview* preview_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QLabel* pageLine_ = nullptr;
    QLabel* countLine_ = nullptr;
    QListWidget* refused_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* print_ = nullptr;
    std::unique_ptr<PreparedJob> job_; // none while the setup asks for none
    std::uint64_t placed_ = 0;         // labels the job places, refused ones left out
    std::uint64_t page_ = 0;
    std::uint64_t pages_ = 0;
    bool restoring_ = false;
    int shownContent_ = 0; // the content list's entry before "Template file…"
};

} // namespace larkspan
