#include "detection/DetectionClouds.h"

#include <pcl/common/common.h>
#include <pcl/common/transforms.h>
#include <pcl/filters/voxel_grid.h>
#include <pcl/kdtree/kdtree_flann.h>
#include <pcl/point_cloud.h>
#include <pcl/point_types.h>
#include <pcl/registration/icp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Tvl::Gantrel {

using Cloud = pcl::PointCloud<pcl::PointXYZ>;

struct DetectionClouds::Clouds
{
    Cloud::Ptr survey;
    Cloud::Ptr gridded;
    pcl::KdTreeFLANN<pcl::PointXYZ> surveyTree;
    Cloud::Ptr reference;
    Cloud::Ptr block;
};

namespace {

Cloud::Ptr denseCloud(Cloud::Ptr cloud)
{
    cloud->width = static_cast<uint32_t>(cloud->size());
    cloud->height = 1;
    cloud->is_dense = true;
    return cloud;
}

Cloud::Ptr toCloud(const PointList &points)
{
    Cloud::Ptr cloud(new Cloud);
    cloud->reserve(points.size());
    for (const CloudPoint &p : points)
        cloud->push_back(pcl::PointXYZ(p.x, p.y, p.z));
    return denseCloud(cloud);
}

// The origin comes off in double, before the cast to float.
Cloud::Ptr toLocalCloud(const SurveyPointList &points, const Math::Point3D &origin)
{
    Cloud::Ptr cloud(new Cloud);
    cloud->reserve(points.size());
    for (const Math::Point3D &p : points)
        cloud->push_back(pcl::PointXYZ(static_cast<float>(p.x - origin.x), static_cast<float>(p.y - origin.y),
            static_cast<float>(p.z - origin.z)));
    return denseCloud(cloud);
}

SurveyPointList toSurveyList(const Cloud::Ptr &cloud, const Math::Point3D &origin)
{
    SurveyPointList points;
    if (!cloud)
        return points;
    points.reserve(cloud->size());
    for (const pcl::PointXYZ &p : *cloud)
        points.emplace_back(origin.x + static_cast<double>(p.x), origin.y + static_cast<double>(p.y),
            origin.z + static_cast<double>(p.z));
    return points;
}

PointList toList(const Cloud::Ptr &cloud)
{
    PointList points;
    if (!cloud)
        return points;
    points.reserve(cloud->size());
    for (const pcl::PointXYZ &p : *cloud)
        points.push_back(CloudPoint{p.x, p.y, p.z});
    return points;
}

size_t sizeOf(const Cloud::Ptr &cloud)
{
    return cloud ? cloud->size() : 0;
}

// A placement in survey coordinates as it acts on the local clouds: the same
// rotation, the shift less the origin.
Eigen::Matrix4d toLocal(const BlockTransform::Matrix &m, const Math::Point3D &origin)
{
    Eigen::Matrix4d e;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            e(r, c) = m[static_cast<size_t>(r * 4 + c)];
    e(0, 3) -= origin.x;
    e(1, 3) -= origin.y;
    e(2, 3) -= origin.z;
    return e;
}

// The voxels a cloud spans along each axis, with the lowest voxel, keyed as PCL's voxel grid
// keys them: the coordinate times the inverse leaf, in float, floored. Kept in double: a point
// far off gives a key past any integer, and a count that is no number leaves the cloud to PCL.
struct VoxelSpan
{
    std::array<double, 3> low {};
    std::array<double, 3> count {};
    // PCL's own measure of the cloud, from its extent.
    std::array<double, 3> extent {};
};

double voxelKey(float coordinate, float inverse)
{
    return std::floor(double(coordinate * inverse));
}

VoxelSpan voxelSpan(const Cloud &cloud, float inverse)
{
    Eigen::Vector4f min;
    Eigen::Vector4f max;
    pcl::getMinMax3D(cloud, min, max);
    VoxelSpan span;
    for (int axis = 0; axis < 3; ++axis) {
        span.low[std::size_t(axis)] = voxelKey(min[axis], inverse);
        span.count[std::size_t(axis)] = voxelKey(max[axis], inverse) - span.low[std::size_t(axis)] + 1.0;
        span.extent[std::size_t(axis)] = std::trunc(double((max[axis] - min[axis]) * inverse)) + 1.0;
    }
    return span;
}

// Whether PCL's voxel grid takes the cloud in one pass: it numbers the voxels of the box in
// 32-bit integers, and past that leaves the cloud as it is.
bool fitsOnePass(const VoxelSpan &span)
{
    constexpr double limit = double(std::numeric_limits<std::int32_t>::max());
    for (const auto &counts : { span.count, span.extent }) {
        double product = 1.0;
        for (const double n : counts)
            product *= n;
        if (product > limit)
            return false;
    }
    return true;
}

// Thins the source on voxels of the leaf size into the target. A cloud whose box holds more
// voxels than PCL can number (a dense survey with one point far off) is cut at a voxel border
// across its longest side until each part fits; every voxel lies whole in one part, so each gets
// the centroid of its points as in one pass.
void voxelFilter(const Cloud::Ptr &source, float leaf, Cloud &target)
{
    const float inverse = 1.0f / leaf;
    const VoxelSpan span = voxelSpan(*source, inverse);
    Cloud::Ptr below(new Cloud);
    Cloud::Ptr above(new Cloud);
    if (!fitsOnePass(span)) {
        const auto longest = std::max_element(span.count.begin(), span.count.end());
        const std::size_t axis = std::size_t(longest - span.count.begin());
        const double border = span.low[axis] + std::floor(*longest / 2.0);
        for (const pcl::PointXYZ &p : *source)
            (voxelKey(p.data[axis], inverse) < border ? below : above)->push_back(p);
    }
    // A cut that leaves one side empty (a key that is no number) would not end: PCL takes it.
    if (below->empty() || above->empty()) {
        pcl::VoxelGrid<pcl::PointXYZ> grid;
        grid.setInputCloud(source);
        grid.setLeafSize(leaf, leaf, leaf);
        Cloud part;
        grid.filter(part);
        target.insert(target.end(), part.begin(), part.end());
        return;
    }
    for (const Cloud::Ptr &part : { below, above })
        voxelFilter(denseCloud(part), leaf, target);
}

} // namespace

