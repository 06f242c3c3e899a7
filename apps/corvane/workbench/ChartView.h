#pragma once

#include "math/PolyLine3D.h"
#include "view/View2D.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QPointF>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <utility>

class ProjectData;
class QCPColorScale;
class QCPCurve;
class QMenu;

namespace Tvl::View {
class QCustomPlotMarker;
} // namespace Tvl::View

namespace Tvl::ViewLayers {
class GridViewLayer;
class WMSLayer;
} // namespace Tvl::ViewLayers

// The plan view of the open calibration project: the project grid coloured by one cell
// attribute over an optional web map, the transducer tracks and the analysis areas of the
// selected combination. A right-button line asks for a profile along it.
class ChartView : public Tvl::View::View2D
{
    Q_OBJECT

public:
    static constexpr int DepthLayer = 0;
    static constexpr int IntensityLayer = 3;

    explicit ChartView(QWidget *parent = nullptr);
    ~ChartView() override;

    QSize sizeHint() const override { return { 100, 400 }; }

    void setProjectData(ProjectData *project);
    // False, nothing changed, when the set equals the current one.
    bool setHeadFilter(const std::set<int32_t> &heads);
    // The plot's own refresh stays reachable beside this one.
    using Tvl::View::View2D::refresh;
    void refresh(int32_t transducerId, int combiIndex, bool redrawTracks, bool rebuildGrid,
        bool drawOutlines, bool zoomAll);

    // The label of an attribute on its colour scale and in the menu.
    static QString attributeLabel(int attribute);
    // The pair-weighted error of the pairs of the listed heads (every head for an empty set).
    static double averageError(const ProjectData &project, const std::set<int32_t> &heads);

    Tvl::ViewLayers::GridViewLayer *gridLayer() const { return m_gridLayer; }
    Tvl::ViewLayers::WMSLayer *mapLayer() const { return m_mapLayer; }
    QCPColorScale *colorScale() const { return m_colorScale; }
    // Built anew on each right click; null before the first.
    QMenu *contextMenu() const { return m_menu; }
    const QList<QCPCurve *> &trackCurves() const { return m_tracks; }
    const QList<QCPCurve *> &outlineCurves() const { return m_outlines; }
    Tvl::View::QCustomPlotMarker *profileMarker() const { return m_profileMarker; }
    Tvl::View::QCustomPlotMarker *sliceMarker() const { return m_sliceMarker; }
    Tvl::View::QCustomPlotMarker *forcedRollMarker() const { return m_forcedRollMarker; }
    double overallMeanStdDev() const { return m_overallMeanSDev; }
    // Shows the context menu's actions without running it (tests); at the given plot position.
    void buildContextMenu(QPointF position);

signals:
    void onMouseMove(QPointF pos, double dMeanDepth, double dMinDepth, double dMaxDepth, double dSDev,
        int nHitCount, double dOverallMeanSDev, double dAverageError);
    void onSelectProfile(QPointF posStart, QPointF posEnd);
    void onCalibrationAreaCenterSelected(QPointF posCenter);

public slots:
    void hideProfileMarker();
    void showSliceBox2DPosition(QPointF pos);
    void hideForcedRollAreaMarker();
    void showForcedRollAreaMarker(QPointF start, QPointF end, bool bShow);

private slots:
    void onMouseMoveHandler(QPointF point);
    void onRightMouseButtonUpHandler(QPointF Coordinates, QPoint ScreenCoordinates);
    void onAreaSelectionChanged(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton);
    void onShowGridAttribute();
    void onShowTracks();
    void onZoomAll();
    void onSelectCalibrationAreaCenter();

private:
    using Range = std::pair<double, double>;

    void applyDisplaySettings();
    void drawTracks(int32_t transducerId);
    void drawOutlines(int32_t transducerId, int combiIndex);
    void addOutline(const Tvl::Math::PolyLine3D &outline, const QColor &colour);
    void rebuildGrid();
    // Computed on first use after a rebuild; only for 1, 2, 3 and 12.
    Range cachedRange(int attribute);
    void updateColorScale();
    void storeDisplaySettings();
    void emitOverallFigures();
    void removePlottablesNamed(const QString &name);

    QMenu *m_menu = nullptr;
    QCPColorScale *m_colorScale = nullptr;
    Tvl::View::ColorMapCollection m_colorMaps;
    Tvl::ViewLayers::GridViewLayer *m_gridLayer = nullptr;
    Tvl::ViewLayers::WMSLayer *m_mapLayer = nullptr;
    ProjectData *m_project = nullptr;
    double m_overallMeanSDev = 0.0;
    std::map<int, Range> m_ranges;
    QList<QCPCurve *> m_tracks;
    QList<QCPCurve *> m_outlines;
    std::set<int32_t> m_headFilter;
    bool m_tracksVisible = true;
    Tvl::View::QCustomPlotMarker *m_profileMarker = nullptr;
    Tvl::View::QCustomPlotMarker *m_sliceMarker = nullptr;
    Tvl::View::QCustomPlotMarker *m_forcedRollMarker = nullptr;
    QPointF m_rightClick;
};
