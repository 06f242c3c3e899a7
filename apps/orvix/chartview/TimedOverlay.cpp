#include "chartview/TimedOverlay.h"

void TimedOverlay::append(const QPointF &point, double time)
{
    QPolygonF points = polygon();
    points.append(point);
    setPolygon(points);
    m_times.append(time);
}

void TimedOverlay::trimBefore(double t)
{
    int before = 0;
    while (before < m_times.size() && m_times.at(before) < t)
        ++before;
    if (before <= 1)
        return;
    QPolygonF points = polygon();
    points.remove(0, before - 1);
    m_times.remove(0, before - 1);
    setPolygon(points);
}

void TimedOverlay::clearPoints()
{
    setPolygon({});
    m_times.clear();
}

void TimedOverlay::takeOver(const TimedOverlay &other)
{
    setPolygon(other.polygon());
    m_times = other.m_times;
}
