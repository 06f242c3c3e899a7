// Orvix's online grid at two numbers of pings, each step timed: the pings going into the grid
// (addPingResult, with the status asked once a second of survey as the display does), the save,
// and a restart with the grid (a new handler opening the saved file). The vessel runs lines
// 500 m long, 40 m apart, at 2 m/s with one ping a second of 256 beams over 60 m, so the
// covered area grows with the pings as over days of survey (200,000 pings: 55 hours).
//
//   orvix_onlinegrid_bench [--pings A,B]
//
// A and B default to 20,000 and 200,000. The last line gives the ratio of B's time to A's.

#include "data/results/GridStatus.h"
#include "data/results/PingResult.h"
#include "grid/GridLayerKind.h"
#include "onlinegrid/GridHandling.h"
#include "testing/BenchRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace Tvl;
using Tvl::Testing::BenchRun::print;
using Tvl::Testing::BenchRun::secondsOf;

constexpr int StepCount = 3;
const std::array<const char *, StepCount> names { "pings", "save", "restart" };

Data::PingResult ping(int i)
{
    const int perLine = 250;
    const int line = i / perLine;
    const double along = 2.0 * (line % 2 == 0 ? i % perLine : perLine - 1 - i % perLine);
    Data::PingResult p;
    p.tdEasting = 400000.0 + along;
    p.tdNorthing = 6000000.0 + 40.0 * line;
    p.time = 1.0e9 + i;
    for (int b = 0; b < 256; ++b) {
        Data::PingBeam beam;
        beam.easting = p.tdEasting;
        beam.northing = p.tdNorthing - 30.0 + 60.0 * b / 255.0;
        beam.height = -20.0 - 0.01 * b;
        beam.intensity = 40.0f;
        p.beams.push_back(beam);
    }
    return p;
}

struct Figures
{
    bool ok = true;
    qint64 bytes = 0;
    std::array<double, StepCount> seconds {};
};

Figures run(int pings, const QString &path)
{
    Figures figures;
    double now = 1.0e9;
    {
        GridHandling handling;
        handling.setClock([&now] { return now; });
        figures.ok = handling.openGridFile(path, false);
        const int32_t main = handling.indexOfLayerKind(Grid::LayerDefault);
        const int32_t intensity = handling.indexOfLayerKind(Grid::LayerIntensity);
        Data::GridStatus status;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < pings; ++i) {
            const Data::PingResult p = ping(i);
            now = p.time;
            handling.addPingResult(p, main, intensity, -1, -1);
            handling.gridStatus(status, now);
        }
        figures.seconds[0] = secondsOf(timer);
        timer.start();
        QString error;
        figures.ok = handling.saveGrid(nullptr, &error) && figures.ok;
        figures.seconds[1] = secondsOf(timer);
        if (!error.isEmpty())
            print(QStringLiteral("save failed: ") + error);
        handling.closeGrid();
    }
    figures.bytes = QFileInfo(path).size();
    GridHandling again;
    QElapsedTimer timer;
    timer.start();
    figures.ok = again.openGridFile(path, false) && figures.ok;
    figures.seconds[2] = secondsOf(timer);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Tvl::Testing::BenchRun::Options options = Tvl::Testing::BenchRun::parse(
        QCoreApplication::arguments().mid(1), QStringLiteral("--pings"), { 20000, 200000 },
        QStringLiteral("orvix_onlinegrid_bench [--pings A,B]"));
    if (!options.ok)
        return 2;
    QTemporaryDir folder;
    QString header = QStringLiteral("%1 %2").arg(QStringLiteral("pings"), 8).arg(QStringLiteral("bytes"), 11);
    for (const char *name : names)
        header += QStringLiteral(" %1").arg(QString::fromLatin1(name) + QStringLiteral(" s"), 10);
    print(header);
    std::vector<Figures> all;
    bool ok = folder.isValid();
    for (const int pings : options.sizes) {
        all.push_back(run(pings, folder.filePath(QStringLiteral("online%1.grd").arg(pings))));
        ok = ok && all.back().ok;
        QString row = QStringLiteral("%1 %2").arg(pings, 8).arg(all.back().bytes, 11);
        for (const double s : all.back().seconds)
            row += QStringLiteral(" %1").arg(s, 10, 'f', 3);
        print(row);
    }
    if (all.size() >= 2) {
        QString ratio = QStringLiteral("ratio %1/%2 pings:").arg(options.sizes.back()).arg(options.sizes.front());
        for (int i = 0; i < StepCount; ++i)
            ratio += QStringLiteral(" %1 %2").arg(QString::fromLatin1(names[i]))
                         .arg(all.front().seconds[i] > 0.0 ? all.back().seconds[i] / all.front().seconds[i] : 0.0, 0, 'f', 1);
        print(ratio);
    }
    return ok ? 0 : 1;
}
