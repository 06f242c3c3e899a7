#pragma once

#include "chartview/ChartVehicleDrawing.h"
#include "chartview/sChartViewWidgetSetup.h"
#include "displaybase/OrvixWidgetBase.h"
#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPoint>
#include <QPointF>

#include <limits>
#include <memory>

class ChartView;
class QAction;
class QMenu;
class QToolBar;

namespace Tvl::Grid {
class GridLayerSelectionWidget;
}
namespace Tvl::OrvixShared {
class GlobalSettings;
}

// Orvix's plan-view display (type 105): the vehicles with tracks and coverage over planned
// lines, AIS targets, the online grid and charts; follows and turns with the vessel.
class ChartViewWidget : public Display::OrvixWidgetBase
{
    Q_OBJECT

public:
    static constexpr double noBearing = std::numeric_limits<double>::min();

    explicit ChartViewWidget(QWidget *parent = nullptr);
    ~ChartViewWidget() override;

    int displayType() const override { return 105; }
    QString displayName() const override { return QStringLiteral("Chart View"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    int defaultUpdateInterval() const override { return 1000; }
    void initialise(const Display::DisplayInit &init) override;
    void onSurveyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    Display::OrvixWidgetWorker *createWorker(int queueLimit) override;
    void onOwnContent(const Tvl::OrvixShared::GuiMessage &message) override;
    Tvl::OrvixShared::GuiMessage createRequest() override;

    QVariantMap getGridViewSettings() const;
    Tvl::Math::OrientedBox2D getViewArea() const;

    void applySetup(bool clearTracks);
    void zoomToScale(double scale, bool keepVehicle);
    void updateCursorMessage(QPointF position);
    // The grid colours over the value range of the shown attribute, in the whole grid or only
    // in the shown area; false, colours unchanged, when no cell gives a value.
    bool autoRangeGrid(bool shownAreaOnly);

    const sChartViewWidgetSetup &setup() const { return m_setup; }
    ChartView *plot() const { return m_plot; }
    ChartVehicleDrawing &drawing() { return m_drawing; }
    bool isRecording() const { return m_recording; }
    double activeLineBearing() const { return m_activeLineBearing; }
    QToolBar *zoomToolBar() const { return m_zoomToolBar; }
    // How many times the plot was replotted by a reply; for tests.
    int replotCount() const { return m_replots; }

    void onApplySetup(const sChartViewWidgetSetup &newSettings, bool bClearTracks);
    // The context menu at a world point, as the right button shows it.
    QMenu *contextMenu(QPointF point);

private:
    void buildForm();
    void applyDisplaySettings();
    void updateZoomToolBar();
    void trackVehicle();
    void replotFromReply();
    void showContextMenu(QPointF point, QPoint screen);
    void applyGridSelection(int layer, int reference, int attribute, bool force);
    void copyLayerSettings();

    void onSetup();
    // The outline of the automatic-recording areas, from their geo-locators as they are now.
    void updateRecordingArea();
    void onZoomAll();
    void onTrackingChanged();
    void onAutoRangeGrid();
    void onAddGeoLocator();
    void onGridAttrSelChanged(int nSelLayerID, int nRefLayerID, int attr, int reason);
    void onGridChanged(int change);
    void onAddLineMode();
    void onMeasureMode();
    void onAddGeoLocatorMode();
    void onLineSelected(Tvl::Math::PolyLine3D Selection, bool bRightMouseButton);
    void onSelectActiveLine();
    void onReverseActiveLine();

    std::unique_ptr<Tvl::OrvixShared::GlobalSettings> m_globalSettings;
    sChartViewWidgetSetup m_setup;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    bool m_recording = false;
    double m_activeLineBearing = noBearing;
    ChartView *m_plot = nullptr;
    ChartVehicleDrawing m_drawing;
    Tvl::Grid::GridLayerSelectionWidget *m_gridSelection = nullptr;
    QAction *m_actionMakeLineActive = nullptr;
    QAction *m_actionReverseLine = nullptr;
    QToolBar *m_toolBar = nullptr;
    QToolBar *m_zoomToolBar = nullptr;
    QAction *m_actionSetup = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionTracking = nullptr;
    QAction *m_actionAutoRangeGrid = nullptr;
    QAction *m_actionAddGeoLocator = nullptr;
    QAction *m_actionAddLineMode = nullptr;
    QAction *m_actionMeasureMode = nullptr;
    QAction *m_actionZoomIn = nullptr;
    QAction *m_actionZoomOut = nullptr;
    QAction *m_actionZoom[8] = {};
    QAction *m_actionGeoLocatorMode = nullptr;
    int m_replots = 0;
};
