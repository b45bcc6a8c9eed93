#include "WindowServices.h"

#include <QFileInfo>

namespace larkspan {

bool FileExists(const QString& path) noexcept
{
    try {
        if (path.isEmpty())
            return false;
        const QFileInfo info(path);
        return info.exists() && info.lastModified().isValid();
    } catch (...) {
        return false;
    }
}

bool IsDevelopmentRun() noexcept
{
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

} // namespace larkspan
