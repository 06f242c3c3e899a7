/*
 * Writes one CSV row for each non-empty cell of a partition, computed from that cell's soundings.
 * run() sets the row format once, then walks the cells row by row, gets the figures from
 * rowValues() and passes them to the writer under a lock. Header, rowFormat() and rowValues()
 * describe the same eleven columns and must stay in the same order.
 */
#include "grid/export/BbhExportTask.h"

#include "grid/Partition.h"
#include "math/SlopeCalculator.h"
#include "util/IOAccess.h"

#include <QIODevice>

namespace Tvl::Grid::Export {

namespace {
constexpr int32_t Side = Partition::CellsPerSide;
// A plane is fitted only through six soundings or more.
constexpr size_t PlaneMinimum = 6;
}

const char *const BbhExportTask::Header
    = "X,Y,Zgem,Hits,Standaard Deviatie,Gecorrigeerde SD,Hellingshoek,Hellingsrichting,RCx,RCy,"
      "MGD\r\n";

BbhExportTask::BbhExportTask(std::vector<std::vector<Math::Point3D>> soundings,
    const Geometry &geometry, int decimals, QIODevice &file)
    : m_soundings(std::move(soundings))
    , m_geometry(geometry)
    , m_decimals(decimals)
    , m_file(file)
{
}

// Doubled percent signs survive as the row's own format, so a = 2 gives %.2f for the coordinates,
// %.3f for the deviations and %.4f for the slope angle and direction. The hit count has no
// decimals.
QString BbhExportTask::rowFormat(int a)
{
    char text[256];
    std::snprintf(text, sizeof text,
        "%%.%df,%%.%df,%%.%df,%%.0f,%%.%df,%%.%df,%%.%df,%%.%df,%%.%df,%%.%df,%%.%df\r\n", a, a, a,
        a + 1, a + 1, a + 2, a + 2, a + 1, a + 1, a);
    return QString::fromLatin1(text);
}

std::vector<double> BbhExportTask::rowValues(
    const std::vector<Math::Point3D> &soundings, double x, double y)
{
    Math::SlopeCalculator slope(soundings);
    const bool plane = soundings.size() >= PlaneMinimum;
    slope.compute(plane ? Math::SlopeCalculator::HeightStatistics | Math::SlopeCalculator::PlaneFit
                       | Math::SlopeCalculator::PlaneFitAndResiduals
                        : Math::SlopeCalculator::HeightStatistics);
    // Columns 5 to 9 stay 0 for a cell with too few soundings for a plane.
    std::vector<double> v { x, y, slope.meanHeight(), double(soundings.size()),
        slope.heightDeviation(), 0.0, 0.0, 0.0, 0.0, 0.0, slope.maximumHeight() };
    if (plane) {
        v[5] = slope.residualDeviation();
        v[6] = slope.slopeAngle();
        v[7] = slope.slopeDirection();
        v[8] = slope.slopeX();
        v[9] = slope.slopeY();
        // A plane that leaves more spread than the plain heights is discarded: the residual is
        // capped at the height deviation and the slope columns return to 0.
        if (v[5] > v[4]) {
            v[5] = v[4];
            v[6] = v[7] = v[8] = v[9] = 0.0;
        }
    }
    return v;
}

void BbhExportTask::run(
    const std::atomic<bool> *cancel, Util::IOAccess *ioAccess, std::atomic<int> *progress)
{
    if (cancel != nullptr && cancel->load()) {
        return;
    }
    m_writer.setFormat(rowFormat(m_decimals));
    Util::IOAccess ownLock;
    // Without a shared lock the task uses its own, so the writing code below is the same in both
    // cases.
    QMutex &lock = ioAccess != nullptr ? *ioAccess : ownLock;
    const int32_t count = static_cast<int32_t>(m_soundings.size());
    for (int32_t position = 0; position < count; ++position) {
        const std::vector<Math::Point3D> &list = m_soundings[size_t(position)];
        if (!list.empty()) {
            // Positions run along a row first, so position Side + 2 is column 2 of row 1 within
            // the partition.
            const int32_t column = m_geometry.partitionColumn * Side + position % Side;
            const int32_t row = m_geometry.partitionRow * Side + position / Side;
            // The half step gives the cell centre: column 3 with cell size 2 and origin 1000
            // yields 1007.
            const double x = (column + 0.5) * m_geometry.cellSize + m_geometry.originX;
            const double y = (row + 0.5) * m_geometry.cellSize + m_geometry.originY;
            m_writer.writeDoublesLocked(m_file, lock, rowValues(list, x, y));
        }
        if (progress != nullptr) {
            progress->store(position * 100 / Partition::CellCount);
        }
        // Checked after the cell is handled, so cancelling still flushes the rows already passed
        // to the writer.
        if (cancel != nullptr && cancel->load()) {
            m_writer.flush(m_file, &lock);
            return;
        }
        // Flushes at the end of each grid row, even when its last cell is empty.
        if (position % Side == Side - 1) {
            m_writer.flush(m_file, &lock);
        }
    }
    m_writer.flush(m_file, &lock);
}

} // namespace Tvl::Grid::Export
