// Loading the About window's texts at their largest: a memo filled from a 16 MiB-class file, once
// in short lines and once as a single line. Start-up reads both texts, so this is start-up time.
#include "platform/memo.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray shortLines(qsizetype bytes) {
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + 4 <= bytes)
        text.append("abc\n");
    return text;
}

void loadMemo(benchmark::State& state, const QByteArray& text) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("memo1.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        state.SkipWithError("cannot write the text file");
    file.close();
    for (auto _ : state) {
        // As in the About window: a read-only memo of the layout's size.
        TMemo memo;
        memo.setReadOnly(true);
        memo.resize(297, 273);
        memo.LoadFromFile(path);
        benchmark::DoNotOptimize(memo.text().size());
    }
    state.counters["bytes"] = double(text.size());
}

void BM_MemoLoadShortLines(benchmark::State& state) {
    loadMemo(state, shortLines(12 * 1024 * 1024));
}
BENCHMARK(BM_MemoLoadShortLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MemoLoadOneLine(benchmark::State& state) {
    loadMemo(state, QByteArray(TMemo::kCapacity, 'x'));
}
BENCHMARK(BM_MemoLoadOneLine)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
