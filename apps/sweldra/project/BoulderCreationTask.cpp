/*
 * Builds the boulders of one partition into m_result; the grid, partition and parameters are held
 * by reference, so they must outlive the run.
 */
#include "project/BoulderCreationTask.h"

#include "project/PartitionBoulderBuilder.h"

namespace BoulderDetect {

BoulderCreationTask::BoulderCreationTask(Tvl::Grid::Grid &grid,
    const Tvl::Grid::Partition &partition, const BoulderSearchParameters &parameters)
    : m_grid(grid)
    , m_partition(partition)
    , m_parameters(parameters)
{ }

void BoulderCreationTask::run(
    const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess, std::atomic<int> *progress)
{
    Q_UNUSED(ioAccess);
    // A cancel seen here, before the build starts, leaves m_result and the progress value as they
    // were.
    if (cancel && cancel->load())
        return;
    m_result = PartitionBoulderBuilder(m_grid, m_parameters).build(m_partition, nullptr);
    if (progress)
        progress->store(100);
}

void BoulderCreationTask::clearResults()
{
    m_result = PartitionBoulders();
}

} // namespace BoulderDetect
