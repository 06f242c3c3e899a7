#pragma once

#include "viewlayers/QCustomPlotLayer.h"
#include "viewlayers/TrackLayerSettings.h"

#include <QList>
#include <QPoint>

class ProjectManagement;
class QCPAbstractPlottable;
class QCPCurve;

// The tracks of the project's point files with a start mark each; a click picks one, and the
// picked track gets direction arrows that follow the zoom.
class TrackLayer : public Tvl::ViewLayers::QCustomPlotLayer
{
    Q_OBJECT

public:
    struct Selection
    {
        int id = -1;
        int type = 0;
        QString name;
    };

    TrackLayer(ProjectManagement *project, QObject *parent = nullptr);

    bool updateViewPort(const Tvl::Util::ViewPortInfo &viewPort) override;
    void refresh() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    Selection selectedInfo() const;
    int selectedTrackId(bool includeDisabled) const;
    void selectTrack(int id, bool replot);

    const QList<QCPCurve *> &trackCurves() const { return m_tracks; }
    int arrowCount() const { return m_arrows.size(); }
    // The start mark drawn with the track, for tests; null for none.
    QCPAbstractPlottable *startMarkerOf(const QCPCurve *track) const;

signals:
    void onSelectionChanged(int nType, QString Name, int nID);

private:
    void rebuild();
    void updateDirectionArrows(int id, const Tvl::Util::ViewPortInfo &viewPort);

    ProjectManagement *m_project;
    Tvl::ViewLayers::TrackLayerSettings m_settings;
    QList<QCPCurve *> m_tracks;
    QList<QCPAbstractPlottable *> m_markers;
    QList<QCPCurve *> m_arrows;
    QPoint m_pressPosition;
    Tvl::Util::ViewPortInfo m_arrowViewPort;
};
