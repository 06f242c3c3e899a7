#pragma once

#include "data/clustering/PointCluster.h"

#include <QtGlobal>

#include <vector>

namespace Tvl::Filter {

class BeamPointCloud;

// Single-pass radius clustering: points closer than the radius share a cluster, and a point
// that links two clusters merges the smaller into the larger. Ids of emptied clusters are
// reused, the last emptied first.
class PointClustering
{
public:
    explicit PointClustering(int pointCount);
    virtual ~PointClustering();

    // False, with nothing done, when the cloud does not hold the point count given.
    bool cluster(const BeamPointCloud &cloud, double radius);
    // Sorts the largest first; with minSize above 0 the clusters smaller than it go.
    void dropSmallClusters(int minSize);

    const std::vector<PointCluster> &clusters() const { return m_clusters; }
    const std::vector<qint32> &labels() const { return m_labels; }

private:
    void merge(qint32 keepPoint, qint32 dropPoint);
    qint32 takeCluster();

    std::vector<qint32> m_labels;
    std::vector<PointCluster> m_clusters;
    std::vector<qint32> m_freeIds;
};

} // namespace Tvl::Filter
