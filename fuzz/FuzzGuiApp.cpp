#include "FuzzSupport.h"

#include <QGuiApplication>

// Harnesses of the core and the command line take this application object:
// they link no widgets.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    larkspan::fuzz::QtArguments& arguments = larkspan::fuzz::headlessQt();
    static QGuiApplication application(arguments.argc, arguments.argv);
    return 0;
}
