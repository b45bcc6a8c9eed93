#include <QApplication>

#include <cstdlib>

// Widgets, fonts and painting need an application object; one for the
// process, made before the first input, offscreen so no display is needed.
// Harnesses that drive the window and its services take this one.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt's own warnings (bad style sheets, unreadable pictures) are expected
    // for fuzzed input and would only flood the log.
    setenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false", 0);
    // Qt gets only the program name: libFuzzer's flags are not Qt's to take.
    static char name[] = "larkspan-fuzz";
    static int qtArgc = 1;
    static char* qtArgv[] = {name, nullptr};
    static QApplication application(qtArgc, qtArgv);
    return 0;
}
