/*
 * Holds the steps that readers share while filling a trajectory. A reader calls begin() first, may
 * test each record against the rate limit and the window, and closes with finish(), or with
 * endAtCut() when the file shrank under it.
 */
#include "traject/TrajectoryFill.h"

#include "data/traject/Trajectory.h"
#include "util/IProgress.h"
#include "util/MappedRecords.h"

#include <QFileInfo>

namespace Tvl::Traject::Fill {

void begin(Trajectory &trajectory, const QString &path, qint32 coordinateState, qint32 format)
{
    trajectory.clear();
    trajectory.fileNames[0] = QFileInfo(path).fileName();
    trajectory.coordinateState = coordinateState;
    trajectory.sourceFormat = format;
}

bool inWindow(double time, double start, double end)
{
    if (start != 0.0 && time < start)
        return false;
    if (end != 0.0 && time > end)
        return false;
    return true;
}

double intervalForRate(double rateHz)
{
    return rateHz > 0.0 ? 1.0 / rateHz : 0.0;
}

bool intervalPassed(double time, double lastTaken, double minInterval)
{
    constexpr double timeRounding = 1e-6;
    // With a limit of 0.1 s, a gap of 0.0999998 s still passes. A limit of 0 takes every record.
    return minInterval <= 0.0 || time - lastTaken >= minInterval - timeRounding;
}

bool reportProgress(Util::IProgress *progress, qint64 done, qint64 total)
{
    if (!progress || total <= 0)
        return false;
    // Multiplying first keeps the whole-number division useful: 50 of 200 gives 25, where 50 / 200
    // would give 0.
    return progress->setProgress(int(done * 100 / total));
}

bool finish(Trajectory &trajectory)
{
    trajectory.sortAndMarkSections();
    return !trajectory.positions.empty() || !trajectory.motions.empty();
}

bool endAtCut(Trajectory &trajectory, const Util::MappedRecords &walk, const QString &path,
    QString &error)
{
    // The kept sizes count entries in the order they were stored, so both lists must be shortened
    // before finish() sorts them.
    trajectory.positions.resize(walk.kept().first);
    trajectory.motions.resize(walk.kept().second);
    error = Util::changedWhileRead(path, walk.kept().offset, QStringLiteral("records"));
    finish(trajectory);
    return false;
}

} // namespace Tvl::Traject::Fill
