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

    // The labels window's own world: its dialogs belong to it, its settings
    // to a section of their own.
    larkspan::QtMessageBoxes labelMessages;
    larkspan::QtQuestions questions;
    larkspan::QtOpenFileDialog openDialog;
    larkspan::QtSaveFileDialog labelSaveDialog;
    larkspan::QtLabelPrinter labelPrinter;
    larkspan::IniSettingsStore labelSettings(larkspan::IniSettingsStore::userFile(), QStringLiteral("Labels"));
    larkspan::LabelsEnvironment labelsEnvironment{labelMessages, questions,    openDialog,
                                                  labelSaveDialog, labelPrinter, labelSettings};
    std::unique_ptr<larkspan::LabelsWindow> labels;
    const auto openLabels = [&] {
        if (!labels) {
            labels = std::make_unique<larkspan::LabelsWindow>(labelsEnvironment);
            labelMessages.setParent(labels.get());
            questions.setParent(labels.get());
            openDialog.setParent(labels.get());
            labelSaveDialog.setParent(labels.get());
            labelPrinter.setParent(labels.get());
        }
        labels->show();
        labels->raise();
        labels->activateWindow();
    };
    if (request == larkspan::StartupRequest::OpenLabels) {
        openLabels();
        return app.exec();
    }
    environment.openLabels = openLabels;
    larkspan::Form1 form(environment);
    messages.setParent(&form);
    saveDialog.setParent(&form);
    form.Form_Load();
    form.show();
    const int status = app.exec();
    labels.reset(); // before the world it was given
    return status;
}
