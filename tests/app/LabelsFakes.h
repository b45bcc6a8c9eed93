#pragma once

// The labels window's outside world as recorders, for its tests and its
// benchmark.

#include "FakeEnvironment.h"

#include "app/LabelsEnvironment.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

namespace larkspan::test {

class ScriptedOpenDialog final : public OpenFileDialog
{
public:
    QString askOpenFileName(const QString&, const QString&, const QString&) override
    {
        ++calls;
        return answer;
    }
    QString answer;
    int calls = 0;
};

class ScriptedQuestions final : public Questions
{
public:
    bool ask(const QString& text, const QString&) override
    {
        asked.push_back(text);
        return answer;
    }
    bool answer = false;
    std::vector<QString> asked;
};

// Pages painted as the window paints them for a printer, at 300 dpi.
class RecordingLabelPrinter final : public LabelPrinter
{
public:
    std::optional<QMarginsF> choose(const QSizeF& pageMm) override
    {
        chosenFor.push_back(pageMm);
        return margins;
    }
    QString print(std::uint64_t pages, int dpi,
                  const std::function<void(QPainter&, std::uint64_t)>& paint) override
    {
        for (std::uint64_t page = 0; page < pages; ++page) {
            QImage image((chosenFor.back() * dpi / 25.4).toSize(), QImage::Format_Grayscale8);
            image.fill(Qt::white);
            QPainter painter(&image);
            paint(painter, page);
            printed.push_back(image);
        }
        return {};
    }
    std::optional<QMarginsF> margins = QMarginsF();
    std::vector<QSizeF> chosenFor;
    std::vector<QImage> printed;
};

struct LabelsFakes
{
    RecordingMessageBoxes boxes;
    ScriptedQuestions questions;
    ScriptedOpenDialog openDialog;
    ScriptedSaveDialog saveDialog;
    RecordingLabelPrinter printer;
    MemorySettings settings;
    LabelsEnvironment environment{boxes, questions, openDialog, saveDialog, printer, settings};
};

} // namespace larkspan::test
