#include "TextLimits.h"

#include "code128/Code128Encoding.h"
#include "symbology/Code39.h"
#include "symbology/CodePage1252.h"

namespace larkspan {

bool symbologyAcceptsChar(Symbology symbology, QChar c)
{
    switch (symbology) {
    case Symbology::Code128:
        return Code128AcceptsChar(static_cast<unsigned char>(toWindows1252(QStringView(&c, 1))[0]));
    case Symbology::Code39: {
        const QChar upper = c.toUpper();
        return code39AcceptsChar(static_cast<unsigned char>(toWindows1252(QStringView(&upper, 1))[0]));
    }
    case Symbology::UpcA:
    case Symbology::UpcE:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    }
    return false;
}

} // namespace larkspan
