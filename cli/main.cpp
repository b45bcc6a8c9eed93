#include "cli/CliRunner.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    // Fonts and painting without a display, and the same pixels everywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return larkspan::cli::main(arguments, std::cout, std::cerr);
}
