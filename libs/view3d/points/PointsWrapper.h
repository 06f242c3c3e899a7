#pragma once

#include "math/Point3D.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class vtkActor;
class vtkAlgorithm;
class vtkIntArray;
class vtkPolyData;
class vtkPolyDataMapper;
class vtkUnsignedCharArray;

namespace Tvl::Math {
class StationedLine;
}

namespace Tvl::VTKWidgets {

class IColorMapper;

// The points of a 3-D view: coordinates, the attributes that colouring and filtering need,
// which points are shown, and the two display chains (point cloud and triangulated surface).
class PointsWrapper
{
public:
    struct sPointRecord
    {
        float horizontalDistance = 0.0f;
        uint16_t fileId = 0;
        uint16_t systemId = 0;
        uint8_t classId = 0;
        uint8_t flag = 0;
    };

    PointsWrapper();
    ~PointsWrapper();
    PointsWrapper(const PointsWrapper &) = delete;
    PointsWrapper &operator=(const PointsWrapper &) = delete;

    void allocate(int count, bool hasColors, bool hasIntensity, bool hasQuality);
    // The index must lie below the count given to allocate.
    void setPoint(int index, double x, double y, double z, uint8_t flag, uint16_t fileId,
        uint16_t systemId, uint8_t classId, float intensity, float quality, uint32_t rgb);
    // After all points are set.
    void buildPipeline();

    // Lighting of the two actors; the points stay pickable while hidden.
    void setPointCloudShown(bool shown);
    // Over the shown accepted points; (largest, lowest) when none counts.
    std::pair<double, double> valueRange(int colorMode) const;
    // Number of shown points.
    int visibleCenterAndBounds(Math::Point3D &center, Math::Point3D &min, Math::Point3D &max) const;
    void computeHorizontalDistances(const Math::StationedLine &line, const Math::Point3D &origin);

    int pointCount() const;
    bool hasIntensity() const { return !intensities.empty(); }
    bool hasColors() const { return !colors.empty(); }
    bool hasQuality() const { return !qualities.empty(); }
    bool hasPoints() const;

    void updateColors(const IColorMapper &mapper);
    // The caller follows it with updateColors, which shows the new mask.
    void updateVisibility(const IColorMapper &mapper);

    // Scene coordinates of a point.
    Math::Point3D pointAt(int index) const;

    // Null before the first allocate (data) or buildPipeline (mappers, actors).
    vtkPolyData *polyData() const;
    vtkIntArray *pointIds() const;
    vtkUnsignedCharArray *pointColors() const;
    vtkAlgorithm *pointsFilter() const;
    vtkPolyDataMapper *pointsMapper() const;
    vtkActor *pointsActor() const;
    vtkAlgorithm *surfaceFilter() const;
    vtkPolyDataMapper *surfaceMapper() const;
    vtkActor *surfaceActor() const;
    // The surface filter takes every point, not only the shown ones.
    void setSurfaceUsesAllPoints(bool all);
    bool surfaceUsesAllPoints() const;
    void markSurfaceModified();

    bool sceneReady = false;
    std::vector<bool> visibleMask;
    std::vector<sPointRecord> records;
    std::vector<uint32_t> colors;
    std::vector<float> intensities;
    std::vector<float> qualities;

private:
    struct Vtk;
    std::unique_ptr<Vtk> m_vtk;
};

} // namespace Tvl::VTKWidgets
