#pragma once

#include "planning/lines/PlannedLine.h"
#include "planning/lines/PlannedLineList.h"
#include "viewlayers/QCustomPlotLayer.h"
#include "viewlayers/RecordingAreaSetup.h"

#include <QColor>
#include <QList>
#include <QVariantMap>

class QCPAbstractPlottable;

namespace Tvl::ViewLayers {

class ILinePlanningSource;

// The chart view's layer of planned lines: the active line with its start marker, label,
// off-track box and run-in and run-out, the transit line, the other lines, the outline of
// the automatic recording and direction arrows along the active and transit lines.
class LinePlanningLayer : public QCustomPlotLayer
{
    Q_OBJECT

public:
    struct Colors
    {
        QColor mainLineColor = Qt::magenta;
        QColor otherLinesColor = Qt::black;
        QColor transitLineColor = QColor(QStringLiteral("orange"));
        QColor recordingAreaColor = QColor(255, 0, 0, 175);
        int mainLineWidth = 3;
        int otherLinesWidth = 0;
        bool showOtherLines = true;
        bool showMainLineLabel = true;
        int mainLineLabelFontHeight = 12;
        bool showOtherLabels = true;
        int otherLinesLabelFontHeight = 12;
        bool showOffTrackBox = true;
        double maxOffTrack = 5.0;
        bool showRunInOut = true;
        double runInOutLength = 25.0;

        // Resets first; false, keeping the defaults, without "MainLineColor".
        bool fromSettings(const QVariantMap &map);
        QVariantMap toSettings() const;
    };

    static constexpr int32_t layerKind = 7;

    // Without a source the layer draws only what it is given; the source must outlive it.
    explicit LinePlanningLayer(const ILinePlanningSource *source = nullptr, QObject *parent = nullptr);
    ~LinePlanningLayer() override;

    const Planning::PlannedLine *activeLine() const { return m_lines.activeLine(); }
    // Redraws only when the recording set-up changed.
    void setRecordingArea(const RecordingAreaSetup &setup);
    const RecordingAreaSetup &recordingArea() const { return m_recordingArea; }
    const Colors &colors() const { return m_colors; }

    // The planning's change flags.
    void onPlanningChanged(int changeFlags);

    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    // Rebuilds everything and announces the whole layer as changed.
    void refresh() override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    // What the layer draws, in stacking order; for checks of the drawing.
    enum class Role
    {
        Active = 1,
        Transit = 2,
        Other = 3
    };
    int arrowCount() const { return m_arrows.size(); }
    // The vertices of a line as drawn: start points, then the last end point.
    static Math::PolyLine3D lineVertices(const Planning::PlannedLine &line);

protected:
    void rebuildContent() override;

private:
    void drawLine(const Planning::PlannedLine &line, Role role);
    void drawActiveLineExtras(const Planning::PlannedLine &line);
    void drawRecordingArea();
    void addOutline(const Math::PolyLine3D &outline, const QPen &pen);
    void updateDirectionArrows(const Util::ViewPortInfo &viewPort);
    void drawDirectionArrows(const Planning::PlannedLine &line, const QColor &colour, int width,
        bool reversed, const Util::ViewPortInfo &viewPort);
    bool transitDrawn() const;

    const ILinePlanningSource *m_source;
    Planning::PlannedLineList m_lines;
    Planning::PlannedLine m_transit;
    bool m_reversed = false;
    RecordingAreaSetup m_recordingArea;
    Colors m_colors;
    QList<QCPAbstractPlottable *> m_arrows;
    double m_arrowScale = 0.0;
    bool m_dirty = true;
};

} // namespace Tvl::ViewLayers
