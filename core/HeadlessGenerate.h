#pragma once

#include "BarcodeRequest.h"

#include <QImage>
#include <QStringList>

namespace larkspan {

// A request run through the window's own generate command on a fresh window
// state, with nobody to see it: no pointer, no events, message boxes kept.
struct Rendering
{
    QImage image;         // what the window's save command would write
    QStringList messages; // every message box the window would have shown
};

// Needs a QGuiApplication (fonts).
Rendering renderRequest(const BarcodeRequest& request);

// Draws a symbol of every kind, captions in every style, on the calling
// thread. The font database, fontconfig and the text shaper set themselves up
// on first use without the locks that guard later use, so threads that are
// to draw at once are started only after this.
void prepareForThreads();

} // namespace larkspan
