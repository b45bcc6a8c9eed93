#pragma once

#include "BarcodeRequest.h"

#include <QChar>

#include <cstddef>

namespace larkspan {

// More UTF-8 bytes than the longest text any symbology can draw at the
// window's sizes needs: Code 128 fits 2975 characters into the largest
// picture, Code 39 1983, UPC 12. A text with at least this many characters
// is refused whatever they are, so a reader may keep this many bytes of a
// longer line and only scan the rest (see symbologyAcceptsChar). Four bytes
// per character at most keeps the kept part over 2975 characters too.
inline constexpr std::size_t kLongestKeptTextBytes = 4 * 4096;

// True when c, anywhere in a text, does not make the symbology refuse the
// text as it draws it: Code 128 and Code 39 would report "Illegal character"
// (Code 39 after upper-casing it), UPC "Barcode must be all numeric".
// QR Code and Data Matrix take any character but U+FFFD, which stands for
// bytes that were not UTF-8.
bool symbologyAcceptsChar(Symbology symbology, QChar c);
// The same for a whole code point (beyond the basic plane too, which only
// QR Code and Data Matrix take).
bool symbologyAcceptsCodePoint(Symbology symbology, char32_t c);

} // namespace larkspan
