#pragma once
// What a matrix symbol (QR Code, Data Matrix) carries for a request, as the
// layout encodes it and the reader check expects it back: the text itself,
// GS1 element strings with FNC1 first, or their GS1 Digital Link URI. Pure:
// no drawing.
#include "BarcodeRequest.h"

#include "symbology/Gs1.h"

#include <QString>
#include <QStringList>

#include <string>

namespace larkspan {

struct MatrixPayload
{
    // UTF-8 text (qr, and the URI of --digital-link), or for GS1 the AIs and
    // their data with GS (0x1D) after each variable-length field but the last.
    std::string data;
    bool gs1 = false;                   // FNC1 in first position: a reader reports ]Q3 or ]d2
    std::vector<gs1::Element> elements; // GS1: the element strings data holds
    // The human-readable text a caption shows, one entry a line at most:
    // the text, or each element string in parentheses.
    QStringList shown;
    QString problem;      // why the text cannot be carried, in one line; empty when it can
    QStringList warnings; // GS1: a missing partner AI (with Checking::Full)
};

// request.text for request.symbology (a matrix symbology; any other gives a
// problem), GS1 texts checked as checking says.
MatrixPayload matrixPayload(const BarcodeRequest& request, gs1::Checking checking);

} // namespace larkspan
