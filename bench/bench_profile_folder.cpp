// Listing the profile folder as the force program's editor does at start and after every save or
// delete: 200 full profiles of about 40 KB each. The second row reads the same files without the
// editor, to show what the list itself adds.
#include "EffectsProfileDocument.h"
#include "FullEffectsProfile.h"
#include "ProfileFolder.h"
#include "ThreeAxisEffectsWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int profileCount = 200;

// Makes the temporary folder the working directory and fills its profile folder; returns the
// bytes written, or -1 after telling the benchmark why it cannot run.
qint64 fillProfileFolder(benchmark::State &state, const QTemporaryDir &root)
{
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
            return -1;
        }
        folderBytes += document.size();
    }
    return folderBytes;
}

void listProfileFolder(benchmark::State &state)
{
    QTemporaryDir root;
    const qint64 folderBytes = fillProfileFolder(state, root);
    if (folderBytes < 0)
        return;
    ThreeAxisEffectsWidget editor;
    for (auto _ : state)
        editor.readProfiles();
    state.counters["files"] = profileCount;
    state.counters["bytes_per_file"] = double(folderBytes) / profileCount;
    state.SetBytesProcessed(state.iterations() * folderBytes);
}
BENCHMARK(listProfileFolder)->Unit(benchmark::kMillisecond);

void readProfileFilesOnly(benchmark::State &state)
{
    QTemporaryDir root;
    if (fillProfileFolder(state, root) < 0)
        return;
    const ProfileFolder folder(ProfileFolder::underCurrentDirectory());
    for (auto _ : state) {
        for (const QString &fileName : folder.fileNames()) {
            EffectsProfile profile;
            QString error;
            folder.load(fileName, profile, &error);
            benchmark::DoNotOptimize(&profile);
        }
    }
}
BENCHMARK(readProfileFilesOnly)->Unit(benchmark::kMillisecond);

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
