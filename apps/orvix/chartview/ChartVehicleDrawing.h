#pragma once

#include "chartview/ChartDrawingState.h"

#include <map>
#include <vector>

class ChartView;
struct sChartViewWidgetSetup;

namespace Tvl::Data {
class AnchorStatusContainer;
class PingResult;
} // namespace Tvl::Data
namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// The vehicles, coverage and anchors of a chart display as overlays of its plot: rebuilt
// from a configuration and a set-up, fed with results, placed before every replot.
class ChartVehicleDrawing
{
public:
    ChartVehicleDrawing(ChartView &plot, const sChartViewWidgetSetup &setup,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration);

    void rebuildStates();
    void rebuildCoverageTracks();
    // Step 4 of applying a set-up: old overlays give their track points unless cleared.
    void buildOverlays(const std::vector<std::shared_ptr<Tvl::View::OverlayItem>> &old);

    bool updateVehicles(
        const std::map<int, std::vector<const Tvl::Data::VehiclePosResult *>> &batches);
    bool updateVehicle(const Tvl::Data::VehiclePosResult &result, bool isLast);
    bool updateCoverage(const Tvl::Data::PingResult &ping);
    bool updateAnchors(const Tvl::Data::AnchorStatusContainer &container);

    void drawVehicles();
    void drawVehicle(ChartVehicleState &state);
    void drawDredgeTool(ChartVehicleState &state);
    void placeShape(Tvl::View::OverlayPoly &overlay, const ChartVehicleState &state,
        const Tvl::Math::PolyLine3D &vertices, const QColor &colour, double scale) const;

    // The result's position of the reference location, zeros without one.
    static Tvl::Math::Point3D referencePosition(const ChartVehicleState &state);
    // Of the tracked location, else of the reference.
    static Tvl::Math::Point3D trackedPosition(const ChartVehicleState &state);
    static QColor mainColour(const Tvl::SurveyConfig::VehicleShape &outline);

    std::vector<ChartVehicleState> &states() { return m_states; }
    const std::vector<ChartVehicleState> &states() const { return m_states; }
    std::vector<CoverageTrack> &coverageTracks() { return m_coverage; }
    std::vector<AnchorOverlay> &anchors() { return m_anchors; }
    const std::shared_ptr<Tvl::View::OverlayPoly> &solMarker() const { return m_solMarker; }
    const std::vector<std::shared_ptr<Tvl::View::OverlayPoly>> &interVehicleMarkers() const
    {
        return m_interVehicle;
    }
    ChartVehicleState *findState(int vehicleId);
    // The active offset location of the settings, for tracks and markers.
    void setActiveOffsetLocation(int id) { m_activeOffset = id; }

private:
    template <typename T> std::shared_ptr<T> add(T *item);

    ChartView &m_plot;
    const sChartViewWidgetSetup &m_setup;
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    std::vector<ChartVehicleState> m_states;
    std::vector<CoverageTrack> m_coverage;
    std::vector<AnchorOverlay> m_anchors;
    std::shared_ptr<Tvl::View::OverlayPoly> m_solMarker;
    std::vector<std::shared_ptr<Tvl::View::OverlayPoly>> m_interVehicle;
    int m_activeOffset = 0;
};
