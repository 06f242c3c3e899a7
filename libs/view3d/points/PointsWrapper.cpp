/*
 * Keeps the points of a view in VTK arrays and in plain vectors that share one index, and feeds
 * them to two display chains. The expected order is allocate, setPoint for each index, then
 * buildPipeline; after that updateVisibility and updateColors can be repeated. Both filters read
 * visibleMask through a pointer, and colours are written straight into the VTK array. VTK notices
 * neither kind of change by itself, so the methods here stamp the objects concerned as modified.
 */
#include "view3d/points/PointsWrapper.h"

#include "math/StationedLine.h"
#include "view3d/mappers/IColorMapper.h"
#include "view3d/points/PointsWrapperWorker.h"
#include "view3d/points/TvlPointsFilter.h"
#include "view3d/points/vtkDelaunayTvl.h"

#include <vtkActor.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>

#include <limits>

namespace Tvl::VTKWidgets {

// Keeps the VTK smart pointers out of the header. The data objects and the surface filter come
// from allocate, the points filter, mappers and actors from buildPipeline; until then the members
// are null.
struct PointsWrapper::Vtk
{
    vtkSmartPointer<vtkPoints> points;
    vtkSmartPointer<vtkPolyData> polyData;
    vtkSmartPointer<vtkIntArray> pointIds;
    vtkSmartPointer<vtkUnsignedCharArray> pointColors;
    vtkSmartPointer<TvlPointsFilter> pointsFilter;
    vtkSmartPointer<vtkPolyDataMapper> pointsMapper;
    vtkSmartPointer<vtkActor> pointsActor;
    vtkSmartPointer<vtkDelaunayTvl> surfaceFilter;
    vtkSmartPointer<vtkPolyDataMapper> surfaceMapper;
    vtkSmartPointer<vtkActor> surfaceActor;
};

PointsWrapper::PointsWrapper()
    : m_vtk(std::make_unique<Vtk>())
{ }

// The filters hold plain pointers to visibleMask, so the references to them are released while the
// mask still exists.
PointsWrapper::~PointsWrapper()
{
    // Reverse order of creation.
    m_vtk->surfaceActor = nullptr;
    m_vtk->surfaceMapper = nullptr;
    m_vtk->surfaceFilter = nullptr;
    m_vtk->pointsActor = nullptr;
    m_vtk->pointsMapper = nullptr;
    m_vtk->pointsFilter = nullptr;
}

void PointsWrapper::allocate(int count, bool withColors, bool withIntensity, bool withQuality)
{
    // A negative count is treated as an empty store.
    count = std::max(0, count);
    Vtk &v = *m_vtk;
    // The objects are created once and reused by later calls, so pointers handed out by the
    // accessors stay valid when the store is refilled.
    if (!v.points) {
        v.points = vtkSmartPointer<vtkPoints>::New();
        // VTK stores points as float by default; double keeps the full precision of the
        // coordinates.
        v.points->SetDataTypeToDouble();
        v.polyData = vtkSmartPointer<vtkPolyData>::New();
        v.pointIds = vtkSmartPointer<vtkIntArray>::New();
        v.pointIds->SetName("PointIds");
        v.pointColors = vtkSmartPointer<vtkUnsignedCharArray>::New();
        // Red, green and blue per point; the worker relies on this when it addresses the bytes of
        // point i at 3 * i.
        v.pointColors->SetNumberOfComponents(3);
        v.pointColors->SetName("Colors");
        v.surfaceFilter = vtkSmartPointer<vtkDelaunayTvl>::New();
        v.surfaceFilter->VisibilityMask = &visibleMask;
    }
    records.assign(std::size_t(count), sPointRecord());
    // Resizing affects only added entries, which start as shown. Entries from an earlier fill keep
    // their state until updateVisibility sets them anew.
    visibleMask.resize(std::size_t(count), true);
    v.points->SetNumberOfPoints(count);
    v.pointIds->SetNumberOfValues(count);
    v.pointColors->SetNumberOfTuples(count);
    v.points->Modified();

    // An empty vector stands for a missing attribute: hasColors, hasIntensity, hasQuality and
    // setPoint all test for that. An unwanted array is therefore cleared, and its memory is
    // offered back.
    const auto prepare = [count](auto &values, bool wanted) {
        if (wanted) {
            values.resize(std::size_t(count), 0);
        } else {
            values.clear();
            values.shrink_to_fit();
        }
    };
    prepare(colors, withColors);
    prepare(intensities, withIntensity);
    prepare(qualities, withQuality);
}

// Stores the coordinates in VTK and the attributes in the vectors. Values for an optional array
// that was not allocated are dropped. The horizontal distance stays at 0 until
// computeHorizontalDistances runs.
void PointsWrapper::setPoint(int index, double x, double y, double z, uint8_t flag,
    uint16_t fileId, uint16_t systemId, uint8_t classId, float intensity, float quality,
    uint32_t rgb)
{
    Vtk &v = *m_vtk;
    v.points->SetPoint(index, x, y, z);
    sPointRecord &record = records[std::size_t(index)];
    record.fileId = fileId;
    record.systemId = systemId;
    record.classId = classId;
    record.flag = flag;
    if (!intensities.empty())
        intensities[std::size_t(index)] = intensity;
    if (!qualities.empty())
        qualities[std::size_t(index)] = quality;
    if (!colors.empty())
        colors[std::size_t(index)] = rgb;
    // The id equals the index, so an id read back from the point data can be used directly with
    // pointAt and records.
    v.pointIds->SetValue(index, index);
}

// Can be called again after a refill: the filters, mappers and actors are kept, and just the
// inputs are set anew. Without a previous allocate it does nothing.
void PointsWrapper::buildPipeline()
{
    Vtk &v = *m_vtk;
    if (!v.points)
        return;
    v.polyData->SetPoints(v.points);
    v.polyData->GetPointData()->SetGlobalIds(v.pointIds);
    if (!v.pointsMapper) {
        v.pointsFilter = vtkSmartPointer<TvlPointsFilter>::New();
        v.pointsFilter->visibleMask = &visibleMask;
        v.pointsMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        v.pointsMapper->SetInputConnection(v.pointsFilter->GetOutputPort(0));
        v.pointsActor = vtkSmartPointer<vtkActor>::New();
        v.pointsActor->SetMapper(v.pointsMapper);
    }
    if (!v.surfaceMapper) {
        v.surfaceMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
        v.surfaceMapper->SetInputConnection(v.surfaceFilter->GetOutputPort(0));
        v.surfaceActor = vtkSmartPointer<vtkActor>::New();
        v.surfaceActor->SetMapper(v.surfaceMapper);
    }
    v.pointsFilter->SetInputData(v.polyData);
    // By default the VTK mappers take unsigned char scalars as colours directly, without a lookup
    // table.
    v.polyData->GetPointData()->SetScalars(v.pointColors);
    v.surfaceFilter->SetInputData(v.polyData);
    // On a refill the same objects are connected again, which VTK does not count as a change; the
    // stamps make both chains run with the new contents.
    v.polyData->Modified();
    v.pointsFilter->Modified();
    v.surfaceFilter->Modified();
}

void PointsWrapper::setPointCloudShown(bool shown)
{
    Vtk &v = *m_vtk;
    if (v.pointsActor) {
        vtkProperty *property = v.pointsActor->GetProperty();
        property->SetDiffuse(1.0);
        property->SetAmbient(0.0);
        property->SetSpecular(0.0);
        // Nearly transparent rather than hidden, so that the points stay pickable.
        property->SetOpacity(shown ? 1.0 : 0.00001);
    }
    // The surface lighting does not depend on shown. Diffuse and ambient add up to 1, so a fully
    // lit face keeps its colour and a face turned away still shows a tenth of it.
    if (v.surfaceActor) {
        vtkProperty *property = v.surfaceActor->GetProperty();
        property->SetSpecular(0.0);
        property->SetDiffuse(0.9);
        property->SetAmbient(0.1);
    }
}

// Finds the smallest and largest value of the attribute that the colour mode maps. Only modes 0,
// 1, 3 and 4 have one; for other modes, and for intensity or quality without data, the pair stays
// reversed, so callers should test for min > max before using it.
std::pair<double, double> PointsWrapper::valueRange(int colorMode) const
{
    // The reversed start lets the first value replace both limits: after 7 and 3 the pair is (3,
    // 7).
    double min = std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::lowest();
    const Vtk &v = *m_vtk;
    if (!v.points)
        return {min, max};
    // Hidden points and points with any flag are left out, so rejected outliers do not stretch the
    // colour range.
    const auto counted = [this](std::size_t i) {
        return i < visibleMask.size() && visibleMask[i] && records[i].flag == 0;
    };
    const auto take = [&min, &max](double value) {
        min = std::min(min, value);
        max = std::max(max, value);
    };
    const std::size_t n = std::min(records.size(), std::size_t(pointCount()));
    switch (colorMode) {
    case 0:
        for (std::size_t i = 0; i < n; ++i) {
            if (counted(i))
                take(v.points->GetPoint(vtkIdType(i))[2]);
        }
        break;
    case 1:
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (counted(i))
                take(records[i].horizontalDistance);
        }
        break;
    case 3:
    case 4: {
        const std::vector<float> &values = colorMode == 3 ? intensities : qualities;
        for (std::size_t i = 0; i < values.size() && i < records.size(); ++i) {
            if (counted(i))
                take(values[i]);
        }
        break;
    }
    default:
        break;
    }
    return {min, max};
}

