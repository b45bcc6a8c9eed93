#pragma once

// The labels window's outside world: the open and save dialogs, a yes/no
// question, the print dialog with its printer, message boxes and the
// settings, so that every command runs offscreen in the tests.

#include "SaveDialog.h"

#include "core/MessageBoxes.h"

#include "services/Platform.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QWidget;

namespace larkspan {

// The common open dialog.
class OpenFileDialog
{
public:
    virtual ~OpenFileDialog() = default;
    // The chosen file, or empty when the user cancelled. filter is Qt's
    // form: "Name (pattern);;Name (pattern)".
    virtual QString askOpenFileName(const QString& title, const QString& filter, const QString& folder) = 0;
};

class QtOpenFileDialog final : public OpenFileDialog
{
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    QString askOpenFileName(const QString& title, const QString& filter, const QString& folder) override;

private:
    QWidget* parent_ = nullptr; // not owned
};

// A question with Yes and No; true for Yes.
class Questions
{
public:
    virtual ~Questions() = default;
    virtual bool ask(const QString& text, const QString& title) = 0;
};

class QtQuestions final : public Questions
{
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    bool ask(const QString& text, const QString& title) override;

private:
    QWidget* parent_ = nullptr; // not owned
};

// The printer as the labels window prints to it: the system print dialog
// for a page of the stock's size at 100 %, then the pages painted.
class LabelPrinter
{
public:
    virtual ~LabelPrinter() = default;
    // Shows the print dialog for pages of pageMm. The margins the chosen
    // printer cannot print on, mm, or nullopt when the user cancelled.
    virtual std::optional<QMarginsF> choose(const QSizeF& pageMm) = 0;
    // Prints pages on the chosen printer: paint draws page n with one unit
    // a dot at dpi, the paper's corner at the origin. Empty, or why the job
    // failed in one line.
    virtual QString print(std::uint64_t pages, int dpi,
                          const std::function<void(QPainter&, std::uint64_t)>& paint) = 0;
};

class QtLabelPrinter final : public LabelPrinter
{
public:
    QtLabelPrinter();
    ~QtLabelPrinter() override;
    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<QMarginsF> choose(const QSizeF& pageMm) override;
    QString print(std::uint64_t pages, int dpi,
                  const std::function<void(QPainter&, std::uint64_t)>& paint) override;

private:
    struct State;
    std::unique_ptr<State> state_;
    QWidget* parent_ = nullptr; // not owned
};

struct LabelsEnvironment
{
    MessageBoxes& messages;
    Questions& questions;
    OpenFileDialog& openDialog;
    SaveFileDialog& saveDialog;
    LabelPrinter& printer;
    SettingsStore& settings; // the labels window's own section
};

} // namespace larkspan
