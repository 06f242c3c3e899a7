#include "shell/MainWindowWiring.h"

#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "sliceview/SliceControlToolBar.h"
#include "views/ChartView.h"
#include "views/ChartViewDrawing.h"
#include "views/InspectionAreaAddIn.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QString>

namespace {

using C = MainWindowConnection;

} // namespace

const std::vector<MainWindowConnection> &MainWindowWiring::connections()
{
    static const std::vector<MainWindowConnection> table = {
        { "3D View", "visibilityChanged(bool)", "MainWindow", "On3DViewVisibilityChanged(bool)",
            C::ByTable },
        { "WidgetFilterSetup", "OnFilterSaved(Tvl::Filter::FilterGroupCollection)", "MainWindow",
            "OnFilterSaved(Tvl::Filter::FilterGroupCollection)", C::ByTable },
        { "WidgetFilterSetup",
            "OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange)", "MainWindow",
            "OnFilterPreviewChanged(Tvl::Filter::WidgetFilterSetup::ePreviewChange)", C::ByTable },
        // The menu's entries run their commands from the window's command table.
        { "actionShow_FilterPreview", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionSave_FilterPreview", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "ProjectManagement", "OnSelectFilterGroup(QString)", "WidgetFilterSetup",
            "SelectFilterGroup(QString)", C::ByTable },
        // The tool bar follows the group chosen in the set-up through the project.
        { "WidgetFilterSetup", "OnFilterGroupSelected(QString)", "ProjectManagement",
            "selectFilterGroup(QString)", C::ByTable },
        { "WidgetGeoLoc", "zoomRequest(Tvl::Math::Rect2D)", "ChartView", nullptr, C::ByWindow },
        // The point goes to the recentring as a function object.
        { "WidgetGeoLoc", "loadRequest(Tvl::Math::Point3D)", "MainWindow", nullptr, C::ByWindow },
        { "GlobalSettings", "SettingsChanged(uint,int,int)", "MainWindow",
            "OnGlobalSettingsChanged(uint,int,int)", C::ByTable },
        // Once the window is whole; the slot takes the bits unsigned.
        { "ProjectManagement", "OnChanged(int)", "MainWindow", "OnProjectChanged(uint)",
            C::ByWindow },
        { "application", "commitDataRequest(QSessionManager&)", "MainWindow", "OnForcedClose()",
            C::ByTable },
        { "actionSmall", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionMedium", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionLarge", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionExtraLarge", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionShowTracks", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "actionExportToPlot", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "ChartView", "OnAreaSelectionChangedRelayed(Tvl::Math::PolyLine3D,bool)", "MainWindow",
            "OnNavViewAreaSelectionChanged(Tvl::Math::PolyLine3D,bool)", C::ByTable },
        { "ChartView", "OnMouseMove(QPointF)", "MainWindow", "OnMouseMoveChartView(QPointF)",
            C::ByTable },
        { "ChartView", "OnSelectionChanged(int,QString,int)", "MainWindow",
            "OnNavViewSelectionChangedByUser(int,QString,int)", C::ByTable },
        // A click traces the grid outline while that tool is on.
        { "ChartView", "OnLeftMouseButtonUp(QPointF)", "MainWindow", nullptr, C::ByWindow },
        { "ChartView", "OnAreaSelectionStarted(Tvl::Math::Point3D,bool)", "MainWindow",
            "OnNavViewAreaSelectionStarted(Tvl::Math::Point3D,bool)", C::ByTable },
        { "ChartView", "OnRightMouseButtonUp(QPointF,QPoint)", "MainWindow",
            "OnContextMenuChartView(QPointF,QPoint)", C::ByTable },
        { "InspectionAreaAddIn", "OnInspectionAreaReposition(bool)", "MainWindow",
            "OnInspectionAreaReposition(bool)", C::ByTable },
        // The window keeps an area moved with the mouse when it holds no more points than allowed.
        { "InspectionAreaAddIn", "OnInspectionAreaUpdated(Tvl::Util::InspectionArea)", "MainWindow",
            nullptr, C::ByWindow },
        { "WidgetSliceView", "OnModification(int)", "MainWindow",
            "OnWidgetProfileviewModifications(int)", C::ByTable },
        { "WidgetSliceView", "OnMouseMoveOverFp(const Tvl::Data::PingBeam*,double,double)",
            "MainWindow", "OnMouseMoveOverFPSliceView(const Tvl::Data::PingBeam*,double,double)",
            C::ByWindow },
        { "WidgetSliceView", "OnRightMouseButtonUp(QPointF,QPoint)", "MainWindow",
            "OnContextMenuSliceView(QPointF,QPoint)", C::ByTable },
        { "actionAuto_Zoom_On_Valid_Points", "triggered()", "MainWindow", nullptr, C::ByWindow },
        { "Widget3DPanel", "OnPointsSelected(int,std::vector<int>)", "MainWindow",
            "On3DViewPointsSelected(int,std::vector<int>)", C::ByTable },
        { "Widget3DPanel", "OnPointPicked(int)", "MainWindow", "On3DViewPointPicked(int)",
            C::ByWindow },
        { "Widget3DPanel", "OnChangedPointSize(int)", "MainWindow", "On3DViewNewPointSize(int)",
            C::ByTable },
        { "Widget3DPanel", "OnChangedVScale(double)", "MainWindow", "On3DViewNewVScale(double)",
            C::ByTable },
        { "Widget3DPanel", "OnChangedColorMode(int)", "MainWindow", "On3DViewNewColorMode(int)",
            C::ByTable },
        { "Widget3DPanel", "OnRightMouseButtonUp(QPointF,QPoint,int)", "MainWindow",
            "OnContextMenu3DView(QPointF,QPoint,int)", C::ByTable },
        { "SliceControlToolBar", "SliceAreaChanged()", "MainWindow", "OnSliceAreaChanged()",
            C::ByTable },
        // Whatever loads the inspection area anew, the views show what it holds.
        { "ProjectManagement", "inspectionReloaded()", "MainWindow", "OnInspectionReloaded()",
            C::ByTable },
        { "ProjectManagement", "OnSelectFilterGroup(QString)", "FilterToolBar",
            "SelectFilterGroup(QString)", C::ByTable },
        { "FilterToolBar", "OnChangedFilterGroup(QString)", "ProjectManagement",
            "selectFilterGroup(QString)", C::ByTable },
        // Connected only once the settings are restored, so that restoring them runs nothing.
        { "GridAttributeCombo", "currentIndexChanged(int)", "MainWindow",
            "OnChangeGridPropertyCombo(int)", C::ByWindow },
    };
    return table;
}

