// The labels window's preview after an edit: one cell of a 24-label page
// changed, the labels laid out, read back and the page drawn anew.

#include "LabelsFakes.h"

#include "app/LabelsWindow.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTableWidget>

namespace larkspan {

namespace {

void BM_LabelsPreviewAfterEdit(benchmark::State& state)
{
    test::LabelsFakes fakes;
    LabelsWindow window(fakes.environment);
    window.resize(1200, 820);
    window.show();
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("DataTable"));
    auto* symbology = window.findChild<QComboBox*>(QStringLiteral("Symbology"));
    auto* stock = window.findChild<QComboBox*>(QStringLiteral("Stock"));
    symbology->setCurrentIndex(static_cast<int>(Symbology::Ean13));
    stock->setCurrentIndex(stock->findData(QStringLiteral("a4-3x8-70x37")));
    for (int row = 0; row < 24; ++row)
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("59012341%1").arg(2340 + row)));
    window.refresh();
    int edit = 0;
    for (auto _ : state) {
        table->item(0, 0)->setText(QStringLiteral("590123412%1").arg(100 + edit++ % 800));
        window.refresh();
        benchmark::DoNotOptimize(window.previewImage().constBits());
    }
    state.counters["labels"] = 24;
    if (window.countLine() != QStringLiteral("24 labels on 1 page, 0 refused"))
        state.SkipWithError(window.countLine().toStdString().c_str());
}
BENCHMARK(BM_LabelsPreviewAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace larkspan