DetectionClouds::DetectionClouds()
    : m_clouds(std::make_unique<Clouds>())
{ }

DetectionClouds::~DetectionClouds() = default;

void DetectionClouds::setSurvey(const SurveyPointList &points, const Math::Point3D &origin)
{
    m_origin = origin;
    m_clouds->survey = toLocalCloud(points, origin);
}

bool DetectionClouds::hasSurvey() const
{
    return m_clouds->survey != nullptr;
}

void DetectionClouds::preGrid(bool gridOn, double cellSize)
{
    if (!m_clouds->survey)
        return;
    Cloud::Ptr gridded(new Cloud);
    if (gridOn && !m_clouds->survey->empty()) {
        voxelFilter(m_clouds->survey, static_cast<float>(cellSize), *gridded);
        denseCloud(gridded);
    } else {
        *gridded = *m_clouds->survey;
    }
    m_clouds->gridded = gridded;
    // FLANN refuses an empty cloud; an empty gridded cloud is never searched.
    if (!gridded->empty())
        m_clouds->surveyTree.setInputCloud(gridded);
}

bool DetectionClouds::hasGridded() const
{
    return m_clouds->gridded != nullptr;
}

void DetectionClouds::setReference(const PointList &points)
{
    m_clouds->reference = toCloud(points);
}

bool DetectionClouds::hasReference() const
{
    return m_clouds->reference != nullptr;
}

void DetectionClouds::placeBlock(const BlockTransform::Matrix &matrix)
{
    if (!m_clouds->reference)
        return;
    Cloud::Ptr block(new Cloud);
    pcl::transformPointCloud(*m_clouds->reference, *block, toLocal(matrix, m_origin));
    m_clouds->block = block;
}

void DetectionClouds::clearBlock()
{
    m_clouds->block.reset(new Cloud);
}