QObject *MainWindowWiring::object(MainWindow &window, const char *name)
{
    const QString text = QString::fromLatin1(name);
    if (text == QLatin1String("MainWindow"))
        return &window;
    if (text == QLatin1String("GlobalSettings"))
        return &GlobalSettings::instance();
    if (text == QLatin1String("ProjectManagement"))
        return &window.project();
    if (text == QLatin1String("SliceControlToolBar"))
        return window.sliceControl();
    if (text == QLatin1String("InspectionAreaAddIn"))
        return window.chartView() ? window.chartView()->drawing().inspectionAreaAddIn() : nullptr;
    if (text == QLatin1String("application"))
        return QCoreApplication::instance();
    if (QDockWidget *dock = window.dock(text))
        return dock;
    if (QAction *action = window.actionNamed(text))
        return action;
    return window.findChild<QObject *>(text);
}

bool MainWindowWiring::connectAll(MainWindow &window)
{
    bool all = true;
    for (const MainWindowConnection &c : connections()) {
        if (c.made != MainWindowConnection::ByTable)
            continue;
        QObject *sender = object(window, c.sender);
        QObject *receiver = object(window, c.receiver);
        // The string forms of SIGNAL() and SLOT().
        const QByteArray signal = QByteArray("2") + c.signal;
        const QByteArray slot = QByteArray("1") + c.slot;
        if (!sender || !receiver
            || !QObject::connect(sender, signal.constData(), receiver, slot.constData()))
            all = false;
    }
    return all;
}
