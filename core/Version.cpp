#include "Version.h"

namespace larkspan {

const char* programVersion() noexcept
{
    // Set for this one file only, so a new version rebuilds one object.
    return LARKSPAN_VERSION;
}

} // namespace larkspan