SurveyPointList DetectionClouds::surveyPoints() const
{
    return toSurveyList(m_clouds->survey, m_origin);
}

SurveyPointList DetectionClouds::griddedPoints() const
{
    return toSurveyList(m_clouds->gridded, m_origin);
}

PointList DetectionClouds::referencePoints() const
{
    return toList(m_clouds->reference);
}

SurveyPointList DetectionClouds::blockPoints() const
{
    return toSurveyList(m_clouds->block, m_origin);
}

size_t DetectionClouds::surveySize() const
{
    return sizeOf(m_clouds->survey);
}

size_t DetectionClouds::griddedSize() const
{
    return sizeOf(m_clouds->gridded);
}

size_t DetectionClouds::referenceSize() const
{
    return sizeOf(m_clouds->reference);
}

size_t DetectionClouds::blockSize() const
{
    return sizeOf(m_clouds->block);
}

std::optional<double> DetectionClouds::fit() const
{
    if (sizeOf(m_clouds->block) == 0 || sizeOf(m_clouds->gridded) == 0)
        return std::nullopt;
    std::vector<int> index(1);
    std::vector<float> squared(1);
    double sum = 0.0;
    int count = 0;
    for (const pcl::PointXYZ &p : *m_clouds->block) {
        if (m_clouds->surveyTree.nearestKSearch(p, 1, index, squared) > 0) {
            sum += std::sqrt(squared[0]);
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

double DetectionClouds::fitFor(const BlockTransform &transform)
{
    placeBlock(transform.toMatrix());
    return fit().value_or(0.0);
}

bool DetectionClouds::clipSurvey(double distance)
{
    if (sizeOf(m_clouds->block) == 0 || sizeOf(m_clouds->gridded) == 0)
        return false;
    pcl::KdTreeFLANN<pcl::PointXYZ> blockTree;
    blockTree.setInputCloud(m_clouds->block);
    std::vector<int> index(1);
    std::vector<float> squared(1);
    Cloud::Ptr kept(new Cloud);
    for (const pcl::PointXYZ &p : *m_clouds->gridded) {
        if (blockTree.nearestKSearch(p, 1, index, squared) > 0 && distance > std::sqrt(squared[0]))
            kept->push_back(p);
    }
    if (kept->empty())
        return false;
    kept->width = static_cast<uint32_t>(kept->size());
    kept->height = 1;
    m_clouds->survey = kept;
    return true;
}

bool DetectionClouds::alignIcp(const BlockTransform::Matrix &initial, BlockTransform::Matrix &result)
{
    if (sizeOf(m_clouds->gridded) == 0 || sizeOf(m_clouds->reference) == 0)
        return false;
    // Coarse to fine: the first pass pairs points as far apart as a placement by
    // a picked point and a glance leaves them, the last only near ones, so that
    // the seabed around the block pulls no more. A pass ends when a step moves
    // the block less than 0.1 mm (the epsilon bounds the squared shift) and
    // turns it less than about 0.01 degree (its cosine above 1 - epsilon).
    constexpr double kCorrespondenceDistances[] = {1.0, 0.5, 0.25, 0.1};
    pcl::IterativeClosestPoint<pcl::PointXYZ, pcl::PointXYZ, double> icp;
    icp.setInputSource(m_clouds->reference);
    icp.setInputTarget(m_clouds->gridded);
    icp.setMaximumIterations(100);
    icp.setTransformationEpsilon(1e-8);
    icp.setEuclideanFitnessEpsilon(1e-10);
    Eigen::Matrix4d t = toLocal(initial, m_origin);
    Cloud aligned;
    for (const double distance : kCorrespondenceDistances) {
        icp.setMaxCorrespondenceDistance(distance);
        icp.align(aligned, t);
        if (!icp.hasConverged())
            return false;
        t = icp.getFinalTransformation();
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result[static_cast<size_t>(r * 4 + c)] = t(r, c);
    result[3] += m_origin.x;
    result[7] += m_origin.y;
    result[11] += m_origin.z;
    return true;
}

} // namespace Tvl::Gantrel
