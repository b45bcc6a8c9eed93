#include "Form1.h"
#include "LabelsWindow.h"
#include "StartupOptions.h"

#include "services/ProgramFolder.h"

#include <QApplication>
#include <QHashFunctions>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The labels window, made when first asked for, and its own world: its
// dialogs belong to it, its settings to a section of their own.
class LabelsWorld
{
public:
    void open()
    {
        if (!window_) {
            window_ = std::make_unique<larkspan::LabelsWindow>(environment_);
            messages_.setParent(window_.get());
            questions_.setParent(window_.get());
            openDialog_.setParent(window_.get());
            saveDialog_.setParent(window_.get());
            printer_.setParent(window_.get());
        }
        window_->show();
        window_->raise();
        window_->activateWindow();
    }

private:
    larkspan::QtMessageBoxes messages_;
    larkspan::QtQuestions questions_;
    larkspan::QtOpenFileDialog openDialog_;
    larkspan::QtSaveFileDialog saveDialog_;
    larkspan::QtLabelPrinter printer_;
    larkspan::IniSettingsStore settings_{larkspan::IniSettingsStore::userFile(), QStringLiteral("Labels")};
    larkspan::LabelsEnvironment environment_{messages_, questions_, openDialog_, saveDialog_, printer_, settings_};
    std::unique_ptr<larkspan::LabelsWindow> window_; // last: goes before the world it was given
};

} // namespace

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with a fixed seed the same
    // labels give the same bytes on every run.
    QHashSeed::setDeterministicGlobalSeed();
    // Answered before the display check: they need no display.
    const auto request = larkspan::startupRequest(argc, argv);
    if (request == larkspan::StartupRequest::ShowHelp || request == larkspan::StartupRequest::ShowVersion) {
        const std::string text = request == larkspan::StartupRequest::ShowHelp
                                     ? larkspan::startupHelpText()
                                     : larkspan::startupVersionText();
        return std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool headless = platform != nullptr && std::string_view(platform) == "offscreen";
    if (!headless && std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fputs("larkspan: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session or under xvfb-run.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspan"));
    // Lets the desktop match the window to larkspan.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("larkspan"));

    larkspan::QtMessageBoxes messages;
    larkspan::QtSaveFileDialog saveDialog;
    larkspan::QtPrinter printer;
    larkspan::IniSettingsStore settings;
    larkspan::SteadyClock clock;
    larkspan::StdRandomSource random;
    larkspan::DesktopUrlOpener urlOpener;
    larkspan::AppEnvironment environment{messages,
                                         saveDialog,
                                         printer,
                                         settings,
                                         clock,
                                         random,
                                         urlOpener,
                                         larkspan::programFolderFor(QApplication::applicationDirPath()),
                                         larkspan::screenTwipsPerPixel()};
    larkspan::QtClipboard clipboard;
    environment.clipboard = &clipboard;

    LabelsWorld labels;
    const auto openLabels = [&labels] { labels.open(); };
    if (request == larkspan::StartupRequest::OpenLabels) {
        labels.open();
        return app.exec();
    }
    environment.openLabels = openLabels;
    larkspan::Form1 form(environment);
    messages.setParent(&form);
    saveDialog.setParent(&form);
    form.Form_Load();
    form.show();
    return app.exec();
}
