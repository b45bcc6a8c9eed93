#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace larkspan {

// A pointer picture and the pixel that points.
struct CursorPicture
{
    QImage image;
    QPoint hotSpot; // inside the image
};

// Reads a Windows cursor file (.cur: an icon directory of type 2 whose
// entries carry the hot spot; bitmap or PNG images). Takes the first image.
// Nullopt for anything that is not a well-formed cursor file. Never throws.
std::optional<CursorPicture> readCursorFile(const QByteArray& bytes);

// Reads the cursor file at path, at most its first MiB. Only a regular file
// (or one a symlink leads to) is read: a FIFO, device or folder there gives
// nullopt at once, without waiting for a writer. Never throws.
std::optional<CursorPicture> readCursorFileAt(const QString& path);

} // namespace larkspan
