// The hand-pointer file "HAND-M.CUR" with any bytes.
#include "FuzzSupport.h"

#include "services/CursorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto cursor = larkspan::readCursorFile(bytes);
    if (cursor) {
        LARKSPAN_FUZZ_CHECK(!cursor->image.isNull());
        LARKSPAN_FUZZ_CHECK(cursor->image.width() <= 256 && cursor->image.height() <= 256);
        LARKSPAN_FUZZ_CHECK(cursor->image.rect().contains(cursor->hotSpot));
    }
    return 0;
}
