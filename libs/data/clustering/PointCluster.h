#pragma once

#include <QtGlobal>

#include <vector>

namespace Tvl::Filter {

// The points of one cluster by their index in the cloud.
struct PointCluster
{
    qint32 id = 0;
    std::vector<qint32> indices;
};

} // namespace Tvl::Filter
