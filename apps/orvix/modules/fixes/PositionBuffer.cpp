#include "modules/fixes/PositionBuffer.h"

#include "math/ScalarMath.h"

#include <QDebug>

#include <cmath>

namespace {

PositionBuffer::sElem valuesAt(const PositionBuffer::sElem &entry, double t)
{
    PositionBuffer::sElem result = entry;
    result.time = t;
    return result;
}

// Linear through a and b at t, beyond them as well.
PositionBuffer::sElem lineThrough(
    const PositionBuffer::sElem &a, const PositionBuffer::sElem &b, double t)
{
    using Tvl::Math::interpolateLinear;
    PositionBuffer::sElem result;
    result.x = interpolateLinear(a.time, b.time, a.x, b.x, t, true);
    result.y = interpolateLinear(a.time, b.time, a.y, b.y, t, true);
    result.z = interpolateLinear(a.time, b.time, a.z, b.z, t, true);
    result.along = interpolateLinear(a.time, b.time, a.along, b.along, t, true);
    result.time = t;
    return result;
}

} // namespace

void PositionBuffer::clear()
{
    m_head = -1;
    m_count = 0;
}

int PositionBuffer::physical(int i) const
{
    return (m_head - m_count + 1 + i + 2 * Capacity) % Capacity;
}

const PositionBuffer::sElem &PositionBuffer::at(int i) const
{
    return m_entries[static_cast<size_t>(physical(i))];
}

bool PositionBuffer::add(const sElem &entry, double time)
{
    if (m_count > 0) {
        const double newest = m_times[static_cast<size_t>(m_head)];
        if (time < newest - DiscontinuitySeconds) {
            clear();
            qDebug() << "Time discontinuity found - Reset Position Buffer in fix generator";
        } else if (time <= newest) {
            qDebug() << "Duplicate Time, not added, in fix generator";
            return false;
        }
    }
    if (m_count < Capacity)
        ++m_count;
    m_head = (m_head + 1) % Capacity;
    m_entries[static_cast<size_t>(m_head)] = entry;
    m_entries[static_cast<size_t>(m_head)].time = time;
    m_times[static_cast<size_t>(m_head)] = time;
    return true;
}

int PositionBuffer::nearestIndex(double t) const
{
    // First entry not earlier than t.
    int low = 0;
    int high = m_count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (m_times[static_cast<size_t>(physical(mid))] < t)
            low = mid + 1;
        else
            high = mid;
    }
    if (low >= m_count)
        return m_count - 1;
    if (low == 0)
        return 0;
    const double later = m_times[static_cast<size_t>(physical(low))] - t;
    const double earlier = t - m_times[static_cast<size_t>(physical(low - 1))];
    return later <= earlier ? low : low - 1;
}

PositionBuffer::sElem PositionBuffer::interpolate(double t, bool extrapolate) const
{
    if (m_count == 0)
        return sElem();
    const sElem &oldest = at(0);
    const sElem &newest = at(m_count - 1);
    if (t < oldest.time)
        return valuesAt(oldest, t);
    if (t > newest.time) {
        if (!extrapolate)
            return valuesAt(newest, t);
        const int from = nearestIndex(t - ExtrapolationLookBack);
        if (from == m_count - 1)
            return valuesAt(newest, t);
        return lineThrough(at(from), newest, t);
    }
    // Last entry not later than t, and the one after it.
    int low = 0;
    int high = m_count - 1;
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (at(mid).time <= t)
            low = mid;
        else
            high = mid;
    }
    const sElem &a = at(low);
    const sElem &b = at(high);
    if (a.time == b.time) {
        sElem mean;
        mean.x = (a.x + b.x) / 2.0;
        mean.y = (a.y + b.y) / 2.0;
        mean.z = (a.z + b.z) / 2.0;
        mean.along = (a.along + b.along) / 2.0;
        mean.time = t;
        return mean;
    }
    return lineThrough(a, b, t);
}

double PositionBuffer::alongSpeed(double lookBack) const
{
    if (m_count == 0)
        return 0.0;
    const sElem &newest = at(m_count - 1);
    const int from = nearestIndex(newest.time - lookBack);
    if (from == m_count - 1)
        return 0.0;
    const sElem &start = at(from);
    return std::fabs((newest.along - start.along) / (newest.time - start.time));
}
