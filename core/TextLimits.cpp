#include "TextLimits.h"

#include "symbology/Code128Encoding.h"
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
    case Symbology::Ean13:
    case Symbology::Ean8:
    case Symbology::Itf14:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Symbology::Gs1128:
    case Symbology::Gs1Qr:
    case Symbology::Gs1DataMatrix:
        // GS1's character set 82 and the parentheses around the AIs.
        return c.unicode() > 32 && c.unicode() < 127 &&
               QStringLiteral("#$@[\\]^`{|}~").indexOf(c) < 0;
    case Symbology::Code128Auto:
        // Latin-1 but NUL; function characters come as escapes of ASCII
        // characters (Code128AutoText.h), which only the whole text can judge.
        return c.unicode() > 0 && c.unicode() <= 0xFF;
    case Symbology::Qr:
    case Symbology::DataMatrix:
        return c.unicode() != 0xFFFD && !c.isSurrogate();
    }
    return false;
}

bool symbologyAcceptsCodePoint(Symbology symbology, char32_t c)
{
    if (c < 0x10000)
        return symbologyAcceptsChar(symbology, QChar(static_cast<char16_t>(c)));
    return (symbology == Symbology::Qr || symbology == Symbology::DataMatrix) && c <= 0x10FFFF;
}

} // namespace larkspan
