#include "modules/objectdetection/CableDetector.h"

#include "data/clustering/BeamPointCloud.h"
#include "data/clustering/PointClustering.h"
#include "data/results/PingResult.h"
#include "math/Bearings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl::Detection {

namespace {

constexpr double degreesPerRadian = 180.0 / M_PI;

double foldDegrees(double degrees)
{
    while (degrees > 180.0)
        degrees -= 360.0;
    while (degrees < -180.0)
        degrees += 360.0;
    return degrees;
}

struct RangedGroup
{
    const Filter::PointCluster *cluster;
    double range;
};

} // namespace

CableDetector::CableDetector() = default;

CableDetector::~CableDetector() = default;

bool CableDetector::detect(const Data::PingResult &ping)
{
    m_detection = CableDetection();
    Data::PingResult copy = ping; // the cloud points at the beams it was built from
    const Filter::BeamPointCloud cloud = Filter::BeamPointCloud::fromPing(copy, false);
    const Math::Point3D reference = cloud.reference();
    m_detection.refX = reference.x;
    m_detection.refY = reference.y;
    m_detection.refZ = reference.z;
    if (cloud.size() == 0)
        return false;

    Filter::PointClustering clustering(cloud.size());
    if (!clustering.cluster(cloud, clusterTolerance))
        return false;
    const auto &points = cloud.points();
    std::vector<RangedGroup> groups;
    for (const Filter::PointCluster &cluster : clustering.clusters()) {
        if (cluster.indices.empty() || int(cluster.indices.size()) < minimumHits)
            continue;
        double minX = std::numeric_limits<double>::max();
        double minY = minX;
        double maxX = std::numeric_limits<double>::lowest();
        double maxY = maxX;
        for (qint32 i : cluster.indices) {
            minX = std::min(minX, double(points[size_t(i)].x));
            maxX = std::max(maxX, double(points[size_t(i)].x));
            minY = std::min(minY, double(points[size_t(i)].y));
            maxY = std::max(maxY, double(points[size_t(i)].y));
        }
        const double range = std::hypot((minX + maxX) / 2.0, (minY + maxY) / 2.0);
        if (range >= minimumRange)
            groups.push_back({ &cluster, range });
    }
    if (groups.empty())
        return false;
    std::sort(groups.begin(), groups.end(),
        [](const RangedGroup &a, const RangedGroup &b) { return a.range < b.range; });
    const RangedGroup &chosen = selection == 1 ? groups.front() : groups.back();
    for (qint32 i : chosen.cluster->indices) {
        const Filter::TvlPointType &p = points[size_t(i)];
        m_detection.cablePoints.addPoint(
            Math::Point3D(p.x + reference.x, p.y + reference.y, p.z + reference.z));
    }
    fit();
    return true;
}

void CableDetector::fit()
{
    const Math::PolyLine3D &line = m_detection.cablePoints;
    double cx = 0.0;
    double cy = 0.0;
    for (uint32_t i = 0; i < line.count(); ++i) {
        cx += line.at(i).x;
        cy += line.at(i).y;
    }
    cx /= line.count();
    cy /= line.count();
    const double rx = m_detection.refX;
    const double ry = m_detection.refY;
    const double b0 = Math::vectorBearingDeg(cx - rx, cy - ry);
    // Differences folded around b0, so a group across north keeps its side.
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    for (uint32_t i = 0; i < line.count(); ++i) {
        const double d = foldDegrees(
            Math::vectorBearingDeg(line.at(i).x - rx, line.at(i).y - ry) - b0);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    m_detection.bearing = b0 + (lowest + highest) / 2.0;
    const double ux = std::sin(m_detection.bearing / degreesPerRadian);
    const double uy = std::cos(m_detection.bearing / degreesPerRadian);
    double nearest = std::numeric_limits<double>::max();
    for (uint32_t i = 0; i < line.count(); ++i)
        nearest = std::min(nearest, (line.at(i).x - rx) * ux + (line.at(i).y - ry) * uy);
    m_detection.distance = nearest;
    m_detection.x = rx + nearest * ux;
    m_detection.y = ry + nearest * uy;
    m_detection.z = m_detection.refZ;
}

} // namespace Tvl::Detection
