#pragma once

#include "areas/BoulderSearchParameters.h"
#include "project/PartitionBoulders.h"
#include "util/TaskBase.h"

namespace Tvl::Grid {
class Grid;
class Partition;
} // namespace Tvl::Grid

namespace BoulderDetect {

// The boulder build of one grid partition as a task of the worker pool. It only reads the
// grid and the parameters and writes its own result.
class BoulderCreationTask : public Tvl::Util::TaskBase
{
public:
    BoulderCreationTask(Tvl::Grid::Grid &grid, const Tvl::Grid::Partition &partition,
        const BoulderSearchParameters &parameters);

    void run(const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;
    void clearResults() override;

    PartitionBoulders &result() { return m_result; }

private:
    Tvl::Grid::Grid &m_grid;
    const Tvl::Grid::Partition &m_partition;
    const BoulderSearchParameters &m_parameters;
    PartitionBoulders m_result;
};

} // namespace BoulderDetect
