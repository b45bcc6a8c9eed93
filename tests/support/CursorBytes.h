#pragma once

#include <QByteArray>
#include <QPoint>

namespace larkspan::test {

// The bytes of a Windows cursor file (.cur) of side x side pixels, black in
// its top-left quarter, with the given hot spot.
QByteArray cursorFile(int side, QPoint hotSpot);

} // namespace larkspan::test
