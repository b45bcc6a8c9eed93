#include "cli/CliRunner.h"

#include <QGuiApplication>

#include <iostream>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QtMessageHandler qtDefaultHandler = nullptr;

// Qt's note that it picked a runtime folder itself says nothing to someone
// running a script; every other message passes through.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (qtDefaultHandler)
        qtDefaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    qtDefaultHandler = qInstallMessageHandler(quietHandler);
    // Fonts and painting without a display, and the same pixels everywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt takes options of its own out of the arguments it is given (--style
    // among them), so it gets none: every argument is ours.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    larkspan::cli::Terminal terminal;
    terminal.isTerminal = ::isatty(STDERR_FILENO) == 1;
    if (winsize size{}; terminal.isTerminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        terminal.columns = size.ws_col;
    return larkspan::cli::main(arguments, STDIN_FILENO, std::cout, std::cerr, terminal,
                               larkspan::cli::spoolFolderFromEnvironment());
}
