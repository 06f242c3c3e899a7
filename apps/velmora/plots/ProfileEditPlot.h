#pragma once

#include "appwidgets/SliceViewSettings.h"
#include "math/PolyLine3D.h"
#include "plots/SelectionSet.h"
#include "plots/SeriePointID.h"
#include "view/SelectionTool.h"
#include "view/TvlProfilePlot.h"
#include "view/colormaps/ColorMap.h"

#include <QList>
#include <QPointF>
#include <QTimer>

namespace Tvl::View {
class QCustomPlotMarker;
}

namespace Tvl::PEP {

class Serie;

// Trajectory values as point series, edited with the mouse: a selection becomes an edit
// request of position-index ranges, a resting mouse a report of the point under it. The
// plot knows nothing of trajectories.
class ProfileEditPlot : public Tvl::View::TvlProfilePlot
{
    Q_OBJECT

public:
    enum eCursorAppMode
    {
        CursorPan = 0,
        CursorAccept = 1,
        CursorReject = 2,
        CursorInterpolate = 3,
        CursorWaterline = 5
    };

    explicit ProfileEditPlot(QWidget *parent = nullptr);
    ~ProfileEditPlot() override;

    void clearAll() override;
    virtual int pointSize() const;

    void setSettings(
        const Tvl::AppWidgets::SliceViewSettings &settings, const Tvl::View::ColorMap &colorMap);
    const Tvl::AppWidgets::SliceViewSettings &settings() const { return m_settings; }
    // Mirrors the cursor of another plot; DBL_MAX in either coordinate hides both markers.
    void showCursorMarkers(double x, double y, bool withAcross);

    const QList<Serie *> &normalSeries() const { return m_normal; }
    const QList<Serie *> &rejectedSeries() const { return m_rejected; }
    int cursorMode() const { return m_cursorMode; }
    Tvl::View::QCustomPlotMarker &vertexMarker() { return *m_vertexMarker; }
    Tvl::View::QCustomPlotMarker &acrossMarker() { return *m_acrossMarker; }

signals:
    // The set lives until the emission returns.
    void modification(const sSelectionSet &set);
    // pPoint is null while the cursor moves, valid during the emission only.
    void mouseMoveOverPoint(const Tvl::PEP::sSeriePointID *pPoint, double dCursorX, double dCursorZ);

public slots:
    void ZoomAll(bool bIncludeRejectedCurve = false);
    void addSerie(Tvl::PEP::Serie *serie, bool bRejected, bool bRePlot);
    void ShowAcrossMarker(QPointF position);
    // sLeft goes to the top-right label, sRight to the top-left one.
    void ShowSideLabels(const QString &sLeft, const QString &sRight, bool bShow = true);
    void setChangeHeightSerieID(int nID);
    void setCursorMode(int mode, Tvl::View::SelectionTool::eMode selectionMode);
    void setShowRejected(bool bShow = true);
    void replot();

    // The edit request a selection polygon gives in the current cursor mode; no ranges
    // when it catches nothing.
    sSelectionSet selectionFor(const Tvl::Math::PolyLine3D &selection) const;
    // Drops ranges inside others and merges overlapping or touching ones.
    static void normaliseRanges(std::vector<std::pair<int64_t, int64_t>> &ranges);

private slots:
    void EnableControls();
    void OnMouseMovePlot(QPointF pos);
    void HandleSelectionStarted();
    void OnPointsSelected(Tvl::Math::PolyLine3D selection, Tvl::View::SelectionTool::eMode mode);

public slots:
    void onSelectVertex();

private:
    void applySettings();
    QList<Serie *> visibleSeries(bool normal, bool rejected) const;

    Tvl::AppWidgets::SliceViewSettings m_settings;
    Tvl::View::ColorMap m_colorMap;
    QList<Serie *> m_normal;
    QList<Serie *> m_rejected;
    Tvl::View::QCustomPlotMarker *m_acrossMarker = nullptr;
    Tvl::View::QCustomPlotMarker *m_vertexMarker = nullptr;
    QCPItemText *m_leftLabel = nullptr;
    QCPItemText *m_rightLabel = nullptr;
    QTimer m_vertexTimer;
    double m_cursorX = 0.0;
    double m_cursorY = 0.0;
    int m_cursorMode = CursorPan;
    Tvl::View::SelectionTool::eMode m_selectionMode = Tvl::View::SelectionTool::ePolygon;
    int m_changeHeightSerieId = -1;
};

} // namespace Tvl::PEP
