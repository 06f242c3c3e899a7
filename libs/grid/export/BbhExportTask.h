#pragma once

#include "grid/export/BufferedLineWriter.h"
#include "math/Point3D.h"
#include "util/TaskBase.h"

#include <cstdint>
#include <vector>

class QIODevice;

namespace Tvl::Grid::Export {

// The BBH rows of one partition's cells, computed on a pool thread and written to the shared
// file under the pool's lock.
class BbhExportTask : public Util::TaskBase
{
public:
    struct Geometry
    {
        double originX = 0.0;
        double originY = 0.0;
        double cellSize = 1.0;
        int32_t partitionColumn = 0;
        int32_t partitionRow = 0;
    };
    static const char *const Header;

    // Soundings per cell, row by row from the partition's lower row.
    BbhExportTask(std::vector<std::vector<Math::Point3D>> soundings, const Geometry &geometry,
        int decimals, QIODevice &file);

    void run(const std::atomic<bool> *cancel, Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;
    void clearResults() override { }

    // The eleven columns of one cell's row.
    static std::vector<double> rowValues(const std::vector<Math::Point3D> &soundings, double x, double y);
    static QString rowFormat(int decimals);

private:
    std::vector<std::vector<Math::Point3D>> m_soundings;
    Geometry m_geometry;
    int m_decimals;
    QIODevice &m_file;
    BufferedLineWriter m_writer;
};

} // namespace Tvl::Grid::Export
