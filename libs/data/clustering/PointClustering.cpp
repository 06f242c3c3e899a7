/*
 * Groups the points of a cloud into clusters by searching the neighbours of each point within a
 * radius. Every point has a label, which is the index of its cluster in m_clusters, and labels and
 * index lists are always changed together. Clusters that meet are merged, and the emptied slot is
 * reused for a later cluster. dropSmallClusters comes after clustering, because it reorders the
 * slots that the labels refer to.
 */
#include "data/clustering/PointClustering.h"

#include "data/clustering/BeamPointCloud.h"

// The point-cloud library stays in this file: its headers are slow to compile.
#include <pcl/common/point_tests.h>
#include <pcl/kdtree/kdtree_flann.h>
#include <pcl/point_cloud.h>
#include <pcl/point_types.h>

#include <algorithm>

namespace Tvl::Filter {

namespace {

constexpr qint32 unassigned = -1;

// The search runs on x, y and z, as it would on the cloud's own points.
pcl::PointCloud<pcl::PointXYZ>::Ptr searchCloud(const BeamPointCloud &cloud)
{
    auto out = pcl::make_shared<pcl::PointCloud<pcl::PointXYZ>>();
    out->reserve(cloud.points().size());
    for (const TvlPointType &p : cloud.points())
        out->push_back(pcl::PointXYZ(p.x, p.y, p.z));
    out->width = static_cast<std::uint32_t>(out->size());
    out->height = 1;
    return out;
}

} // namespace

PointClustering::PointClustering(int pointCount)
    : m_labels(static_cast<size_t>(std::max(pointCount, 0)), unassigned)
{ }

PointClustering::~PointClustering() = default;

bool PointClustering::cluster(const BeamPointCloud &cloud, double radius)
{
    // The labels were sized in the constructor, so a cloud of another size is refused before
    // anything changes.
    if (static_cast<size_t>(cloud.size()) != m_labels.size())
        return false;
    if (m_labels.empty())
        return true;

    // The false turns off sorting by distance; the distances are not read here.
    pcl::KdTreeFLANN<pcl::PointXYZ> tree(false);
    const auto points = searchCloud(cloud);
    tree.setInputCloud(points);
    std::vector<int> neighbours;
    std::vector<float> distances;
    const qint32 n = static_cast<qint32>(m_labels.size());
    for (qint32 i = 0; i < n; ++i) {
        if (m_labels[size_t(i)] != unassigned)
            continue;
        // A point without finite coordinates is no one's neighbour: it stays alone.
        const pcl::PointXYZ &point = (*points)[size_t(i)];
        // The search is skipped for such a point. Clearing is needed because the vector may still
        // hold an earlier point's result.
        if (!pcl::isFinite(point)
            || tree.radiusSearch(point, radius, neighbours, distances, 0) <= 0)
            neighbours.clear();
        for (int g : neighbours) {
            if (g == i)
                continue;
            // Read again for each neighbour, since an earlier one may have given point i a label
            // or a merge may have changed it.
            const qint32 l = m_labels[size_t(i)];
            const qint32 m = m_labels[size_t(g)];
            // Nothing to join yet. Points before i already have labels, so this neighbour comes
            // later and can still be reached on its own turn.
            if (l == unassigned && m == unassigned)
                continue;
            if (m == unassigned) {
                m_labels[size_t(g)] = l;
                m_clusters[size_t(l)].indices.push_back(g);
            } else if (l == unassigned) {
                m_labels[size_t(i)] = m;
                m_clusters[size_t(m)].indices.push_back(i);
            } else if (l != m) {
                // The smaller cluster is relabelled: with 5 and 2 points, only 2 labels change. On
                // a tie the neighbour's cluster stays.
                if (m_clusters[size_t(m)].indices.size() < m_clusters[size_t(l)].indices.size())
                    merge(i, g);
                else
                    merge(g, i);
            }
        }
        if (m_labels[size_t(i)] != unassigned)
            continue;
        // Reaching this line means that no neighbour had a label, so all of them can go into the
        // new cluster without a check.
        const qint32 id = takeCluster();
        // The reference is taken after takeCluster, which may reallocate m_clusters.
        PointCluster &c = m_clusters[size_t(id)];
        c.indices.push_back(i);
        m_labels[size_t(i)] = id;
        for (int g : neighbours) {
            if (g == i)
                continue;
            c.indices.push_back(g);
            m_labels[size_t(g)] = id;
        }
    }
    return true;
}

qint32 PointClustering::takeCluster()
{
    if (!m_freeIds.empty()) {
        const qint32 id = m_freeIds.back();
        m_freeIds.pop_back();
        return id;
    }
    PointCluster c;
    c.id = static_cast<qint32>(m_clusters.size());
    m_clusters.push_back(c);
    return c.id;
}

// The two points must lie in different clusters; otherwise the list would be appended to itself
// and then cleared.
void PointClustering::merge(qint32 keepPoint, qint32 dropPoint)
{
    const qint32 a = m_labels[size_t(keepPoint)];
    const qint32 b = m_labels[size_t(dropPoint)];
    m_freeIds.push_back(b);
    std::vector<qint32> &kept = m_clusters[size_t(a)].indices;
    std::vector<qint32> &dropped = m_clusters[size_t(b)].indices;
    for (qint32 index : dropped)
        m_labels[size_t(index)] = a;
    kept.insert(kept.end(), dropped.begin(), dropped.end());
    // A reused slot must start empty, as takeCluster hands it out as it is.
    dropped.clear();
}

void PointClustering::dropSmallClusters(int minSize)
{
    // Largest first, which also moves the slots emptied by merges to the end, where a minSize of 1
    // or more removes them.
    std::sort(
        m_clusters.begin(), m_clusters.end(), [](const PointCluster &x, const PointCluster &y) {
            return x.indices.size() > y.indices.size();
        });
    if (minSize <= 0)
        return;
    while (!m_clusters.empty() && m_clusters.back().indices.size() < size_t(minSize))
        m_clusters.pop_back();
}

} // namespace Tvl::Filter
