#include "CliRunner.h"

#include "core/Version.h"
#include "DataRun.h"
#include "Printing.h"
#include "label/Stock.h"
#include "symbology/Gs1DigitalLink.h"

#include <QGuiApplication>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <malloc.h>
#include <ostream>
#include <sys/ioctl.h>
#include <unistd.h>

namespace larkspan::cli {

namespace {

// The media a PDF of labels is printed on: its sheet, or the roll's label as
// a custom size; a single symbol's page goes on the queue's own paper.
std::string mediaOf(const LabelOptions& label)
{
    const auto mm = [](double v) { return QString::number(std::round(v * 100) / 100).toStdString(); };
    if (label.label)
        return "Custom." + mm(label.label->first) + "x" + mm(label.label->second + label.labelGapMm) + "mm";
    if (label.pages())
        return label.grid().page.id() == QPageSize::Letter ? "Letter" : "A4";
    return {};
}

std::string mediaFor(const CliOptions& options) { return mediaOf(options.label); }
std::string mediaFor(const BatchOptions& options) { return mediaOf(options.label); }
std::string mediaFor(const DataOptions& options) { return dataMedia(options); }

// Runs the command, then with --print sends its PDF to CUPS: the file
// named, or one in the spool folder that is removed after. A run that
// refused anything prints nothing.
template <typename Options, typename Run>
int runAndPrint(Options options, std::ostream& out, std::ostream& err, const std::string& spoolFolder, Run run)
{
    if (!options.print)
        return run(options);
    std::string temporary;
    if (options.output.empty()) {
        std::string name = spoolFolder + "/larkspan-print-XXXXXX.pdf";
        const int fd = ::mkstemps(name.data(), 4);
        if (fd < 0) {
            err << "larkspan-cli: cannot make a file to print in " << spoolFolder << ": " << std::strerror(errno)
                << '\n';
            return 1;
        }
        ::close(fd);
        temporary = options.output = name;
        if constexpr (requires { options.force; })
            options.force = true; // the empty file just made is ours to replace
    }
    int status = run(options);
    if (status != 0) {
        err << "larkspan-cli: nothing was printed\n";
    } else {
        const PrintedJob job = printPdf(options.output, {*options.print, mediaFor(options), "larkspan-cli"});
        if (job.id == 0) {
            err << "larkspan-cli: cannot print: " << job.problem << '\n';
            status = 1;
        } else {
            out << job.queue << '-' << job.id << '\n';
        }
    }
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    return status;
}

// Element strings to a GS1 Digital Link URI or back, on standard output; the
// same checks as a GS1-128 symbol's, warnings and refusals on standard error.
int runConversion(const ConvertGs1& conversion, std::ostream& out, std::ostream& err)
{
    if (conversion.checking == gs1::Checking::SyntaxOnly)
        err << "larkspan-cli: --gs1-nocheck: check digits, dates, code lists and which AIs go together are not "
               "checked\n";
    gs1::ElementStrings elements = conversion.toDigitalLink
                                       ? gs1::parseElementStrings(conversion.text, conversion.checking)
                                       : gs1::fromDigitalLink(conversion.text);
    if (elements.message.empty() && !conversion.toDigitalLink && conversion.checking != gs1::Checking::SyntaxOnly) {
        gs1::Associations associations =
            gs1::checkAssociations(elements.elements, conversion.checking == gs1::Checking::Strict);
        elements.message = std::move(associations.refusal);
        elements.warnings = std::move(associations.warnings);
    }
    std::string result;
    if (elements.message.empty() && conversion.toDigitalLink) {
        const gs1::DigitalLink link = gs1::toDigitalLink(
            elements.elements, conversion.domain.empty() ? gs1::kGs1Resolver : std::string_view(conversion.domain));
        elements.message = link.message;
        result = link.uri;
    } else if (elements.message.empty()) {
        result = gs1::parenthesised(elements.elements);
    }
    if (!elements.message.empty()) {
        err << "larkspan-cli: " << elements.message << '\n';
        return 1;
    }
    for (const std::string& warning : elements.warnings)
        err << "larkspan-cli: warning: " << warning << '\n';
    out << result << '\n';
    return 0;
}

// Standard error carries larkspan-cli's own lines only: what Qt has to say
// (font and image-reader notes, its runtime folder) is about Qt, and every
// failure that matters reaches the user as one of ours.
void silentHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

// Qt looks into the user's runtime folder as it starts, and without
// XDG_RUNTIME_DIR it makes one in $TMPDIR that stays behind. A private empty
// folder stands in while the application object is made, and goes with it.
class StandInRuntimeFolder
{
public:
    StandInRuntimeFolder()
    {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            return;
        std::string pattern = spoolFolderFromEnvironment() + "/larkspan-runtime-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder_));
    }
    ~StandInRuntimeFolder() { release(); }
    StandInRuntimeFolder(const StandInRuntimeFolder&) = delete;
    StandInRuntimeFolder& operator=(const StandInRuntimeFolder&) = delete;

