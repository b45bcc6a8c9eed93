#include "FakeEnvironment.h"

#include <stdexcept>

namespace larkspan::test {

QString ScriptedSaveDialog::askSaveFileName(const QString& title, const QString& filter, const QString& fileName)
{
    calls.push_back({title, filter, fileName});
    return answer;
}

void RecordingPrinter::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    calls.push_back(QStringLiteral("paint %1 %2 %3 %4").arg(x).arg(y).arg(width).arg(height));
    painted = picture;
}

QString MemorySettings::read(const QString& key, const QString& defaultValue) const
{
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void MemorySettings::write(const QString& key, const QString& value)
{
    values[key] = value;
    writes.emplace_back(key, value);
}

FakeEnvironment::FakeEnvironment()
    : environment{boxes,
                  saveDialog,
                  printer,
                  settings,
                  clock,
                  random,
                  urlOpener,
                  QStringLiteral("/nonexistent/larkspan-test"),
                  15.0,
                  QStringLiteral("help@example.test"),
                  QStringLiteral("https://www.example.test"),
                  &clipboard}
{
}

} // namespace larkspan::test
