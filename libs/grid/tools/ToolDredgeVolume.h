#pragma once

#include "grid/tools/ExecToolBase.h"
#include "grid/tools/ToolCellFinder.h"
#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"

#include <memory>

namespace Tvl::Grid {

// Compares the survey layer with a reference layer inside an area and sums areas and volumes
// of material left above the reference (under-dredge) and taken below it (over-dredge), also
// against tolerances. Heights are z up; cells on the area's outline count with their clipped
// area. Only reads the grid.
class ToolDredgeVolume : public ExecToolBase
{
public:
    ToolDredgeVolume(Grid &grid, const Math::PolyLine3D &area, int32_t surveyLayer,
        int32_t referenceLayer);
    ~ToolDredgeVolume() override;

    // Absolute values are kept: a tolerance has no sign.
    void setUpperTolerance(double value);
    void setLowerTolerance(double value);
    bool hasReference() const;

    // True when some area was compared; false without reference, or when cancelled (the
    // sums then hold a partial result that must not be shown as one).
    bool execute(Util::IProgress *progress) override;

    double comparedArea = 0.0;
    double surveyHeightSum = 0.0;
    double referenceHeightSum = 0.0;
    double underDredgeVolume = 0.0;
    double underDredgeArea = 0.0;
    double overDredgeVolume = 0.0;
    double overDredgeArea = 0.0;
    double volumeAboveUpperTolerance = 0.0;
    double volumeBelowLowerTolerance = 0.0;
    double volumeAboveLowerTolerance = 0.0;

    // 0 when nothing was compared.
    double meanSurveyHeight() const;
    double meanReferenceHeight() const;

private:
    void resetSums();
    void addCell(double area, double survey, double reference);

    Math::PointInPolygon m_inside;
    Math::PolyLine3D m_polygon;
    int32_t m_referenceLayer = 1;
    std::unique_ptr<ToolCellFinder> m_reference;
    bool m_upperSet = false;
    double m_upper = 0.0;
    bool m_lowerSet = false;
    double m_lower = 0.0;
};

// The area of a polygon (any shape, taken as a ring) inside an axis-aligned rectangle.
double polygonAreaInRect(const Math::PolyLine3D &polygon, const Math::Rect2D &rect);

} // namespace Tvl::Grid
