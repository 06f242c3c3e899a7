// A 3-D step over every ping of a line whose point file refuses writes (immutable, which needs
// root), after 0, 1, 4 or 16 such steps are held: each run times the one commit.

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include "WriterFixtures.h"

#include "math/OrientedBox2D.h"
#include "testing/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

// Range 0 is the number of pings, range 1 the number of steps already held. Project, point file
// and held steps are made anew in each iteration with the clock paused.
void BM_CommitBesideHeldSteps(benchmark::State &state)
{
    const int pings = int(state.range(0));
    const int held = int(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("src")));
        std::vector<Tvl::Data::PingResult> line;
        for (int p = 0; p < pings; ++p) {
            const double x = 0.5 + 0.01 * p;
            // Two soundings per ping, so 10000 pings give a line of 20000 soundings.
            line.push_back(WriterFixtures::makePing(
                1.7e9 + p, x, 1.0, { { { x, 0.5 }, -4.0 }, { { x, 1.5 }, -5.0 } }));
        }
        const QString source = dir.filePath(QStringLiteral("src/line.tvlres"));
        ProjectManagement project;
        AddFilesSetup s;
        s.parentFolder = dir.path();
        s.projectName = QStringLiteral("Held");
        s.gridCellSize = 1.0;
        s.files = QStringList { source };
        s.newProject = true;
        s.lastFolder = dir.filePath(QStringLiteral("src"));
        if (!WriterFixtures::writeResultFile(source, line) || project.addFiles(s, nullptr).status != 0) {
            state.SkipWithError("the project could not be made");
            return;
        }
        const auto entry = project.getIndex().entries().begin();
        const QString pointFile = project.getIndex().getFilePath(entry);
        // The area is the file's own extent, and the list below runs from 0 to one less than the
        // number of beams inside, so a step covers them all.
        project.setInspectionArea(true, Tvl::Math::OrientedBox2D(entry->second.extent), nullptr);
        std::vector<qint32> all(project.inspection().insideBeams().size());
        std::iota(all.begin(), all.end(), 0);
        // Comes before the flag is set, so that no stream opened while the file was writable is
        // still held by the cache.
        project.fileCache().closeStreams();
        if (!Tvl::Testing::setImmutableFlag(pointFile, true)) {
            state.SkipWithError("chattr +i does not work here (root is needed)");
            return;
        }
        for (int step = 0; step < held; ++step)
            project.setPointsRejected(step % 2 == 0, all);
        state.ResumeTiming();
        // Carries on the alternation of the loop above, so the timed step reverses the last held
        // one: with 4 held the order is reject, accept, reject, accept, then the timed reject.
        project.setPointsRejected(held % 2 == 0, all);
        state.PauseTiming();
        // An immutable file cannot be deleted, so the flag must go before the temporary folder is
        // removed at the end of the iteration.
        Tvl::Testing::setImmutableFlag(pointFile, false);
        state.ResumeTiming();
    }
}

// Eight combinations, each run three times with a single commit and reported as aggregates.
BENCHMARK(BM_CommitBesideHeldSteps)
    ->ArgsProduct({ { 10000, 40000 }, { 0, 1, 4, 16 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
