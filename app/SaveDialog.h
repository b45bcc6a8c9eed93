#pragma once

#include <QString>

class QWidget;

namespace larkspan {

// The common save dialog.
class SaveFileDialog
{
public:
    virtual ~SaveFileDialog() = default;
    // Shows the dialog with the given title, filter (entries "Name|pattern|",
    // as the window sets it) and initial file name. Returns the chosen path,
    // or the empty string when the user cancelled. Asks before overwriting.
    virtual QString askSaveFileName(const QString& title, const QString& filter, const QString& fileName) = 0;
};

// Turns a filter of entries "Name|pattern|" (patterns separated by ';') into
// Qt's form "Name (pattern)" joined by ";;". A name that already shows its
// pattern in brackets is used as it is. A missing last separator is allowed.
QString qtNameFilters(const QString& filter);

// QFileDialog on screen.
class QtSaveFileDialog final : public SaveFileDialog
{
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    QString askSaveFileName(const QString& title, const QString& filter, const QString& fileName) override;

private:
    QWidget* parent_ = nullptr; // not owned
};

} // namespace larkspan
