#pragma once

#include "widgets/QSplitStatusBar.h"

#include <QPointF>

class QLabel;

// The calibration program's status bar: the cursor read-out, the statistics of the grid cell
// under the cursor, and how the project is processed (laser or tilted, grid, heights).
class CVStatusBar : public Tvl::Widgets::QSplitStatusBar
{
    Q_OBJECT

public:
    explicit CVStatusBar(QWidget *parent = nullptr);
    ~CVStatusBar() override;

    QLabel *cursorLabel() const { return m_cursor; }
    QLabel *statisticsLabel() const { return m_statistics; }
    QLabel *modeLabel() const { return m_mode; }
    QLabel *heightLabel() const { return m_height; }
    QLabel *gridLabel() const { return m_grid; }

public slots:
    void setChartViewLabel(QPointF pos, double dMean, double dMin, double dMax,
        double d95ConfLevel, int nHitCount, double dMeanSDev, double dAvgError);
    void setCursorLabel(QPointF pos);
    void setModes(bool bTiltedSector, bool bLatLon, bool bHeightFromSensors, bool bLaser,
        double dCellSize);
    void hideInfoLabel();
    void showInfoLabel();

protected:
    void onProgressShown() override { hideInfoLabel(); }
    void onProgressHidden() override { showInfoLabel(); }

private:
    QLabel *m_cursor;
    QLabel *m_statistics;
    QLabel *m_mode;
    QLabel *m_height;
    QLabel *m_grid;
};
