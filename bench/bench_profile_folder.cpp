// Listing the profile folder as the force program's editor does at start and after every save or
// delete: 200 full profiles of about 40 KB each.
#include "EffectsProfileDocument.h"
#include "FullEffectsProfile.h"
#include "ThreeAxisEffectsWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int profileCount = 200;

void listProfileFolder(benchmark::State &state)
{
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    QDir().mkdir(QStringLiteral("effect_profiles"));
    qint64 folderBytes = 0;
    for (int i = 0; i < profileCount; ++i) {
        const QByteArray document = EffectsProfileDocument::write(
            fullEffectsProfile(i % 6, QStringLiteral("Aircraft %1").arg(i)));
        QFile file(
            QStringLiteral("effect_profiles/profile_%1.json").arg(i, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
            state.SkipWithError("cannot write the profile folder");
            return;
        }
        folderBytes += document.size();
    }
    ThreeAxisEffectsWidget editor;
    for (auto _ : state)
        editor.readProfiles();
    state.counters["files"] = profileCount;
    state.counters["bytes_per_file"] = double(folderBytes) / profileCount;
    state.SetBytesProcessed(state.iterations() * folderBytes);
}
BENCHMARK(listProfileFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
