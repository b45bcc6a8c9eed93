#include "StartupOptions.h"

#include "core/Version.h"

#include <string_view>

namespace larkspan {

StartupRequest startupRequest(int argc, const char* const* argv)
{
    bool labels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (argument == "--help" || argument == "-h")
            return StartupRequest::ShowHelp;
        if (argument == "--version")
            return StartupRequest::ShowVersion;
        labels = labels || argument == "--labels";
    }
    return labels ? StartupRequest::OpenLabels : StartupRequest::OpenWindow;
}

std::string startupHelpText()
{
    return "Usage: larkspan [--labels] [QT-OPTIONS]\n"
           "\n"
           "Opens the Larkspan window: type a text, choose Code 128, Code 39, UPC-A or\n"
           "UPC-E, see the barcode, save it as a JPEG file or print it. Needs a display\n"
           "(DISPLAY or WAYLAND_DISPLAY).\n"
           "\n"
           "  --labels     open the labels window alone: labels from a table of data,\n"
           "               one barcode a label or a template, on a roll or a sheet,\n"
           "               exported as PDF or printed (Ctrl+L from the main window)\n"
           "  --help, -h   show this text\n"
           "  --version    show the program's version\n"
           "\n"
           "Qt's own options are accepted as well, such as -platform NAME.\n"
           "Optional files (HAND-M.CUR, x/o.cjs, Splash/) are read from the folder\n"
           "share/larkspan beside the program's bin folder when installed, else from the\n"
           "program's own folder. larkspan-cli draws the same barcodes from scripts.\n"
           "See larkspan(1).\n";
}

std::string startupVersionText()
{
    return std::string("larkspan ") + programVersion() + "\n";
}

} // namespace larkspan
