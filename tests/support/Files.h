#pragma once
// Files a test sets up and reads back.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace larkspan::test {

inline std::string str(const QString& text) { return text.toStdString(); }

// Writes bytes as path, replacing it; fails the test when it cannot.
inline void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace larkspan::test
