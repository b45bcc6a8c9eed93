#pragma once

#include "core/BarcodeDocument.h"
#include "Printer.h"
#include "SaveDialog.h"

namespace larkspan {

// The save command ("Save As JPG"): asks for a file name and writes the
// picture of the selected symbology (Picture1 for UPC, else Picture2) as a
// JPEG file at quality 80. Cancel writes nothing and says nothing.
void runSaveCommand(const BarcodeDocument& document, Symbology selected, SaveFileDialog& dialog,
                    CommandHost& host);

// The print command ("Print Barcode"): paints the same picture on the
// default printer, stretched to the backdrop's size, and ends the document.
// Sets the document's window scale mode as the command does.
void runPrintCommand(BarcodeDocument& document, Symbology selected, Printer& printer, CommandHost& host);

} // namespace larkspan
