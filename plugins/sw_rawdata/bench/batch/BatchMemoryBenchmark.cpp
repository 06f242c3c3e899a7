// The memory of raw processing over batches of two sizes: one session processes that many
// small raw files (the flat-seabed recording of the tests, 20 pings of 32 beams each) into
// result files; the peak resident size of the program is read after each session, and the
// resident size the session still holds at its end (before it goes). The batches run in
// increasing size in one program, so each peak covers the batches before it.
//
//   sw_rawdata_batch_bench [--files A,B] [--dir FOLDER]
//
// A and B default to 100 and 2000. The last line gives the ratio of B's figures to A's.

#include "FlatSeabedSurvey.h"

#include "processing/Processor.h"
#include "testing/BenchRun.h"
#include "util/ProgressDummy.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <vector>

namespace {

using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

// Resident sizes in MB: now, and the largest so far.
double residentNow()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0.0;
}

double residentPeak()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

struct Figures
{
    double seconds = 0.0;
    double held = 0.0;
    double peak = 0.0;
    bool ok = false;
};

Figures run(const QString &folder, int files)
{
    Figures figures;
    const QString inputs = folder + QStringLiteral("/raw%1").arg(files);
    const QString outputs = folder + QStringLiteral("/out%1").arg(files);
    QDir().mkpath(inputs);
    QDir().mkpath(outputs);
    const QString first = inputs + QStringLiteral("/line00000.tvlraw");
    if (!FlatSeabedSurvey::writeRawFile(first, 20, 32, 60.0, 20.0))
        return figures;
    QStringList raws { first };
    for (int i = 1; i < files; ++i) {
        raws << inputs + QStringLiteral("/line%1.tvlraw").arg(i, 5, 10, QLatin1Char('0'));
        if (!QFile::copy(first, raws.last()))
            return figures;
    }
    const QString configFile = folder + QStringLiteral("/survey.xml");
    if (!FlatSeabedSurvey::writeConfiguration(configFile))
        return figures;
    Tvl::MbeProc::MbeProcSettings settings;
    settings.configFile = configFile;
    settings.outputFolder = outputs;
    settings.soundVelocity.source = 0;
    settings.useOneCore = true;
    const double before = residentNow();
    QElapsedTimer timer;
    timer.start();
    {
        Tvl::MbeProc::Processor session(settings, raws);
        Tvl::Util::ProgressDummy progress;
        figures.ok = session.execute(progress) == Tvl::MbeProc::Processor::AllFiles;
        figures.held = residentNow() - before;
        figures.seconds = secondsOf(timer);
    }
    figures.peak = residentPeak();
    figures.ok = figures.ok
        && QDir(outputs).entryList({ QStringLiteral("*.tvlres") }, QDir::Files).size() == files;
    QDir(inputs).removeRecursively();
    QDir(outputs).removeRecursively();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--files"), { 100, 2000 },
        QStringLiteral("sw_rawdata_batch_bench [--files A,B] [--dir FOLDER]"));
    if (!options.ok)
        return 2;
    const auto folder
        = Tvl::Testing::BenchRun::scratchFolder(options.parent, QStringLiteral("rawbatchbench"));
    if (!folder)
        return 1;
    print(QStringLiteral("%1 %2 %3 %4")
              .arg(QStringLiteral("files"), 6)
              .arg(QStringLiteral("time s"), 8)
              .arg(QStringLiteral("held MB"), 8)
              .arg(QStringLiteral("peak MB"), 8));
    std::vector<Figures> all;
    bool ok = true;
    for (const int files : options.sizes) {
        const Figures figures = run(folder->path(), files);
        ok = ok && figures.ok;
        all.push_back(figures);
        print(QStringLiteral("%1 %2 %3 %4%5")
                  .arg(files, 6)
                  .arg(figures.seconds, 8, 'f', 2)
                  .arg(figures.held, 8, 'f', 1)
                  .arg(figures.peak, 8, 'f', 1)
                  .arg(figures.ok ? QString() : QStringLiteral("  FAILED")));
    }
    if (all.size() >= 2 && all.front().peak > 0.0)
        print(QStringLiteral("ratio %1/%2 files: peak memory %3, time %4")
                  .arg(options.sizes.back())
                  .arg(options.sizes.front())
                  .arg(all.back().peak / all.front().peak, 0, 'f', 1)
                  .arg(all.back().seconds / all.front().seconds, 0, 'f', 1));
    return ok ? 0 : 1;
}
