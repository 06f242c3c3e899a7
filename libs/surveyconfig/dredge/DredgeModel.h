#pragma once

#include "math/PolyLine3D.h"
#include "surveyconfig/dredge/DredgeModelCell.h"
#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/vehicle/VehicleShape.h"

#include <vector>

namespace Tvl::SurveyConfig {

// The silhouette of a dredge tool as vertical columns on a plan grid, built
// once from the top, aft and starboard lines of the shape group the dredge
// settings name. Coordinates are forward, starboard and down in metres.
class DredgeModel
{
public:
    static constexpr double minimumResolution = 0.01;
    // Models with more cells are not built.
    static constexpr size_t maximumCellCount = 4000000;

    // A resolution below 0.01 m is raised to it; a scale that is not a
    // positive number counts as 1.
    DredgeModel(
        const VehicleShape &shape, const DredgeSettings &settings, double resolution, double scale);

    // True when the model has cells.
    bool build();

    // Points in metres: x forward, y starboard, z depth.
    Math::PolyLine3D getRawPoints() const;
    // The raw points divided by the scale.
    Math::PolyLine3D getPoints() const;
    // The points of getPoints at the largest depth.
    Math::PolyLine3D getDeepestPoints() const;

    void applyOrthogonalViews(
        const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard);
    void applyTopMask(const ShapeLine &top);
    void applyAftView(const ShapeLine &aft);
    void applyStarboardView(const ShapeLine &starboard);
    void applyRadialViews(const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard);
    void markEdges();

    const std::vector<DredgeModelCell> &cells() const { return m_cells; }
    double resolution() const { return m_resolution; }
    double scale() const { return m_scale; }
    int firstMin() const { return m_firstMin; }
    int firstMax() const { return m_firstMax; }
    int secondMin() const { return m_secondMin; }
    int secondMax() const { return m_secondMax; }

    // Positions along one side view's axis over the top view's extent lo..hi,
    // no gap above the step; empty when there would be too many.
    std::vector<double> samplePositions(const ShapeLine &side, double lo, double hi) const;

private:
    bool createGrid(const ShapeLine &top, const ShapeLine &aft, const ShapeLine &starboard);
    double step() const { return m_resolution * m_scale; }

    std::vector<DredgeModelCell> m_cells;
    double m_stripHalfHeight = 1000000.0;
    int m_firstMin = 0;
    int m_firstMax = -1;
    int m_secondMin = 0;
    int m_secondMax = -1;
    double m_resolution = minimumResolution;
    double m_scale = 1.0;
    VehicleShape m_shape;
    DredgeSettings m_settings;
};

} // namespace Tvl::SurveyConfig
