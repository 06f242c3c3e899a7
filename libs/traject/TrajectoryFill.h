#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Util {
class IProgress;
class MappedRecords;
}

namespace Tvl::Traject {

class Trajectory;

// What every reader does alike when it fills a trajectory.
namespace Fill {

// Set on every position a reader stores.
constexpr quint32 positionFlag = 0x100;
constexpr double degreesPerRadian = 57.29577951308232;

// Empties the trajectory and names the file as source 0.
void begin(Trajectory &trajectory, const QString &path, qint32 coordinateState, qint32 format);
// Window bounds of exactly 0 leave that side open.
bool inWindow(double time, double start, double end);
// The smallest interval between stored records for a rate; 0 for no limit.
double intervalForRate(double rateHz);
// Whether a record this long after the last one taken passes the limit. Times of
// 1.6e9 s carry rounding of a few 1e-7 s, which must not drop a record a whole period on.
bool intervalPassed(double time, double lastTaken, double minInterval);
// True when the caller asked to stop.
bool reportProgress(Util::IProgress *progress, qint64 done, qint64 total);
// Sorts and marks sections; true when anything was stored.
bool finish(Trajectory &trajectory);
// Finishes a read that met the file cut shorter (or its disk gone): what was stored from the
// records that reach past where it now ends goes (the positions, then the motions, as marked)
// and error names the file. False: the read did not get what the file held.
bool endAtCut(Trajectory &trajectory, const Util::MappedRecords &walk, const QString &path,
    QString &error);

} // namespace Fill
} // namespace Tvl::Traject
