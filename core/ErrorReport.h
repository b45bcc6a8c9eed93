#pragma once

#include <QString>

namespace larkspan {

// The text of the common "Application Error" box: the error's description,
// CR LF, the form and handler with the step number, an empty line (two CRs)
// and the support line. step is written in decimal without padding.
QString buildErrorReport(const QString& description, const QString& handler, int step,
                         const QString& supportEmail);

inline const QString kErrorReportTitle = QStringLiteral("Application Error");

} // namespace larkspan
