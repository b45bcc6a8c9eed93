#include "FuzzSupport.h"

#include <QApplication>

// Harnesses that drive the window and its services take this application
// object.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    larkspan::fuzz::QtArguments& arguments = larkspan::fuzz::headlessQt();
    static QApplication application(arguments.argc, arguments.argv);
    return 0;
}
