#pragma once

#include "Printer.h"
#include "SaveDialog.h"

#include "core/MessageBoxes.h"

#include "services/Platform.h"

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace larkspan {

// Real message boxes on screen. Line ends written as CR LF or a lone CR are
// shown as line breaks.
class QtMessageBoxes final : public MessageBoxes
{
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const QString& text, const QString& title, MessageIcon icon) override;

private:
    QWidget* parent_ = nullptr; // not owned
};

// The system clipboard, as the window copies to it.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void setImage(const QImage& image) = 0;
};

// QGuiApplication's clipboard.
class QtClipboard final : public Clipboard
{
public:
    void setImage(const QImage& image) override;
};

// The main window's outside world. Every member outlives the window.
struct AppEnvironment
{
    MessageBoxes& messages;
    SaveFileDialog& saveDialog;
    Printer& printer;
    SettingsStore& settings;
    Clock& clock;
    RandomSource& random;
    UrlOpener& urlOpener;
    QString programFolder;         // no trailing separator
    double twipsPerPixel = 15.0;   // of the screen the window is on
    QString supportEmail = QStringLiteral(LARKSPAN_SUPPORT_EMAIL);
    QString homePage = QStringLiteral(LARKSPAN_HOME_PAGE);
    Clipboard* clipboard = nullptr; // none: copying the picture does nothing
    std::function<void()> openLabels = {}; // the labels window; none: Ctrl+L does nothing
};

// 1440 divided by the primary screen's logical dpi; 15 without a screen.
double screenTwipsPerPixel();

} // namespace larkspan
