#pragma once

#include "areas/GridFeatureMarker.h"
#include "grid/view/ViewProperties.h"
#include "views/sSelectedArea.h"
#include "viewsettings/GlobalColorProperties.h"
#include "math/PolyLine3D.h"

#include <QObject>
#include <QVector>

#include <memory>

class InspectionAreaAddIn;
class ProjectManagement;
class QCPCurve;
class SelectedAreaAddIn;

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Grid {
class HoleList;
}
namespace Tvl::Util {
class InspectionArea;
}
namespace Tvl::View {
class QCustomPlotMarker;
class View2D;
}

// The chart view's own curves over its layers: the project's selected areas and survey
// boundary, the validation tiles, the grid partitions and the cursor of the slice and 3-D
// views; it owns the two area add-ins and tells an area drawn with the mouse from a new
// inspection area.
class ChartViewDrawing : public QObject
{
    Q_OBJECT

public:
    ChartViewDrawing(
        ProjectManagement *project, Tvl::View::View2D *plot, Tvl::Util::InspectionArea *area);
    ~ChartViewDrawing() override;

    void applyViewSettings(
        const Tvl::Grid::ViewProperties &properties, const Tvl::Sweldra::GlobalColorProperties &colors);
    void clearAll();
    void redrawAll(bool zoomAll);
    void deselectPlottables();
    void drawSelectedAreas(bool syncAddIn);
    void drawSurveyBoundary();
    void drawValidationRectangles();
    void updateValidationRectangleStyles();
    void drawPartitions();
    // The search's markers, kept and drawn while problemAreasShown is set: one curve per marker,
    // at its median cell when adjacent cells are joined, else over its cells.
    void setGridFeatureMarkers(const GridFeatureResult &markers, bool combineAdjacent);
    void drawGridFeatureMarkers();
    // The list whose holes are drawn while gridHolesShown is set; none draws none.
    void setGridHoles(const Tvl::Grid::HoleList *holes) { m_gridHoles = holes; }
    void drawGridHoles(bool replot);
    void highlightSelectedArea(int id);
    void highlightPanSelectedArea(const sSelectedArea *area);
    void updateInspectionArea(bool keepGeometry);
    // The largest double hides the cursor; without a footprint the across-slice offset places it.
    void showCursor(const Tvl::Data::PingBeam *footPrint, double offset);
    void setupPlot();

    InspectionAreaAddIn *inspectionAreaAddIn() const { return m_inspectionAreaAddIn; }
    SelectedAreaAddIn *selectedAreaAddIn() const { return m_selectedAreaAddIn; }
    const QVector<QCPCurve *> &selectedAreaCurves() const { return m_selectedAreaCurves; }
    const QVector<QCPCurve *> &validationRectangleCurves() const
    {
        return m_validationRectangleCurves;
    }
    const QVector<QCPCurve *> &partitionCurves() const { return m_partitionCurves; }
    const QVector<QCPCurve *> &gridFeatureCurves() const { return m_gridFeatureCurves; }
    const QVector<QCPCurve *> &gridHoleCurves() const { return m_gridHoleCurves; }
    QCPCurve *boundaryCurve() const { return m_boundaryCurve; }
    Tvl::View::QCustomPlotMarker &cursorMarker() const { return *m_cursorMarker; }

    // Set by the main window.
    bool problemAreasShown = false;
    bool gridHolesShown = false;

signals:
    void onAreaSelectionChangedRelayed(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton);

public slots:
    void onViewSelectionChanged(int nType, QString name, int nID);
    void onAreaUpdated(sSelectedArea area);
    void onViewAreaSelectionChanged(Tvl::Math::PolyLine3D selection, bool bRightMouseButton);

private:
    void removeCurves(QVector<QCPCurve *> &curves);
    void styleValidationCurve(QCPCurve *curve, int index) const;

    QCPCurve *m_boundaryCurve = nullptr;
    QVector<QCPCurve *> m_partitionCurves;
    QVector<QCPCurve *> m_gridFeatureCurves;
    QVector<QCPCurve *> m_gridHoleCurves;
    const Tvl::Grid::HoleList *m_gridHoles = nullptr;
    GridFeatureResult m_gridFeatures;
    bool m_combineAdjacentFeatures = false;
    QVector<QCPCurve *> m_validationRectangleCurves;
    QVector<QCPCurve *> m_selectedAreaCurves;
    std::unique_ptr<Tvl::View::QCustomPlotMarker> m_cursorMarker;
    SelectedAreaAddIn *m_selectedAreaAddIn = nullptr;
    InspectionAreaAddIn *m_inspectionAreaAddIn = nullptr;
    ProjectManagement *m_project = nullptr;
    Tvl::View::View2D *m_plot = nullptr;
    Tvl::Util::InspectionArea *m_inspectionArea = nullptr;
    Tvl::Grid::ViewProperties m_gridViewProperties;
    Tvl::Sweldra::GlobalColorProperties m_viewColors;
};