// The centre is the mean of the shown points, not the middle of their bounds: heights 1, 2 and 6
// give 3 with bounds 1 and 6. Rejected points count as long as they are shown. Before the first
// allocate the three outputs are left untouched.
int PointsWrapper::visibleCenterAndBounds(
    Math::Point3D &center, Math::Point3D &min, Math::Point3D &max) const
{
    const Vtk &v = *m_vtk;
    if (!v.points)
        return 0;
    center = Math::Point3D(0.0, 0.0, 0.0);
    const double big = std::numeric_limits<double>::max();
    min = Math::Point3D(big, big, big);
    max = Math::Point3D(-big, -big, -big);
    int n = 0;
    const std::size_t count = std::min(visibleMask.size(), std::size_t(pointCount()));
    double p[3];
    for (std::size_t i = 0; i < count; ++i) {
        if (!visibleMask[i])
            continue;
        v.points->GetPoint(vtkIdType(i), p);
        center.x += p[0];
        center.y += p[1];
        center.z += p[2];
        min.x = std::min(min.x, p[0]);
        min.y = std::min(min.y, p[1]);
        min.z = std::min(min.z, p[2]);
        max.x = std::max(max.x, p[0]);
        max.y = std::max(max.y, p[1]);
        max.z = std::max(max.z, p[2]);
        ++n;
    }
    // Replaces the reversed start bounds by zeros and avoids dividing by zero; the centre is still
    // zero here.
    if (n == 0) {
        min = Math::Point3D(0.0, 0.0, 0.0);
        max = min;
        return 0;
    }
    center = center / double(n);
    return n;
}

