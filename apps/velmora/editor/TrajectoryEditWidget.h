#pragma once

#include "plots/SeriePointID.h"

#include <QPointF>
#include <QString>
#include <QWidget>

class FileListWidget;
class TrajectManager;
class XYPlot;

namespace Tvl::Math {
struct CRSDef;
}
namespace Tvl::PEP {
class ProfileEditPlot;
}
namespace Tvl::Traject {
struct Position;
}

// The editor's centre: the plan plot above the height plot, linked by their cursors, beside
// the section and anomaly list. Both plots are rebuilt on every change of the manager.
class TrajectoryEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TrajectoryEditWidget(TrajectManager *manager, QWidget *parent = nullptr);
    ~TrajectoryEditWidget() override;

    void setCursorMode(int mode, int selectionMode);
    void zoomAll();
    void setMapCRS(const Tvl::Math::CRSDef &crs);
    void setMapSource(int source);

    XYPlot *planPlot() const { return m_planPlot; }
    Tvl::PEP::ProfileEditPlot *heightPlot() const { return m_heightPlot; }
    FileListWidget *fileList() const { return m_fileList; }

signals:
    void cursorInfoChanged(const Tvl::Traject::Position *pos, QPointF cursor, bool bPlotZ,
        QString sSectionName);

private:
    void rebuild();
    void buildPlanSeries();
    void buildHeightSeries();
    void drawSectionBackground();
    // Reports the position under the cursor and mirrors it in the other plot.
    void onCursor(bool fromHeightPlot, const Tvl::PEP::sSeriePointID *point, double x, double y);

    TrajectManager *m_manager;
    XYPlot *m_planPlot = nullptr;
    Tvl::PEP::ProfileEditPlot *m_heightPlot = nullptr;
    FileListWidget *m_fileList = nullptr;
};
