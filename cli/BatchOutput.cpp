#include "BatchOutput.h"

#include "output/AtomicFile.h"

#include <filesystem>

namespace larkspan::cli {

unsigned digitsOf(std::uint64_t value)
{
    unsigned digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::string batchFileName(std::uint64_t line, unsigned width, OutputFormat format)
{
    std::string number = std::to_string(line);
    if (number.size() < width)
        number.insert(0, width - number.size(), '0');
    return number + "." + extensionOf(format);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::error_code prepareFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error;
    return checkFilesCanBeMadeIn(folder);
}

Conflicts findConflicts(const std::string& folder, std::uint64_t total, unsigned width, OutputFormat format)
{
    Conflicts conflicts;
    std::uint64_t firstLine = 0;
    const std::string extension = std::string(".") + extensionOf(format);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(extension) || name.size() == extension.size() || name.size() > extension.size() + 20)
            continue;
        std::uint64_t line = 0;
        bool digits = true;
        for (std::size_t i = 0; i + extension.size() < name.size() && digits; ++i) {
            digits = name[i] >= '0' && name[i] <= '9';
            line = line * 10 + static_cast<std::uint64_t>(name[i] - '0');
        }
        // Only the exact name the batch would write: "07.png" is line 7 of
        // a batch numbered to two digits, "7.png" is not.
        if (!digits || line < 1 || line > total || name != batchFileName(line, width, format))
            continue;
        ++conflicts.count;
        if (firstLine == 0 || line < firstLine) {
            firstLine = line;
            conflicts.first = name;
        }
    }
    return conflicts;
}

} // namespace larkspan::cli