// Fills the distances that colour mode 1 maps, so it has to run before valueRange or updateColors
// is used for that mode.
void PointsWrapper::computeHorizontalDistances(
    const Math::StationedLine &line, const Math::Point3D &origin)
{
    const Vtk &v = *m_vtk;
    if (!v.points)
        return;
    // The line remembers the segment used last, so the walk needs its own copy.
    Math::StationedLine walker = line;
    const std::size_t n = std::min(records.size(), std::size_t(pointCount()));
    double p[3];
    for (std::size_t i = 0; i < n; ++i) {
        v.points->GetPoint(vtkIdType(i), p);
        // Stored x and y are relative to the origin, while the line is queried with absolute
        // positions.
        const Math::Point3D absolute(origin.x + p[0], origin.y + p[1], origin.z);
        double offset = 0.0;
        double chainage = 0.0;
        if (!walker.segments().empty())
            walker.chainageAndOffset(absolute, offset, chainage, false);
        // The sign is turned: a chainage of 12.5 is stored as -12.5. With a line that has no
        // segments the distance is zero.
        records[i].horizontalDistance = float(-chainage);
    }
}

int PointsWrapper::pointCount() const
{
    return m_vtk->points ? int(m_vtk->points->GetNumberOfPoints()) : 0;
}

// Tells whether allocate has run, not whether there are points: a store allocated with 0 points
// returns true.
bool PointsWrapper::hasPoints() const
{
    return bool(m_vtk->points);
}

