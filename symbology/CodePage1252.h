#pragma once

#include <QStringView>

#include <string>

namespace larkspan {

// Byte given to characters that Windows-1252 cannot represent: a position the
// code page leaves undefined, so every symbology rejects it.
inline constexpr unsigned char kUnmappable1252 = 0x81;

// The text in the single-byte code page the symbologies are defined over
// (Windows-1252), one byte per character; characters outside it, including
// each half of a surrogate pair, become kUnmappable1252.
std::string toWindows1252(QStringView text);

} // namespace larkspan
