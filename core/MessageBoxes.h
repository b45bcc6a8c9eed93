#pragma once

#include <QString>

namespace larkspan {

inline const QString kApplicationTitle = QStringLiteral("Larkspan");

enum class MessageIcon { None, Information, Exclamation };

// Modal message boxes with an OK button only. The window shows real ones;
// the command line records their texts and prints them.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void show(const QString& text, const QString& title, MessageIcon icon) = 0;
};

} // namespace larkspan
