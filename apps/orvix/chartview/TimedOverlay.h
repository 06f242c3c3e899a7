#pragma once

#include "view/overlays/OverlayPoly.h"

#include <QVector>

// A polyline whose every point has its time (seconds), oldest first: tracks and coverage
// edges that are cut to a time window.
class TimedOverlay : public Tvl::View::OverlayPoly
{
public:
    TimedOverlay() = default;

    void append(const QPointF &point, double time);
    // Keeps the newest point before t, so the line starts at the edge of the window.
    void trimBefore(double t);
    void clearPoints();
    // Points and times of another track, for a rebuilt overlay.
    void takeOver(const TimedOverlay &other);

    const QVector<double> &times() const { return m_times; }
    int count() const { return m_times.size(); }
    // 0 when empty.
    double lastTime() const { return m_times.isEmpty() ? 0.0 : m_times.last(); }

    void setKind(int kind) { m_kind = kind; }
    int kind() const { return m_kind; }

private:
    QVector<double> m_times;
    int m_kind = 0;
};