    void release()
    {
        if (folder_.empty())
            return;
        qunsetenv("XDG_RUNTIME_DIR");
        ::rmdir(folder_.c_str());
        folder_.clear();
    }

private:
    std::string folder_;
};

struct StandardDescriptors
{
    int input = STDIN_FILENO;
    int output = STDOUT_FILENO;
};

// A closed standard descriptor would be handed to the next file opened (Qt
// opens several), so a batch would read that file as its input, or messages
// would land in an output file. Each closed one is held by /dev/null; a
// closed standard input or output is reported as -1, so that neither is
// taken for an empty input or a written file.
StandardDescriptors holdStandardDescriptors()
{
    StandardDescriptors standard;
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == STDIN_FILENO)
            standard.input = -1;
        if (fd == STDOUT_FILENO)
            standard.output = -1;
        ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY); // takes the lowest free number: fd
    }
    return standard;
}

} // namespace

int main(const std::vector<std::string_view>& arguments, int standardInput, std::ostream& out, std::ostream& err,
         Terminal terminal, const std::string& spoolFolder, int standardOutput)
{
    const ParseResult parsed = parseArguments(arguments);
    if (std::holds_alternative<ShowHelp>(parsed)) {
        out << usageText();
        return 0;
    }
    if (std::holds_alternative<ShowStock>(parsed)) {
        for (const Stock& stock : kStockTable) {
            std::string name(stock.name);
            name.resize(std::max<std::size_t>(name.size() + 2, 24), ' ');
            // Millimetres to the hundredth, as short as they go: 70, 42.3, 44.45.
            const auto mm = [](double v) { return QString::number(std::round(v * 100) / 100).toStdString(); };
            out << name << (stock.page == QPageSize::A4 ? "A4" : "US Letter") << ", " << stock.columns << " x "
                << stock.rows << " labels of " << mm(stock.widthMm) << " x " << mm(stock.heightMm) << " mm\n";
        }
        return 0;
    }
    if (std::holds_alternative<ShowTemplates>(parsed)) {
        listTemplates(out);
        return 0;
    }
    if (const auto* shown = std::get_if<ShowTemplate>(&parsed))
        return printTemplate(shown->name, out, err);
    if (std::holds_alternative<ShowVersion>(parsed)) {
        out << "larkspan-cli " << programVersion() << '\n';
        return 0;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        // What was wrong and where to look, not ninety lines of usage.
        err << "larkspan-cli: " << error->message << "\nsee larkspan-cli --help\n";
        return 2;
    }
    if (const auto* conversion = std::get_if<ConvertGs1>(&parsed))
        return runConversion(*conversion, out, err);
    if (const auto* data = std::get_if<DataOptions>(&parsed)) {
        if (data->label.gs1Checking == gs1::Checking::SyntaxOnly)
            err << "larkspan-cli: --gs1-nocheck: check digits, dates, code lists and which AIs go together are not "
                   "checked\n";
        return runAndPrint(*data, out, err, spoolFolder, [&](const DataOptions& options) { return runData(options, err); });
    }
    const auto* batch = std::get_if<BatchOptions>(&parsed);
    const LabelOptions& label = batch ? batch->label : std::get<CliOptions>(parsed).label;
    const BarcodeRequest& request = batch ? batch->request : std::get<CliOptions>(parsed).request;
    const OutputFormat format = batch ? batch->format : std::get<CliOptions>(parsed).format;
    if (const std::optional<std::string> note = label.moduleNote(request.symbology, format))
        err << "larkspan-cli: " << *note << '\n';
    if (label.gs1Checking == gs1::Checking::SyntaxOnly)
        err << "larkspan-cli: --gs1-nocheck: check digits, dates, code lists and which AIs go together are not "
               "checked\n";
    if (batch) {
        return runAndPrint(*batch, out, err, spoolFolder, [&](const BatchOptions& options) {
            return runBatch(options, standardInput, err, terminal, spoolFolder, standardOutput);
        });
    }
    return runAndPrint(std::get<CliOptions>(parsed), out, err, spoolFolder,
                       [&](const CliOptions& options) { return runSingle(options, err, standardOutput); });
}

int programMain(int argc, char** argv)
{
    const StandardDescriptors standard = holdStandardDescriptors();
    // A batch allocates every file's bytes and frees them once written; at
    // glibc's default a thread's heap gives back its free top past 128 KB,
    // and the next window of lines faults it in again a page at a time.
    // Up to 8 MB stays; blocks from 1 MB on are mapped on their own and go
    // back to the system when freed.
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 8 << 20);
    qInstallMessageHandler(silentHandler);
    // Fonts and painting without a display, and the same pixels everywhere.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's PDF writer dates a PDF in local time, its length following the
    // zone; the date is blanked (removePdfCreationDate), and in UTC the blank
    // is one length, so the same labels make the same bytes anywhere. The
    // program shows no local times.
    qputenv("TZ", "UTC");
    // Qt takes options of its own out of the arguments it is given (--style
    // among them), so it gets none: every argument is ours.
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    StandInRuntimeFolder runtimeFolder;
    QGuiApplication app(qtArgc, qtArgv);
    runtimeFolder.release();
    Terminal terminal;
    terminal.isTerminal = ::isatty(STDERR_FILENO) == 1;
    if (winsize size{}; terminal.isTerminal && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        terminal.columns = size.ws_col;
    return main(arguments, standard.input, std::cout, std::cerr, terminal, spoolFolderFromEnvironment(),
                standard.output);
}

std::string spoolFolderFromEnvironment()
{
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace larkspan::cli