void PointsWrapper::updateColors(const IColorMapper &mapper)
{
    if (!m_vtk->points)
        return;
    PointsWrapperWorker(*this).updateColors(mapper);
    // The workers write through a raw pointer, which VTK does not see. The stamp on the filter
    // also makes it read visibleMask again, which is how a preceding updateVisibility reaches the
    // display.
    m_vtk->pointColors->Modified();
    if (m_vtk->pointsFilter)
        m_vtk->pointsFilter->Modified();
}

void PointsWrapper::updateVisibility(const IColorMapper &mapper)
{
    if (!m_vtk->points)
        return;
    PointsWrapperWorker(*this).updateVisibility(mapper);
}

// An index out of range gives (0, 0, 0), which a caller cannot tell from a real point at that
// position.
Math::Point3D PointsWrapper::pointAt(int index) const
{
    double p[3] = {0.0, 0.0, 0.0};
    if (m_vtk->points && index >= 0 && index < pointCount())
        m_vtk->points->GetPoint(index, p);
    return Math::Point3D(p[0], p[1], p[2]);
}

// The accessors lend their objects: the store keeps its reference, and the caller must not delete
// them.
vtkPolyData *PointsWrapper::polyData() const { return m_vtk->polyData; }
vtkIntArray *PointsWrapper::pointIds() const { return m_vtk->pointIds; }
vtkUnsignedCharArray *PointsWrapper::pointColors() const { return m_vtk->pointColors; }
vtkAlgorithm *PointsWrapper::pointsFilter() const { return m_vtk->pointsFilter; }
vtkPolyDataMapper *PointsWrapper::pointsMapper() const { return m_vtk->pointsMapper; }
vtkActor *PointsWrapper::pointsActor() const { return m_vtk->pointsActor; }
vtkAlgorithm *PointsWrapper::surfaceFilter() const { return m_vtk->surfaceFilter; }
vtkPolyDataMapper *PointsWrapper::surfaceMapper() const { return m_vtk->surfaceMapper; }
vtkActor *PointsWrapper::surfaceActor() const { return m_vtk->surfaceActor; }

// Writes the option without stamping the filter; markSurfaceModified makes the surface chain run
// again.
void PointsWrapper::setSurfaceUsesAllPoints(bool all)
{
    if (m_vtk->surfaceFilter)
        m_vtk->surfaceFilter->UseAllPoints = all ? 1 : 0;
}

bool PointsWrapper::surfaceUsesAllPoints() const
{
    return m_vtk->surfaceFilter && m_vtk->surfaceFilter->UseAllPoints != 0;
}

void PointsWrapper::markSurfaceModified()
{
    if (m_vtk->surfaceFilter)
        m_vtk->surfaceFilter->Modified();
}

} // namespace Tvl::VTKWidgets
