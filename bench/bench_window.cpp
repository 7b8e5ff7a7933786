// A box click on the longest period with a full holiday list: recount and repaint the window.
#include "bench_inputs.h"
#include "core/clock.h"
#include "main_window/Unit1.h"
#include "platform/check_box.h"
#include "platform/date_picker.h"
#include "platform/messages.h"
#include "platform/string_grid.h"
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_BoxClickRepaint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    // Relative paths now lead into an empty temporary folder, not the one the benchmark was
    // started in.
    QDir::setCurrent(dir.path());
    periodix::setMessageSink([](const QString&) {});

    Form1 = new TForm1();
    Form1->FormCreate();
    Form1->Holidays.assign(periodix::bench::spreadHolidays());
    Form1->show();
    const QDate today = periodix::today();
    Form1->findChild<TDateTimePicker*>("DateTimePicker1")->setDate(today.addDays(-3650));
    Form1->findChild<TDateTimePicker*>("DateTimePicker2")->setDate(today.addDays(3650));
    auto* saturday = Form1->findChild<TCheckBox*>("CheckBox8");
    auto* grid = Form1->findChild<TStringGrid*>("StringGrid1");

    for (auto _ : state) {
        // Each click flips the box, so passes alternate between its two states and each has a
        // change to recount.
        saturday->click();
        // repaint() paints at once; update() would wait for an event loop that does not run here.
        Form1->repaint();
        benchmark::DoNotOptimize(grid->rowCount());
    }
    state.counters["grid_rows"] = grid->rowCount();

    // The window goes while the sink and the folder are still in place; the old folder is restored
    // before `dir` removes its own.
    delete Form1;
    Form1 = nullptr;
    periodix::setMessageSink({});
    QDir::setCurrent(oldDir);
}
BENCHMARK(BM_BoxClickRepaint)->Unit(benchmark::kMillisecond);

} // namespace
